/*
 * Lets the operator correct the data file's path after a failed open, or end the program. The
 * dialog starts with the path in settings().DataBasePath and writes a confirmed new one back
 * there; it does not open the file itself. frmSet::load runs it modally, asks endedProgram() once
 * it closes, and otherwise tries the path in the settings again.
 */
#include "core/startup/frmDataBase.h"

#include "core/modComm.h"
#include "platform/ui/Program.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace core {

// Pairs of description and pattern separated by bars, in the form handed to the prompter's
// openFile.
const QString frmDataBase::kFilter = QStringLiteral("Access檔(*.mdb)|*.mdb|所有檔案(*.*)|*.*");

frmDataBase::frmDataBase(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDataBase"));
    setWindowTitle(QStringLiteral("資料庫路徑設定........."));

    auto* label = new QLabel(QStringLiteral("資料庫路徑："), this);
    lblDataBase = new QPlainTextEdit(this);
    lblDataBase->setObjectName(QStringLiteral("lblDataBase"));
    // A text box of this kind would otherwise take Tab as a character, and the keyboard could not
    // leave it.
    lblDataBase->setTabChangesFocus(true);
    // Room for three lines of text, so that a long path can wrap and still be read whole.
    lblDataBase->setFixedHeight(lblDataBase->fontMetrics().lineSpacing() * 3 + 12);
    lblDataBase->setMinimumWidth(420);
    label->setBuddy(lblDataBase);

    cmdOpen = new QToolButton(this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdOpen->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdOpen->setIconSize(QSize(24, 24));
    cmdOpen->setAccessibleName(QStringLiteral("瀏覽"));
    cmdOpen->setToolTip(QStringLiteral("瀏覽"));

    cmdSure = ui::button(this, QStringLiteral("cmdSure"), QStringLiteral("確定"));
    cmdCancel = ui::button(this, QStringLiteral("cmdCancel"), QStringLiteral("離開程式"));
    // A press of Enter in the path box must not confirm or end anything by itself.
    cmdSure->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0, Qt::AlignTop);
    grid->addWidget(lblDataBase, 0, 1);
    grid->addWidget(cmdOpen, 0, 2, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSure);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 1, 0, 1, 3);

    connect(cmdOpen, &QToolButton::clicked, this, &frmDataBase::cmdOpen_Click);
    connect(cmdSure, &QPushButton::clicked, this, &frmDataBase::cmdSure_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDataBase::cmdCancel_Click);

    // Load: the path box shows the path that failed; the dialog sits in the screen's centre.
    lblDataBase->setPlainText(settings().DataBasePath);
    // The size must be settled before the frame is measured, or the centre would be worked out
    // from an old size.
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void frmDataBase::cmdOpen_Click() {
    // The dialog takes the box's text as its file name unless that is no file name at all.
    QString initial = lblDataBase->toPlainText();
    if (initial.contains(QLatin1Char('\n')) || initial.contains(QLatin1Char('\r')) || initial.contains(QChar(0)))
        initial.clear();
    const std::optional<QString> chosen = ui::prompter().openFile(QString(), kFilter, initial);
    // No value means the file dialog was cancelled; the box then keeps its text. A chosen path
    // only fills the box and takes effect with cmdSure.
    if (chosen)
        lblDataBase->setPlainText(*chosen);
}

void frmDataBase::cmdSure_Click() {
    const QString text = lblDataBase->toPlainText();
    // The texts are compared as they stand, so a difference in case or a trailing space also
    // counts as a change and brings up the question.
    if (text != settings().DataBasePath) {
        if (ui::prompter().ask(QStringLiteral("確定要將資料庫路徑變更為：") + QLatin1Char('\n') + text,
                               QStringLiteral("確認....."))) {
            settings().DataBasePath = text;
            accept();
        }
        // Answering no leaves the dialog open with the typed path, so it can be corrected.
        return;
    }
    ui::prompter().message(QStringLiteral("您沒有變更資料庫連結，系統將回到主程式．"));
    // An unchanged path is accepted too: the caller then tries the same file again, which is what
    // the operator needs after closing a program that held it locked.
    accept();
}

void frmDataBase::cmdCancel_Click() {
    ui::prompter().message(QStringLiteral("即將結束程式，謝謝您的使用！"));
    // Set before the call that ends the program, so that the caller sees it if that call returns.
    endedProgram_ = true;
    ui::endProgram();
    // Only reached under a test hook: let the caller see the end.
    reject();
}

}  // namespace core
