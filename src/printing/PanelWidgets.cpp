/*
 * Lays out the cascade's combos in one row, changes their items silently and runs panel handlers
 * under the shared error guard.
 */
#include "printing/PanelWidgets.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace printing {

QGridLayout* cascadeRow(QComboBox* dept, QComboBox* subject, QComboBox* grade, QLabel* classLabel, QComboBox* cls,
                        QWidget* parent) {
    // The grid is made without a parent, so the caller has to set it on a widget or add it to a
    // layout.
    auto* grid = new QGridLayout;
    grid->addWidget(ui::buddyLabel(parent, QStringLiteral("部別："), dept), 0, 0);
    grid->addWidget(dept, 0, 1);
    grid->addWidget(ui::buddyLabel(parent, QStringLiteral("科別："), subject), 0, 2);
    grid->addWidget(subject, 0, 3);
    grid->addWidget(ui::buddyLabel(parent, QStringLiteral("年級："), grade), 0, 4);
    grid->addWidget(grade, 0, 5);
    grid->addWidget(classLabel, 0, 6);
    grid->addWidget(cls, 0, 7);
    return grid;
}

void emptyCombos(std::initializer_list<QComboBox*> combos) {
    for (QComboBox* c : combos) {
        // clear() would otherwise signal the change of index to the handlers connected to the
        // combo.
        const QSignalBlocker block(c);
        c->clear();
    }
}

void fillCombo(QComboBox* combo, const QStringList& items) {
    const QSignalBlocker block(combo);
    combo->addItems(items);
    // Adding items to an empty combo selects the first one, hence the reset; the blocker is still
    // alive here, so neither change is signalled.
    combo->setCurrentIndex(-1);
}

QString failedOperationText() { return QStringLiteral("本次操作未能完成！"); }

bool guardedPanel(const std::function<void()>& work, const QString& title) {
    return ui::guardedSaying(failedOperationText(), work, title);
}

}  // namespace printing
