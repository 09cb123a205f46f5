#include "printing/PanelWidgets.h"

#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace printing {

QLabel* makeHeading(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    QFont f = heading->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    heading->setFont(f);
    return heading;
}

QComboBox* makeCombo(const QString& name, QWidget* parent, int minimumChars) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    c->setMinimumContentsLength(minimumChars);
    return c;
}

QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent, const QString& name) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QGridLayout* cascadeRow(QComboBox* dept, QComboBox* subject, QComboBox* grade, QLabel* classLabel, QComboBox* cls,
                        QWidget* parent) {
    auto* grid = new QGridLayout;
    grid->addWidget(labelFor(QStringLiteral("部別："), dept, parent), 0, 0);
    grid->addWidget(dept, 0, 1);
    grid->addWidget(labelFor(QStringLiteral("科別："), subject, parent), 0, 2);
    grid->addWidget(subject, 0, 3);
    grid->addWidget(labelFor(QStringLiteral("年級："), grade, parent), 0, 4);
    grid->addWidget(grade, 0, 5);
    grid->addWidget(classLabel, 0, 6);
    grid->addWidget(cls, 0, 7);
    return grid;
}

void emptyCombos(std::initializer_list<QComboBox*> combos) {
    for (QComboBox* c : combos) {
        const QSignalBlocker block(c);
        c->clear();
    }
}

void fillCombo(QComboBox* combo, const QStringList& items) {
    const QSignalBlocker block(combo);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
}

void makeButtons(std::span<QPushButton*> buttons, const QString& name, const QStringList& captions, QWidget* panel,
                 const std::function<void(int)>& click) {
    for (int i = 0; i < int(buttons.size()); ++i) {
        buttons[i] = new QPushButton(captions.at(i), panel);
        buttons[i]->setObjectName(name + QStringLiteral("(%1)").arg(i));
        QObject::connect(buttons[i], &QPushButton::clicked, panel, [click, i] { click(i); });
    }
}

QString failedOperationText() { return QStringLiteral("本次操作未能完成！"); }

bool guardedPanel(const std::function<void()>& work, const QString& title) {
    return ui::guardedSaying(failedOperationText(), work, title);
}

}  // namespace printing
