/*
 * Keeps a list of codes and names in which entries can be added, renamed and deleted. The caption
 * of the first button is the mode: AddCaption at the start and after resetDialog, SaveCaption once
 * a double-click has loaded a row. cmdEdit_Click checks the two boxes, passes them to rules_ and
 * ends in resetDialog, which reads the list again. While a row is loaded its code box is locked,
 * because the code tells rules_ which entry to rename or delete.
 */
#include "admin/frmWeakIDEdit.h"

#include "admin/DialogWidgets.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace admin {

namespace {

using namespace listedit;

}  // namespace

frmWeakIDEdit::frmWeakIDEdit(QWidget* parent) : QDialog(parent), rules_(core::DBConn()) {
    ui::setUpDialog(this, QStringLiteral("frmWeakIDEdit"), QStringLiteral("特定對象身份別代碼維護"));

    auto* main = new QVBoxLayout(this);
    main->addWidget(ui::heading(this, QStringLiteral("lblTitle"), QStringLiteral("特定對象身份別代碼維護"), 1.6,
                                Qt::AlignCenter));

    txtWeakID = ui::named(new QLineEdit(this), QStringLiteral("txtWeakID"));
    txtWeakID->setMaxLength(5);
    txtWeakName = ui::named(new QLineEdit(this), QStringLiteral("txtWeakName"));
    auto* entry = new QGridLayout;
    entry->addWidget(ui::buddyLabel(this, QStringLiteral("特定對象身份代碼："), txtWeakID), 0, 0);
    entry->addWidget(txtWeakID, 0, 1);
    entry->addWidget(ui::buddyLabel(this, QStringLiteral("特定對象身份別名稱："), txtWeakName), 1, 0);
    entry->addWidget(txtWeakName, 1, 1);
    entry->setColumnStretch(1, 1);
    main->addLayout(entry);

    lvListPRF = ui::list(this, QStringLiteral("lvListPRF"),
                         {QStringLiteral("特定對象身份代碼"), QStringLiteral("特定對象身份別名稱")}, {150});
    main->addWidget(lvListPRF, 1);
    main->addWidget(ui::label(this, QStringLiteral("lblNote"), QStringLiteral("欲修改資料請在該筆資料上雙按滑鼠")));

    main->addLayout(ui::commandRow(this, QStringLiteral("cmdEdit"), {AddCaption, AbandonCaption, DeleteCaption},
                                   cmdEdit, [this](int i) { cmdEdit_Click(i); }));
    // The dialog opens in add mode with no row loaded, so there is nothing to abandon or delete.
    // This is set directly because resetDialog would also read the table, which happens under the
    // guard below.
    cmdEdit[1]->setEnabled(false);
    cmdEdit[2]->setEnabled(false);

    connect(lvListPRF, &QTreeWidget::itemDoubleClicked, this, [this] { lvListPRF_DblClick(); });

    resize(480, 420);

    // The load.
    core::CenterForm(this);
    ui::guardedSaying(
        QStringLiteral("特定對象身份別資料無法讀取！"), [&] { ShowData(); }, {}, ui::Icon::None);
}

// Code goes to column 0 and name to column 1, where lvListPRF_DblClick reads them back. Clearing
// deletes the old items, so row pointers do not outlive this call.
void frmWeakIDEdit::ShowData() {
    lvListPRF->clear();
    for (const SpecialIdentityRow& r : rules_.list())
        new QTreeWidgetItem(lvListPRF, {r.code, r.name});
}

// Compares the caption that lvListPRF_DblClick and resetDialog set; no other flag records the
// mode.
bool frmWeakIDEdit::inEditMode() const { return cmdEdit[0]->text() == SaveCaption; }

// Shared end of a completed add, rename or delete, and of an abandoned edit or a declined delete.
void frmWeakIDEdit::resetDialog() {
    txtWeakID->clear();
    txtWeakName->clear();
    ShowData();
    // Has to come before setFocus below, since a disabled box cannot take the focus.
    txtWeakID->setEnabled(true);
    cmdEdit[0]->setText(AddCaption);
    cmdEdit[1]->setEnabled(false);
    cmdEdit[2]->setEnabled(false);
    txtWeakID->setFocus();
}

// Setting the code needs no flag against change handlers, as nothing here is connected to the
// box's textChanged.
void frmWeakIDEdit::lvListPRF_DblClick() {
    QTreeWidgetItem* row = lvListPRF->currentItem();
    // Without a current row the boxes and the mode stay as they are.
    if (!row)
        return;
    txtWeakID->setEnabled(false);
    txtWeakID->setText(row->text(0));
    txtWeakName->setText(row->text(1));
    cmdEdit[0]->setText(SaveCaption);
    cmdEdit[1]->setEnabled(true);
    cmdEdit[2]->setEnabled(true);
}

void frmWeakIDEdit::cmdEdit_Click(int index) {
    // Read before the action runs, because resetDialog sets the first button back to AddCaption.
    const QString caption = cmdEdit[size_t(index)]->text();
    // What did not happen, as the step under way says it: the box reads it when a step fails.
    const QString unread = QStringLiteral("特定對象身份別資料無法讀取！");
    QString whatFailed = unread;
    ui::guardedSaying(
        whatFailed,
        [&] {
            if (caption == AddCaption || caption == SaveCaption) {
                // checkEntry returns a message when the entry is refused. The return below then
                // skips both the write and resetDialog, so the typed text stays in the boxes.
                if (const auto failed = SpecialIdentity::checkEntry(txtWeakID->text(), txtWeakName->text())) {
                    ui::prompter().message(*failed, EntryCheckTitle, ui::Icon::Warning);
                    ui::focusNamedField(*failed,
                                        {{QStringLiteral("代碼"), txtWeakID}, {QStringLiteral("名稱"), txtWeakName}});
                    return;
                }
                whatFailed = QStringLiteral("特定對象身份別資料未能存入！");
                // One button serves both cases: in add mode the code is new text from the user, in
                // edit mode it is the locked code of the loaded row and just the name can differ.
                if (caption == AddCaption)
                    rules_.add(txtWeakID->text(), txtWeakName->text());
                else
                    rules_.rename(txtWeakID->text(), txtWeakName->text());
                // The write has succeeded, so a failure from here on concerns the reading of the
                // list in resetDialog.
                whatFailed = unread;
                resetDialog();
            } else if (caption == AbandonCaption) {
                resetDialog();
            } else if (caption == DeleteCaption) {
                // The second question is asked only after a yes to the first. A no to either skips
                // the removal but still reaches resetDialog, so the loaded row is dropped from the
                // boxes.
                if (ui::prompter().askDestructive(QStringLiteral("您確定要刪除此筆選取之資料？"), ConfirmTitle,
                                                  ui::Icon::Question) &&
                    ui::prompter().askDestructive(
                        QStringLiteral("您真的要刪除此筆選取之資料（資料一經刪除即無法回復）？"), ConfirmTitle,
                        ui::Icon::Question)) {
                    whatFailed = QStringLiteral("特定對象身份別資料未能刪除！");
                    rules_.remove(txtWeakID->text());
                    whatFailed = unread;
                }
                resetDialog();
            }
        },
        {}, ui::Icon::None);
}

void showWeakIDEdit(QWidget* parent) {
    // Lives on the stack for the length of the modal run, so the boxes and the mode start afresh
    // at each opening.
    frmWeakIDEdit dialog(parent);
    ui::runModal(dialog);
}

}  // namespace admin
