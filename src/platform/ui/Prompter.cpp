#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QStringList>

namespace ui {

namespace {
QtPrompter& qtPrompter() {
    static QtPrompter p;
    return p;
}
Prompter* current = nullptr;

QWidget* dialogParent() { return QApplication::activeWindow(); }

// Room a window manager's title bar takes beside the title text: the window icon and the
// close button, with their margins.
constexpr int kTitleBarDecoration = 96;

// The file dialogs' modification dates in the program's locale: the file model writes them in
// the system's, which under LANG=C shows English month names.
class LocaleDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == 3) {
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return QLocale().toString(files->lastModified(mapToSource(index)), QStringLiteral("yyyy/MM/dd HH:mm"));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt's own file dialog rather than the desktop's: it speaks the program's language and
// locale whatever the system's are.
void prepareFileDialog(QFileDialog& dlg) {
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setProxyModel(new LocaleDates(&dlg));
}
}  // namespace

Answer defaultAnswer(Buttons buttons, std::optional<Answer> asked) {
    if (asked)
        return *asked;
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

int messageBoxMinimumWidth(const QString& title, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarDecoration;
}

Prompter& prompter() { return current ? *current : qtPrompter(); }
void setPrompter(Prompter* p) { current = p; }

QString applicationTitle() {
    // A fixed text, not the application's display name: Qt would add a display name to every
    // window's title ("錯誤....... — ..."), and the windows' titles must read as they are set.
    return QStringLiteral("在校生報名繳款單列印系統");
}

QString toQtFilter(const QString& vbFilter) {
    const QStringList parts = vbFilter.split('|');
    static const QRegularExpression separators(QStringLiteral("[; ]+"));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = parts[i + 1].split(separators, Qt::SkipEmptyParts);
        const QString joined = patterns.join(' ');
        // A description that already ends in its patterns ("Access Files (*.mdb)") keeps them
        // once, written as Qt reads them; appending them again would show them twice.
        const QString description = parts[i].trimmed();
        const qsizetype open = description.lastIndexOf('(');
        if (open >= 0 && description.endsWith(')') &&
            description.mid(open + 1, description.size() - open - 2).split(separators, Qt::SkipEmptyParts) == patterns)
            out << description.left(open) + QStringLiteral("(%1)").arg(joined);
        else
            out << QStringLiteral("%1 (%2)").arg(parts[i], joined);
    }
    return out.join(QStringLiteral(";;"));
}

QString defaultSuffix(const QString& vbFilter) {
    const QStringList parts = vbFilter.split('|');
    if (parts.size() < 2)
        return {};
    const QString first = parts[1].split(';').constFirst().trimmed();
    if (!first.startsWith(QStringLiteral("*.")) || first.mid(2).contains('*'))
        return {};
    return first.mid(2);
}

Answer QtPrompter::message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                           std::optional<Answer> defaultButton) {
    QMessageBox box(dialogParent());
    const QString shownTitle = title.isEmpty() ? applicationTitle() : title;
    box.setWindowTitle(shownTitle);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    }
    switch (defaultAnswer(buttons, defaultButton)) {
    case Answer::Ok: box.setDefaultButton(QMessageBox::Ok); break;
    case Answer::Cancel: box.setDefaultButton(QMessageBox::Cancel); break;
    case Answer::Yes: box.setDefaultButton(QMessageBox::Yes); break;
    case Answer::No: box.setDefaultButton(QMessageBox::No); break;
    }
    // A box sizes itself to its text; a short text would leave the title cut down to "...".
    // A spacer as wide as the title keeps it readable (the box fixes its own size, so a
    // minimum width would be overridden).
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(messageBoxMinimumWidth(shownTitle, box.font()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

std::optional<QString> QtPrompter::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog dlg(dialogParent());
    const QString shownTitle = title.isEmpty() ? applicationTitle() : title;
    dlg.setWindowTitle(shownTitle);
    dlg.setLabelText(prompt);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setTextValue(defaultText);
    dlg.setMinimumWidth(messageBoxMinimumWidth(shownTitle, dlg.font()));
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

std::optional<QString> QtPrompter::openFile(const QString& title, const QString& filter, const QString& initialName) {
    QFileDialog dlg(dialogParent(), title, initialName, toQtFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    prepareFileDialog(dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

std::optional<QString> QtPrompter::saveFile(const QString& title, const QString& filter, const QString& initialName) {
    QFileDialog dlg(dialogParent(), title, initialName, toQtFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    prepareFileDialog(dlg);
    // A name typed without an extension gets the filter's own ("備份1" becomes "備份1.mdb"),
    // so that the saved file opens where it is expected to.
    dlg.setDefaultSuffix(defaultSuffix(filter));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

bool QtPrompter::choosePrinter(QPrinter& printer) {
    QPrintDialog dlg(&printer, dialogParent());
    return dlg.exec() == QDialog::Accepted;
}

}  // namespace ui
