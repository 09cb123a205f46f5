#pragma once
// The one kit every window builds its widgets from. Each builder takes the parent first, then the
// widget's objectName (where it has one), then what it shows; what the builder does not set is the
// caller's own.

#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>
#include <functional>
#include <initializer_list>
#include <span>

class QAbstractItemModel;
class QComboBox;
class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QWidget;

namespace ui {

// w with its objectName set; returns w.
template <class W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// The objectName of element index of a control array: "array(index)".
QString indexedName(const QString& array, int index);

// A label showing text; it names buddy (none when buddy is null).
QLabel* label(QWidget* parent, const QString& name, const QString& text, QWidget* buddy = nullptr);
// The same without a name of its own, as most labels that name an input are.
QLabel* buddyLabel(QWidget* parent, const QString& text, QWidget* buddy);

// The dialog's objectName, window title, and modality.
void setUpDialog(QDialog* dialog, const QString& name, const QString& title);

// A title line: text bold, scale times the usual size, aligned as alignment (the label's own
// alignment when none is given).
QLabel* heading(QWidget* parent, const QString& name, const QString& text, double scale = 1.5,
                Qt::Alignment alignment = {});

// A horizontal sunken line between parts of a window.
QFrame* separator(QWidget* parent);

// A combo the operator picks from (not editable), wide enough for minimumChars characters
// (0: as wide as its items).
QComboBox* combo(QWidget* parent, const QString& name, int minimumChars = 8);

// A push button.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption);
// A push button that is never the dialog's default: Enter in a box of the dialog does not press
// it (Enter on the button itself does, as on every focused button).
QPushButton* plainButton(QWidget* parent, const QString& name, const QString& caption);

// A control array: buttons[i] = a button captions[i] named name(i); a click runs click(i).
void buttonArray(QWidget* parent, const QString& name, const QStringList& captions, std::span<QPushButton*> buttons,
                 const std::function<void(int)>& click);

// The buttons in a row, pushed to the right.
QHBoxLayout* buttonRow(std::span<QPushButton* const> buttons);
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

// A control array (as buttonArray) of buttons that are never the dialog's default (as
// plainButton), in a row pushed to the right.
QHBoxLayout* commandRow(QWidget* parent, const QString& name, const QStringList& captions,
                        std::span<QPushButton*> buttons, const std::function<void(int)>& click);

// A read-only list of whole rows, one picked at a time (the focus frame round the whole row), under
// the given column headers; column i is widths[i] wide (columns past the given widths keep the
// header's default).
QTreeWidget* list(QWidget* parent, const QString& name, const QStringList& headers, std::span<const int> widths = {});
QTreeWidget* list(QWidget* parent, const QString& name, const QStringList& headers, std::initializer_list<int> widths);

// The same list behaviour for a view over model: whole rows, one picked at a time, rows of one
// height, not editable in place. The model keeps its parent.
void setUpListView(QTreeView* view, const QString& name, QAbstractItemModel* model);

// A list (as setUpListView) over model; every column columnWidth wide (0: the header's default),
// a width that holds when the model resets.
QTreeView* listView(QWidget* parent, const QString& name, QAbstractItemModel* model, int columnWidth = 0);

}  // namespace ui
