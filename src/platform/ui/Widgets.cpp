/*
 * Builds Qt widgets that are already named and configured, so callers set only what differs. The
 * single-widget builders create an object under the given parent, which then owns it by Qt's
 * parent rule, and hand back a plain pointer. The larger builders reuse the smaller ones:
 * commandRow fills an array through buttonArray, then lays it out through buttonRow. Rows come
 * back as layouts without a parent, so the caller has to install them in a widget or another
 * layout. No state is kept between calls.
 */
#include "platform/ui/Widgets.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

namespace ui {

// indexedName("cmd", 2) gives "cmd(2)". The two arg() calls run one after the other, so array must
// not itself contain a marker such as %1, which the second call would fill.
QString indexedName(const QString& array, int index) { return QStringLiteral("%1(%2)").arg(array).arg(index); }

QLabel* label(QWidget* parent, const QString& name, const QString& text, QWidget* buddy) {
    auto* l = named(new QLabel(text, parent), name);
    // The buddy takes the focus when the label's mnemonic (the letter after & in text) is pressed.
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLabel* buddyLabel(QWidget* parent, const QString& text, QWidget* buddy) { return label(parent, {}, text, buddy); }

void setUpDialog(QDialog* dialog, const QString& name, const QString& title) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    // Modality takes effect when a dialog is shown, so this has to run before show().
    dialog->setModal(true);
}

QLabel* heading(QWidget* parent, const QString& name, const QString& text, double scale, Qt::Alignment alignment) {
    auto* l = named(new QLabel(text, parent), name);
    // A changed copy is set back below, so whatever else the label's font had is kept. Fractional
    // points keep the scale exact: 9 points times 1.5 is 13.5.
    QFont f = l->font();
    if (scale != 1.0)
        f.setPointSizeF(f.pointSizeF() * scale);
    f.setBold(true);
    l->setFont(f);
    // Empty flags test as false, which leaves the label's own alignment alone.
    if (alignment)
        l->setAlignment(alignment);
    return l;
}

QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QComboBox* combo(QWidget* parent, const QString& name, int minimumChars) {
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(false);
    c->setMinimumContentsLength(minimumChars);
    return c;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}

QPushButton* plainButton(QWidget* parent, const QString& name, const QString& caption) {
    QPushButton* b = button(parent, name, caption);
    // Qt turns autoDefault on for push buttons inside a QDialog, so it has to be switched off
    // explicitly.
    b->setAutoDefault(false);
    return b;
}

void buttonArray(QWidget* parent, const QString& name, const QStringList& captions, std::span<QPushButton*> buttons,
                 const std::function<void(int)>& click) {
    // The size of buttons sets the count, so captions needs at least that many entries. The span
    // is the caller's storage and is filled here.
    for (int i = 0; i < int(buttons.size()); ++i) {
        buttons[i] = button(parent, indexedName(name, i), captions.at(i));
        // The lambda holds its own copies of click and i, since it runs long after this call has
        // returned. With parent as the context object, the connection ends when parent is
        // destroyed.
        QObject::connect(buttons[i], &QPushButton::clicked, parent, [click, i] { click(i); });
    }
}

QHBoxLayout* buttonRow(std::span<QPushButton* const> buttons) {
    auto* row = new QHBoxLayout;
    // The stretch comes first and takes the spare width, which pushes the buttons to the right.
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    return buttonRow(std::span<QPushButton* const>(buttons.begin(), buttons.size()));
}

QHBoxLayout* commandRow(QWidget* parent, const QString& name, const QStringList& captions,
                        std::span<QPushButton*> buttons, const std::function<void(int)>& click) {
    buttonArray(parent, name, captions, buttons, click);
    // buttonArray makes its buttons with button(), not plainButton(), so autoDefault is cleared
    // here afterwards.
    for (QPushButton* b : buttons)
        b->setAutoDefault(false);
    return buttonRow(std::span<QPushButton* const>(buttons));
}

QTreeWidget* list(QWidget* parent, const QString& name, const QStringList& headers, std::span<const int> widths) {
    auto* l = named(new QTreeWidget(parent), name);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setHeaderLabels(headers);
    // The header labels are set first because they create the columns that are resized here.
    for (int c = 0; c < int(widths.size()); ++c)
        l->header()->resizeSection(c, widths[c]);
    return l;
}

QTreeWidget* list(QWidget* parent, const QString& name, const QStringList& headers, std::initializer_list<int> widths) {
    return list(parent, name, headers, std::span<const int>(widths.begin(), widths.size()));
}

void setUpListView(QTreeView* view, const QString& name, QAbstractItemModel* model) {
    view->setObjectName(name);
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    // The view may then measure one row and use that height for the rest, so rows must not differ
    // in height.
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QTreeView* listView(QWidget* parent, const QString& name, QAbstractItemModel* model, int columnWidth) {
    auto* view = new QTreeView(parent);
    setUpListView(view, name, model);
    // The header's default size, not each section's: a model reset lays the sections out anew.
    if (columnWidth > 0)
        view->header()->setDefaultSectionSize(columnWidth);
    // The last column takes the width left over, so columnWidth does not hold for it.
    view->header()->setStretchLastSection(true);
    return view;
}

}  // namespace ui
