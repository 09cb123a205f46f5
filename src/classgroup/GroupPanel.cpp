/*
 * Builds the panel where group bills are created, edited and deleted, and runs its button
 * handlers. open() fills the unit combo and the list of unpaid bills from the data file, and the
 * handlers work from those two. A list row holds only display text, so its first column, the
 * cancel code, is the key with which a bill is read, edited or deleted. What the handlers read or
 * store themselves runs inside ui::guarded, which returns false when that work was stopped by a
 * failure. The free functions at the end tie the panel to the main window.
 */
#include "classgroup/GroupPanel.h"

#include "classgroup/GroupBills.h"
#include "classgroup/frmAddGroupUnit.h"
#include "classgroup/frmGroupFix.h"
#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "printing/PanelPrint.h"
#include "registration/BillSearch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace classgroup {

namespace {

const QString kAskTitle = QStringLiteral("注意........");

}  // namespace

GroupPanel::GroupPanel(QWidget* parent)
    : QWidget(parent),
      editUnits([](QWidget* p) { showAddGroupUnit(p); }),
      editBill([](const QTreeWidget* list, QWidget* p) {
          // The dialog lives on the stack and runModal returns once it is closed, so the caller
          // can read the bill again straight afterwards.
          frmGroupFix dlg(list, p);
          ui::runModal(dlg);
      }) {
    setObjectName(core::panels::GroupBills);

    QLabel* heading = ui::heading(this, {}, QStringLiteral("新增/修改團報繳費單資料"), 1.5);

    QLabel* unitLabel = nullptr;
    cmbAddGroup = makeUnitCombo(this, &unitLabel);

    cmdAddGroup = ui::button(this, QStringLiteral("cmdAddGroup"), QStringLiteral("維護單位資料"));

    txtGroupMoney = new QLineEdit(this);
    txtGroupMoney->setObjectName(QStringLiteral("txtGroupMoney"));
    QLabel* moneyLabel = ui::buddyLabel(this, QStringLiteral("團體應繳款金額："), txtGroupMoney);

    cmdAddGroupPRF = ui::button(this, QStringLiteral("cmdAddGroupPRF"), QStringLiteral("確定"));

    auto* frame = new QGroupBox(QStringLiteral("團報帳單清單（僅顯示未繳款團報資料）"), this);
    frame->setObjectName(QStringLiteral("Frame7"));

    // The column order is shared with fillGroupList and lvGroupList_DblClick, which write cells by
    // position: 0 is the cancel code used as key, 1 the name, 2 the date, 3 the amount.
    lvGroupList = ui::list(frame, QStringLiteral("lvGroupList"),
                           {QStringLiteral("銷帳編號"), QStringLiteral("報檢團體名稱"), QStringLiteral("報檢日期"),
                            QStringLiteral("應繳金額")});
    lvGroupList->header()->setSectionResizeMode(QHeaderView::Stretch);

    QLabel* hint = ui::label(frame, QStringLiteral("Label1(39)"), QStringLiteral("按滑鼠左鍵兩下可修改帳單資料"));

    cmdGroupDel = ui::button(frame, QStringLiteral("cmdGroupDel"), QStringLiteral("刪除選取帳單"));

    auto* frameBottom = new QHBoxLayout;
    frameBottom->addWidget(hint);
    frameBottom->addStretch(1);
    frameBottom->addWidget(cmdGroupDel);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(lvGroupList, 1);
    frameLayout->addLayout(frameBottom);

    auto* grid = new QGridLayout;
    grid->addWidget(unitLabel, 0, 0);
    grid->addWidget(cmbAddGroup, 0, 1);
    grid->addWidget(cmdAddGroup, 0, 2);
    grid->addWidget(moneyLabel, 1, 0);
    grid->addWidget(txtGroupMoney, 1, 1);
    grid->addWidget(cmdAddGroupPRF, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(grid);
    v->addWidget(frame, 1);

    connect(cmdAddGroup, &QPushButton::clicked, this, &GroupPanel::cmdAddGroup_Click);
    connect(cmdAddGroupPRF, &QPushButton::clicked, this, &GroupPanel::cmdAddGroupPRF_Click);
    connect(cmdGroupDel, &QPushButton::clicked, this, &GroupPanel::cmdGroupDel_Click);
    // The item and column sent with the signal are dropped; the handler asks selectedRow()
    // instead, as the delete button does.
    connect(lvGroupList, &QTreeWidget::itemDoubleClicked, this, [this] { lvGroupList_DblClick(); });
    // Enter in the amount adds the bill, as 確定 beside it does.
    ui::enterPresses(txtGroupMoney, cmdAddGroupPRF);
}

void GroupPanel::open() {
    ui::guarded([this] {
        fillUnits();
        fillGroupList();
    });
}

void GroupPanel::fillUnits() {
    cmbAddGroup->clear();
    cmbAddGroup->addItems(unitItems(core::DBConn()));
    // Adding items to an empty combo makes Qt select the first one, so the index goes back to -1
    // and the operator has to pick a unit. As the combo is emptied before the read, a failed query
    // leaves it empty instead of showing old units.
    cmbAddGroup->setCurrentIndex(-1);
}

void GroupPanel::fillGroupList() {
    // Clearing deletes the row items, so a QTreeWidgetItem pointer taken before this call must not
    // be used after it. The new items belong to the list through their constructor.
    lvGroupList->clear();
    for (const GroupBillRow& r : unpaidGroupBills(core::DBConn()))
        new QTreeWidgetItem(lvGroupList, QStringList{r.cancelcode, r.name, r.adddate, r.money});
}

QTreeWidgetItem* GroupPanel::selectedRow() const {
    QTreeWidgetItem* item = lvGroupList->currentItem();
    // Qt can keep a current item that is no longer highlighted. Such a row counts as no selection,
    // so the handlers act only on a row the operator sees marked.
    return item && item->isSelected() ? item : nullptr;
}

void GroupPanel::cmdAddGroup_Click() {
    if (editUnits)
        editUnits(window());
    // The refill also drops the unit chosen before, since fillUnits leaves nothing selected.
    ui::guarded([this] { fillUnits(); });
}

void GroupPanel::cmdAddGroupPRF_Click() {
    const QString unit = cmbAddGroup->currentText();
    const QString amount = txtGroupMoney->text();
    if (unit.trimmed().isEmpty() || amount.trimmed().isEmpty()) {
        ui::prompter().message(QStringLiteral("您所輸入的資料不全，請確認後再行操作！"));
        txtGroupMoney->clear();
        // With both fields blank the unit gets the focus. The amount has been cleared in either
        // case, even if only the unit was missing.
        ui::focusField(unit.trimmed().isEmpty() ? static_cast<QWidget*>(cmbAddGroup) : txtGroupMoney);
        return;
    }
    QString added;  // the new bill's cancel code, once stored
    const bool finished = ui::guarded([&] {
        // The lookup of earlier bills and the preparation of the new one come before the question,
        // so a failure in either stops the handler before the operator is asked anything.
        const bool earlier = unitHasBills(core::DBConn(), unitCodeOf(unit));
        const NewGroupBill bill = prepareGroupBill(core::DBConn(), unit, amount);
        if (!earlier || ui::prompter().ask(QStringLiteral("此一團體已報檢過，是否要另建新的繳費單據??"),
                                           QStringLiteral("注意.........."), ui::Icon::Warning)) {
            storeGroupBill(core::DBConn(), bill);
            // Set only after the bill was stored. If the refill below then fails, the code is
            // already here and the handler still offers to print the bill.
            added = bill.cancelcode;
        }
        fillGroupList();
    });
    // Stopped before the bill was stored (or the list could not be read again).
    if (!finished && added.isEmpty())
        return;
    if (!added.isEmpty()) {
        if (ui::prompter().ask(QStringLiteral("新增成功，是否要直接列印繳費單?"), QStringLiteral("完成........."),
                               ui::Icon::Question)) {
            printing::PrintReport(core::DBConn(), lvGroupList, QStringLiteral("GS"), added, QString());
        } else {
            ui::prompter().message(QStringLiteral("您巳取消直接列印，若要重新列印，請由列印繳費單功能處列印．"), {},
                                   ui::Icon::None, ui::Buttons::Ok);
        }
    }
    // Reached after a stored bill and also after a declined second bill; only a run stopped before
    // storing keeps the typed amount for another try.
    txtGroupMoney->clear();
}

void GroupPanel::cmdGroupDel_Click() {
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    // Copied out of the row because the refill at the end deletes the row item.
    const QString code = row->text(0);
    ui::guarded([&] {
        const QString first =
            registration::billsearch::countsAsPrinted(core::DBConn(), code)
                ? QStringLiteral("此帳單可能已列印過繳費單，冒然刪除會造成無法銷帳之嚴重後果，是否真的要刪除？")
                : QStringLiteral("是否確定要刪除此帳單？");
        if (!ui::prompter().askDestructive(first, kAskTitle, ui::Icon::Question))
            return;
        if (!ui::prompter().askDestructive(QStringLiteral("帳單一經刪除即無法回復!!請問真的要刪除 ") + code +
                                               QStringLiteral(" 帳單？"),
                                           QStringLiteral("注意......"), ui::Icon::Warning))
            return;
        // Each of the three results leads to the refill below, so a bill found to be paid or gone
        // drops out of the unpaid list as well.
        switch (deleteGroupBill(core::DBConn(), code)) {
        case GroupBillResult::Done:
            ui::prompter().message(QStringLiteral("資料刪除!!"), QStringLiteral("完成........."));
            break;
        case GroupBillResult::Paid:
            ui::prompter().message(registration::paidBillRefusedText(), ui::ErrorTitle, ui::Icon::Warning);
            break;
        case GroupBillResult::Gone:
            // Deleted meanwhile (elsewhere, or a list older than the data file): nothing was
            // deleted now, so nothing is reported as deleted.
            ui::prompter().message(missingGroupBillText(code), {}, ui::Icon::Critical);
            break;
        }
        fillGroupList();
    });
}

void GroupPanel::lvGroupList_DblClick() {
    QTreeWidgetItem* row = selectedRow();
    if (!row)
        return;
    const QString code = row->text(0);
    ui::guarded([&] {
        if (registration::billsearch::countsAsPrinted(core::DBConn(), code) &&
            !ui::prompter().ask(
                QStringLiteral("此帳單可能已列印過繳費單，任意修改金額可能會造成日後銷帳錯誤，是否真的要修改？"),
                kAskTitle, ui::Icon::Question))
            return;
        // The row pointer is used again after the dialog, so whatever is put into editBill must
        // not rebuild the list while it is open.
        if (editBill)
            editBill(lvGroupList, window());
        // Only the edited row is refreshed; its row text (the cancel code) stays.
        if (const std::optional<GroupBillRow> bill = readGroupBill(core::DBConn(), code)) {
            row->setText(1, bill->name);
            row->setText(2, bill->adddate);
            row->setText(3, bill->money);
        }
    });
}

void imgGroup_Click(core::PanelHost& host, GroupPanel* bills, int index) {
    // An index other than 0 and 2 is ignored.
    if (index == 0) {
        host.bringToFront(core::panels::GroupBills);
        if (bills)
            bills->open();
    } else if (index == 2) {
        host.bringToFront(core::panels::GroupPrint);
        host.resetPanel(core::panels::GroupPrint);  // kind "報檢日期", empty condition, search
    }
}

void installGroupPanel(core::PanelHost& host) {
    auto* panel = new GroupPanel;
    // The panel is made without a parent and handed to the host. Both callbacks hold bare
    // pointers, so panel and host have to stay alive as long as an image click or an opening of
    // the panel can reach them.
    host.installPanel(core::panels::GroupBills, panel, [panel] { panel->open(); });
    core::PanelHost* h = &host;
    host.setImageClick(QStringLiteral("imgGroup"), [h, panel](int index) { imgGroup_Click(*h, panel, index); });
}

}  // namespace classgroup
