/*
 * Runs the dialog that lists, adds, renames and deletes group units. It is either adding or
 * renaming, and the caption of cmdAddGroup is the record of which. A double-click copies the row's
 * name into the entry field, keeps its code in the field's Tag and locks the list; saving or
 * abandoning leads back through addMode. Database work runs inside ui::guarded, and the list
 * changes only after the database call has returned, so its rows follow the data without being
 * read again.
 */
#include "classgroup/frmAddGroupUnit.h"

#include "classgroup/GroupUnits.h"
#include "core/modComm.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace classgroup {

namespace {

const char* const kTag = "Tag";
const QString kAdd = QStringLiteral("新增");
// This caption doubles as the mode flag: renaming() compares the button's text with it, so showing
// any other text while renaming would make a save add a new unit.
const QString kSaveRename = QStringLiteral("確定修改");

// In Qt an item can stay current after it is deselected, so both states are checked; without a
// selected row the callers do nothing.
QTreeWidgetItem* selectedRow(QTreeWidget* list) {
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

// Searches by column 0, the code, because two units may share a name.
QTreeWidgetItem* listRow(QTreeWidget* list, const QString& code) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == code)
            return list->topLevelItem(i);
    return nullptr;
}

}  // namespace

frmAddGroupUnit::frmAddGroupUnit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAddGroupUnit"));
    setWindowTitle(QStringLiteral("團報單位名稱維護"));
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);

    QLabel* heading = ui::heading(this, {}, QStringLiteral("新增/修改團報單位資料"), 1.4);

    txtAddGroupName = new QLineEdit(this);
    txtAddGroupName->setObjectName(QStringLiteral("txtAddGroupName"));
    QLabel* nameLabel = ui::buddyLabel(this, QStringLiteral("團報單位名稱："), txtAddGroupName);

    cmdAddGroup = ui::button(this, QStringLiteral("cmdAddGroup"), kAdd);
    cmdAbandonFixGroup = ui::button(this, QStringLiteral("cmdAbandonFixGroup"), QStringLiteral("放棄修改"));

    lvAddGroup =
        ui::list(this, QStringLiteral("lvAddGroup"), {QStringLiteral("團報單位代碼"), QStringLiteral("團報單位名稱")});
    lvAddGroup->header()->setStretchLastSection(true);
    lvAddGroup->setColumnWidth(0, 130);
    QLabel* listLabel = ui::buddyLabel(this, QStringLiteral("團報單位清單..."), lvAddGroup);

    cmdDelGroupUnit = ui::button(this, QStringLiteral("cmdDelGroupUnit"), QStringLiteral("刪除團報單位名稱"));

    auto* entry = new QHBoxLayout;
    entry->addWidget(nameLabel);
    entry->addWidget(txtAddGroupName, 1);
    entry->addWidget(cmdAddGroup);
    entry->addWidget(cmdAbandonFixGroup);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdDelGroupUnit);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(entry);
    v->addWidget(listLabel);
    v->addWidget(lvAddGroup, 1);
    v->addLayout(bottom);
    resize(520, 420);

    connect(cmdAddGroup, &QPushButton::clicked, this, &frmAddGroupUnit::cmdAddGroup_Click);
    connect(cmdAbandonFixGroup, &QPushButton::clicked, this, &frmAddGroupUnit::cmdAbandonFixGroup_Click);
    connect(cmdDelGroupUnit, &QPushButton::clicked, this, &frmAddGroupUnit::cmdDelGroupUnit_Click);
    connect(lvAddGroup, &QTreeWidget::itemDoubleClicked, this, [this] { lvAddGroup_DblClick(); });

    load();
}

void frmAddGroupUnit::load() {
    core::CenterForm(this);
    // Set before the guarded read, so the dialog starts in add mode even when the units cannot be
    // read.
    addMode();
    ui::guarded([this] {
        for (const GroupUnit& u : groupUnits(core::DBConn()))
            new QTreeWidgetItem(lvAddGroup, QStringList{u.unitcode, u.unitname});
    });
}

// Ends a rename, whether saved, abandoned or failed for a missing unit. The Tag keeps the last
// code, but it is read only while renaming() is true, and lvAddGroup_DblClick sets it anew before
// that.
void frmAddGroupUnit::addMode() {
    lvAddGroup->setEnabled(true);
    cmdAddGroup->setText(kAdd);
    txtAddGroupName->clear();
    cmdAbandonFixGroup->setVisible(false);
}

bool frmAddGroupUnit::renaming() const { return cmdAddGroup->text() == kSaveRename; }

void frmAddGroupUnit::cmdAddGroup_Click() {
    const QString typed = txtAddGroupName->text();
    // Blanks alone count as empty, so three spaces are refused just like no text, in both modes.
    if (typed.trimmed().isEmpty()) {
        ui::prompter().message(QStringLiteral("您忘了輸入資料了!!"), QStringLiteral("注意......"), ui::Icon::Warning);
        ui::focusField(txtAddGroupName);
        return;
    }
    ui::guarded([&] {
        if (!renaming()) {
            // The code returned by addGroupUnit goes straight into the new row, so a later rename
            // or delete of that row addresses the right unit.
            const QString code = addGroupUnit(core::DBConn(), typed);
            new QTreeWidgetItem(lvAddGroup, QStringList{code, typed});
            ui::prompter().message(QStringLiteral("新增一筆團報單位資料"), QStringLiteral("完成..."));
            txtAddGroupName->clear();
        } else {
            const QString code = txtAddGroupName->property(kTag).toString();
            if (renameGroupUnit(core::DBConn(), code, typed) == 0) {
                // The unit was deleted while its rename was open: nothing was renamed.
                addMode();
                ui::prompter().message(QStringLiteral("找不到團報單位代碼「%1」的資料，可能已被刪除").arg(code), {},
                                       ui::Icon::Critical);
                return;
            }
            // The list row of the unit being renamed, found by its code.
            if (QTreeWidgetItem* row = listRow(lvAddGroup, code))
                row->setText(1, typed.trimmed());
            addMode();
            ui::prompter().message(QStringLiteral("修改完成!"), QStringLiteral("完成...."));
        }
    });
}

void frmAddGroupUnit::lvAddGroup_DblClick() {
    QTreeWidgetItem* row = selectedRow(lvAddGroup);
    if (!row)
        return;
    txtAddGroupName->setText(row->text(1));
    // The save finds the unit by this code; the field's text holds only the name, which the user
    // is about to change.
    txtAddGroupName->setProperty(kTag, row->text(0));
    cmdAddGroup->setText(kSaveRename);
    lvAddGroup->setEnabled(false);  // the selection cannot change while renaming
    cmdAbandonFixGroup->setVisible(true);
}

void frmAddGroupUnit::cmdAbandonFixGroup_Click() { addMode(); }

void frmAddGroupUnit::cmdDelGroupUnit_Click() {
    QTreeWidgetItem* row = selectedRow(lvAddGroup);
    if (!row)
        return;
    if (ui::prompter().message(QStringLiteral("請問是否要刪除選取資料？"), {}, ui::Icon::None, ui::Buttons::YesNo,
                               ui::Answer::No) != ui::Answer::Yes)
        return;
    ui::guarded([&] {
        // The database comes first: if this call throws, the row stays listed. The code must be
        // read before the row is destroyed, and deleting a QTreeWidgetItem also takes it out of
        // its tree.
        deleteGroupUnit(core::DBConn(), row->text(0));
        delete row;
        ui::prompter().message(QStringLiteral("已將資料移除!"));
    });
}

void showAddGroupUnit(QWidget* parent) {
    frmAddGroupUnit dlg(parent);
    ui::runModal(dlg);
}

}  // namespace classgroup
