#pragma once
// The pieces the class print panels build themselves from: the title line, the cascade combos
// with the labels that name them, the rows of print buttons, and the connection of a handler
// that runs guarded. Their check-box lists are CheckListView (CheckListModel.h).

#include "platform/db/Db.h"
#include "platform/ui/Guard.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <span>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace printing {

// The panel's title: its caption one and a half times the usual size, bold.
QLabel* makeHeading(const QString& text, QWidget* parent);

// A combo the operator picks from (not editable), wide enough for minimumChars characters
// (0: as wide as its items).
QComboBox* makeCombo(const QString& name, QWidget* parent, int minimumChars = 8);

// The label naming buddy; name is its objectName where the panel shows or hides it.
QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent, const QString& name = {});

// The cascade department - subject - grade - class in one row, each after its label; the class
// label is the panel's own, as it hides with its combo.
QGridLayout* cascadeRow(QComboBox* dept, QComboBox* subject, QComboBox* grade, QLabel* classLabel, QComboBox* cls,
                        QWidget* parent);

// Empties the combos without a signal.
void emptyCombos(std::initializer_list<QComboBox*> combos);
// Adds the items to the combo without a signal and leaves it without a selection.
void fillCombo(QComboBox* combo, const QStringList& items);

// buttons[i] = a button captions[i] named name(i); a click runs click(i).
void makeButtons(std::span<QPushButton*> buttons, const QString& name, const QStringList& captions, QWidget* panel,
                 const std::function<void(int)>& click);

// What a panel says before the database's words (the engine's, or a refusal worded where the
// statement runs) when a handler's statement fails: "本次操作未能完成！".
QString failedOperationText();

// Runs a panel handler's work guarded; a database error is told after failedOperationText,
// any other error (a rule's refusal among them) as it stands. Returns false when the work ended
// on an error.
bool guardedPanel(const std::function<void()>& work, const QString& title = {});

// Runs the panel's handler, guarded, on each signal of sender.
template <class Sender, class Signal, class Panel>
void connectGuarded(Sender* sender, Signal signal, Panel* panel, void (Panel::*handler)()) {
    QObject::connect(sender, signal, panel, [panel, handler] { guardedPanel([&] { (panel->*handler)(); }); });
}

}  // namespace printing
