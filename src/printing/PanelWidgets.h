#pragma once
// What the class print panels share beyond the widget kit (platform/ui/Widgets.h): the cascade
// combos in one row with the labels that name them, and the connection of a handler that runs
// guarded. Their check-box lists are CheckListView (CheckListView.h).

#include "platform/db/Db.h"
#include "platform/ui/Guard.h"

#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>

class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace printing {

// The cascade department - subject - grade - class in one row, each after its label; the class
// label is the panel's own, as it hides with its combo.
QGridLayout* cascadeRow(QComboBox* dept, QComboBox* subject, QComboBox* grade, QLabel* classLabel, QComboBox* cls,
                        QWidget* parent);

// Empties the combos without a signal.
void emptyCombos(std::initializer_list<QComboBox*> combos);
// Adds the items to the combo without a signal and leaves it without a selection.
void fillCombo(QComboBox* combo, const QStringList& items);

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
