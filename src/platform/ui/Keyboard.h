#pragma once
// The keyboard as an office clerk uses it: Enter presses the focused or the obvious button,
// Tab walks the boxes in reading order, Space ticks a row of a check-box list.

#include <QList>
#include <QString>
#include <utility>

class QAbstractButton;
class QCoreApplication;
class QLineEdit;
class QWidget;

namespace ui {

// The habits every window shares, installed once on the application:
// - Enter (Return or the keypad's Enter) on a focused push or tool button presses it, also in
//   windows that are no dialogs (Qt's buttons take Enter only inside a dialog);
// - Space on the focused row of a check-box list ticks or clears the row's box whichever cell
//   of the row is current (the list itself toggles it only from the box's own cell).
void installKeyboardHabits(QCoreApplication& app);

// Enter in the box presses the button: a search condition runs its search. The key goes no
// further, so that a dialog's default button does not run as well. A disabled or hidden
// button is not pressed.
void enterPresses(QLineEdit* box, QAbstractButton* button);

// The tab order: each widget follows the one before it (nullptr entries are left out).
void setTabOrder(const QList<QWidget*>& widgets);

// After a refused check the focus goes to the box, and a text box has its text selected for
// typing over. Nothing for a disabled or hidden box; false then.
bool focusField(QWidget* box);
// After a refused check the focus goes to the box that the message names: the first of the
// (word, box) pairs whose word the message holds ("您忘了輸入部別資料了！" names 部別).
// Returns the box, or nullptr when the message names none of them.
QWidget* focusNamedField(const QString& message, const QList<std::pair<QString, QWidget*>>& boxes);

}  // namespace ui
