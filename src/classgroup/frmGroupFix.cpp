#include "classgroup/frmGroupFix.h"

#include "classgroup/GroupBills.h"
#include "core/modComm.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "registration/BillSearch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace classgroup {

QComboBox* makeUnitCombo(QWidget* parent, QLabel** caption) {
    QComboBox* combo = ui::combo(parent, QStringLiteral("cmbAddGroup"), 24);
    *caption = ui::buddyLabel(parent, QStringLiteral("報檢團體名稱："), combo);
    return combo;
}

namespace {

const char* const kTag = "Tag";

}  // namespace

frmGroupFix::frmGroupFix(const QTreeWidget* lvGroupList, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGroupFix"));
    setWindowTitle(QStringLiteral("團報資料修改..."));
    // A fixed frame without minimise or maximise button; a dialog has no taskbar entry.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    QLabel* heading = ui::heading(this, {}, QStringLiteral("修改團報繳費單資料"), 1.4);

    QLabel* unitLabel = nullptr;
    cmbAddGroup = makeUnitCombo(this, &unitLabel);

    txtGroupMoney = new QLineEdit(this);
    txtGroupMoney->setObjectName(QStringLiteral("txtGroupMoney"));
    QLabel* moneyLabel = ui::buddyLabel(this, QStringLiteral("團體應繳款金額："), txtGroupMoney);

    const QStringList captions{QStringLiteral("確定修改"), QStringLiteral("放棄修改")};
    for (int i = 0; i < 2; ++i) {
        cmdAddGroupPRF[i] = ui::button(this, QStringLiteral("cmdAddGroupPRF(%1)").arg(i), captions[i]);
        cmdAddGroupPRF[i]->setAutoDefault(false);
        connect(cmdAddGroupPRF[i], &QPushButton::clicked, this, [this, i] { cmdAddGroupPRF_Click(i); });
    }

    auto* grid = new QGridLayout;
    grid->addWidget(unitLabel, 0, 0);
    grid->addWidget(cmbAddGroup, 0, 1);
    grid->addWidget(moneyLabel, 1, 0);
    grid->addWidget(txtGroupMoney, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAddGroupPRF[0]);
    buttons->addWidget(cmdAddGroupPRF[1]);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(grid);
    v->addLayout(buttons);
    v->setSizeConstraint(QLayout::SetFixedSize);

    load(lvGroupList);
}

void frmGroupFix::load(const QTreeWidget* lvGroupList) {
    const QTreeWidgetItem* row = lvGroupList ? lvGroupList->currentItem() : nullptr;
    const QString code = row ? row->text(0) : QString();
    // The bill's own unit is preselected, found by the unit code the bill carries (two units
    // may share a name: by name, a save unchanged would move the bill to the other unit). A
    // unit deleted since the bill was made leaves the combo without a selection.
    QString unitCode;
    ui::guarded([&] {
        cmbAddGroup->addItems(unitItems(core::DBConn()));
        if (const std::optional<GroupBillRow> bill = readGroupBill(core::DBConn(), code))
            unitCode = bill->idno.trimmed();
    });
    int chosen = -1;
    for (int i = 0; i < cmbAddGroup->count() && !unitCode.isEmpty(); ++i) {
        if (unitCodeOf(cmbAddGroup->itemText(i)).compare(unitCode, Qt::CaseInsensitive) == 0) {
            chosen = i;
            break;
        }
    }
    cmbAddGroup->setCurrentIndex(chosen);
    txtGroupMoney->setText(row ? row->text(3) : QString());
    txtGroupMoney->setProperty(kTag, code);
}

void frmGroupFix::cmdAddGroupPRF_Click(int index) {
    if (index != 0) {
        ui::prompter().message(QStringLiteral("您已放棄修改資料!"));
        reject();
        return;
    }
    // Without a unit the bill would lose its unit code and name; without an amount it would
    // get no valid codes.
    if (cmbAddGroup->currentText().trimmed().isEmpty() || txtGroupMoney->text().trimmed().isEmpty()) {
        ui::prompter().message(QStringLiteral("您所輸入的資料不全，請確認後再行操作！"));
        ui::focusField(cmbAddGroup->currentText().trimmed().isEmpty() ? static_cast<QWidget*>(cmbAddGroup)
                                                                      : txtGroupMoney);
        return;
    }
    ui::guarded([&] {
        const QString code = txtGroupMoney->property(kTag).toString();
        switch (rewriteGroupBill(core::DBConn(), code, cmbAddGroup->currentText(), txtGroupMoney->text())) {
        case GroupBillResult::Done: break;
        case GroupBillResult::Paid:
            ui::prompter().message(registration::paidBillRefusedText(), ui::ErrorTitle, ui::Icon::Warning);
            reject();
            return;
        case GroupBillResult::Gone:
            // Deleted since the list was filled: there is nothing left to edit.
            ui::prompter().message(missingGroupBillText(code), {}, ui::Icon::Critical);
            reject();
            return;
        }
        ui::prompter().message(QStringLiteral("資料修改完畢!"));
        accept();
    });
}

}  // namespace classgroup
