/*
 * Runs a dialog in which trades are listed, added, edited, deleted and printed as a report. The
 * caption of the first button holds the mode: AddCaption while a new trade is typed, SaveCaption
 * while a listed one is edited. Edit mode is reached by a double-click on the list or by typing a
 * listed code; both ways fill the boxes through loadRow and lock the code box. A write goes from
 * the boxes through entry() and TradeRules::checkEntry to rules_, after which the boxes are
 * emptied and the list is read again.
 */
#include "admin/frmPRFSet.h"

#include "admin/DialogWidgets.h"
#include "admin/ListSearch.h"
#include "core/modcomm/Shared.h"
#include "core/modcomm/SharedWidgets.h"
#include "platform/text/Text.h"
#include "platform/ui/Banner.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "printing/PanelPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace admin {

namespace {

using namespace listedit;
// Labels the fourth button and is also what cmdEdit_Click compares to recognise it, so both uses
// have to share this constant.
const QString PrintCaption = QStringLiteral("列印報表");

}  // namespace

// Builds the widgets first, then connects them, and resets and loads last, because RestTxt and
// ShowData use the boxes, the buttons and the list.
frmPRFSet::frmPRFSet(QWidget* parent) : QDialog(parent), rules_(core::DBConn()) {
    ui::setUpDialog(this, QStringLiteral("frmPRFSet"), QStringLiteral("年度梯次術科職類設定"));

    auto* main = new QVBoxLayout(this);
    main->addWidget(ui::heading(this, QStringLiteral("lblTitle"), QStringLiteral("在校生可報檢職類設定"), 1.6,
                                Qt::AlignCenter));

    auto* entry = new QGridLayout;
    auto line = [this](const QString& name) { return ui::named(new QLineEdit(this), name); };
    auto label = [this](const QString& caption, QWidget* buddy) { return ui::buddyLabel(this, caption, buddy); };
    txtPRF = line(QStringLiteral("txtPRF"));
    txtPRF->setMaxLength(5);
    txtPRFName = line(QStringLiteral("txtPRFName"));
    txtPRFMoney = line(QStringLiteral("txtPRFMoney"));
    chkPRFMoney = ui::named(new QCheckBox(QStringLiteral("術科費用另計"), this), QStringLiteral("chkPRFMoney"));
    chkFree[0] = ui::named(new QCheckBox(QStringLiteral("免學"), this), QStringLiteral("chkFree(0)"));
    chkFree[1] = ui::named(new QCheckBox(QStringLiteral("免術"), this), QStringLiteral("chkFree(1)"));
    txtLastYear = line(QStringLiteral("txtLastYear"));

    entry->addWidget(label(QStringLiteral("職類代碼："), txtPRF), 0, 0);
    entry->addWidget(txtPRF, 0, 1);
    entry->addWidget(label(QStringLiteral("職類名稱："), txtPRFName), 0, 2);
    entry->addWidget(txtPRFName, 0, 3);
    entry->addWidget(label(QStringLiteral("術科費用："), txtPRFMoney), 1, 0);
    entry->addWidget(txtPRFMoney, 1, 1);
    entry->addWidget(chkPRFMoney, 1, 2, 1, 2);
    auto* free = new QHBoxLayout;
    free->addWidget(chkFree[0]);
    free->addWidget(chkFree[1]);
    free->addStretch(1);
    entry->addWidget(label(QStringLiteral("報檢限制："), chkFree[0]), 2, 0);
    entry->addLayout(free, 2, 1);
    entry->addWidget(label(QStringLiteral("停辦年度："), txtLastYear), 2, 2);
    entry->addWidget(txtLastYear, 2, 3);
    entry->setColumnStretch(3, 1);
    main->addLayout(entry);

    lvListPRF = ui::list(this, QStringLiteral("lvListPRF"),
                         {QStringLiteral("職類代碼"), QStringLiteral("職類名稱"), QStringLiteral("術科測試費"),
                          QStringLiteral("報檢限制"), QStringLiteral("停辦年度"), QStringLiteral("術科費用另計")});
    lvListPRF->header()->resizeSection(1, 200);
    main->addWidget(label(QStringLiteral("可報檢職類："), lvListPRF));
    main->addWidget(lvListPRF, 1);
    main->addWidget(ui::label(this, QStringLiteral("lblNote"), QStringLiteral("欲修改職類資料請在該職類上雙按滑鼠")));

    // The positions matter: RestTxt and enterEditMode address add/save as 0, abandon as 1 and
    // delete as 2.
    main->addLayout(ui::commandRow(this, QStringLiteral("cmdEdit"),
                                   {AddCaption, AbandonCaption, DeleteCaption, PrintCaption}, cmdEdit,
                                   [this](int i) { cmdEdit_Click(i); }));

    // The banner shown while the report prints, over the middle of the dialog.
    const ui::BannerWidgets banner = ui::makeBanner(this, ui::BannerFrame::RaisedBox);
    picPrint = banner.picPrint;
    lblPrint = banner.lblPrint;

    txtPRF->installEventFilter(this);
    // textChanged also fires when code sets or clears the text, not just on typing; LoadingTrade
    // exists to silence that where it is unwanted.
    connect(txtPRF, &QLineEdit::textChanged, this, [this] { txtPRF_Change(); });
    connect(chkPRFMoney, &QCheckBox::toggled, this, [this] { chkPRFMoney_Click(); });
    connect(lvListPRF, &QTreeWidget::itemDoubleClicked, this, [this] { lvListPRF_DblClick(); });

    resize(720, 520);
    // Comes after resize, since it uses the dialog's new size: in the 720 wide dialog a banner 300
    // wide gets x = (720 - 300) / 2 = 210.
    picPrint->move((width() - picPrint->width()) / 2, (height() - picPrint->height()) / 2);

    // The load.
    LoadingTrade = 0;
    core::CenterForm(this);
    RestTxt();
    ui::guardedSaying(
        QStringLiteral("職類資料無法讀取！"), [&] { ShowData(); }, {}, ui::Icon::None);
}

QString frmPRFSet::printStatusText() { return QStringLiteral("在校生報檢資料列印中，請稍候．．．．"); }
QString frmPRFSet::reportName() { return QStringLiteral("12在校生可報檢職類清單"); }

// Returning true swallows the event before the code box sees it, and returning false lets it
// through. Events of other widgets, and those not decided here, go to QDialog.
bool frmPRFSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPRF) {
        if (event->type() == QEvent::KeyPress) {
            // Only the digits and Backspace reach the code box; keys that type nothing
            // (arrows, Delete, Home, Tab, Enter) move as always. Delete counts among them
            // although some keyboards give it the text U+007F.
            auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || t.isEmpty() || !t.at(0).isPrint())
                return false;
            // A typed "7" passes here, while "a" falls through to the return below and is dropped.
            if (t.size() == 1 && text::onlyDigits(t))
                return false;
            return true;
        }
        if (event->type() == QEvent::InputMethod) {
            auto* im = static_cast<QInputMethodEvent*>(event);
            // Text composed with an input method arrives without key presses, so it needs its own
            // check for digits.
            if (!text::onlyDigits(im->commitString())) {
                // The empty event makes the box discard the unfinished composition. It passes
                // through this filter again, so onlyDigits has to accept an empty string;
                // otherwise this branch would call itself without end.
                QInputMethodEvent dropped;
                QApplication::sendEvent(txtPRF, &dropped);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Clearing deletes the old items, so a row pointer taken earlier, for example from findCode, must
// not be used after this call.
void frmPRFSet::ShowData() {
    lvListPRF->clear();
    // loadRow reads the cells back by number, from code at 0 to the separate fee mark at 5, so
    // this order and loadRow have to change together. The list owns the new items.
    for (const TradeListRow& r : rules_.list())
        new QTreeWidgetItem(lvListPRF, {r.code, r.name, r.fee, r.restriction, r.lastYear, r.separateFee});
}

void frmPRFSet::setFeeBoxUsable(bool usable) {
    txtPRFMoney->setEnabled(usable);
    QPalette p = txtPRFMoney->palette();
    // The colours come from the application's palette, because the box's own palette may still
    // hold the grey of an earlier call.
    const QPalette app = QApplication::palette(txtPRFMoney);
    // Greyed like the window's frame while the fee is charged separately.
    p.setColor(QPalette::Base, usable ? app.color(QPalette::Base) : app.color(QPalette::Window).darker(110));
    p.setColor(QPalette::Disabled, QPalette::Base,
               usable ? app.color(QPalette::Base) : app.color(QPalette::Window).darker(110));
    txtPRFMoney->setPalette(p);
}

// Leaves the text of the code box alone because txtPRF_Change calls this while a code is being
// typed. Whatever the other boxes hold is lost at each such change.
void frmPRFSet::RestTxt() {
    txtPRFMoney->clear();
    setFeeBoxUsable(true);
    txtPRFName->clear();
    txtLastYear->clear();
    chkFree[0]->setChecked(false);
    chkFree[1]->setChecked(false);
    chkPRFMoney->setChecked(false);
    cmdEdit[0]->setText(AddCaption);
    cmdEdit[1]->setEnabled(false);
    cmdEdit[2]->setEnabled(false);
    txtPRF->setEnabled(true);
}

// There is no separate mode flag, so changing this caption changes the mode.
bool frmPRFSet::inEditMode() const { return cmdEdit[0]->text() == SaveCaption; }

// Takes the texts as typed, without trimming. With the separate fee box ticked the fee is empty,
// since chkPRFMoney_Click has cleared it.
TradeEntry frmPRFSet::entry() const {
    TradeEntry e;
    e.code = txtPRF->text();
    e.name = txtPRFName->text();
    e.fee = txtPRFMoney->text();
    e.separateFee = chkPRFMoney->isChecked();
    e.freeWritten = chkFree[0]->isChecked();
    e.freePractical = chkFree[1]->isChecked();
    e.lastYear = txtLastYear->text();
    return e;
}

// Codes are gathered in row order, so the position found in them is also the row number. Returns
// null when nothing matches.
QTreeWidgetItem* frmPRFSet::findCode(const QString& code) const {
    QStringList codes;
    for (int i = 0; i < lvListPRF->topLevelItemCount(); ++i)
        codes << lvListPRF->topLevelItem(i)->text(0);
    const int at = findWholeWord(codes, code);
    return at >= 0 ? lvListPRF->topLevelItem(at) : nullptr;
}

void frmPRFSet::loadRow(QTreeWidgetItem* row) {
    txtPRFName->setText(row->text(1));
    // Filled before the checkbox is handled: a row with fee 800 and "Y" ends with an empty, greyed
    // fee box, and one without "Y" keeps 800.
    txtPRFMoney->setText(row->text(2));
    const RestrictionBoxes boxes = TradeRules::restrictionBoxes(row->text(3));
    chkFree[0]->setChecked(boxes.freeWritten);
    chkFree[1]->setChecked(boxes.freePractical);
    txtLastYear->setText(row->text(4));
    const bool separate = row->text(5) == QStringLiteral("Y");
    chkPRFMoney->setChecked(separate);
    // The box's Click runs even when its state did not change.
    chkPRFMoney_Click();
}

// Does not lock the code box; both callers do that themselves, so the key of the row cannot change
// during an edit.
void frmPRFSet::enterEditMode() {
    cmdEdit[0]->setText(SaveCaption);
    cmdEdit[1]->setEnabled(true);
    cmdEdit[2]->setEnabled(true);
}

void frmPRFSet::txtPRF_Change() {
    if (LoadingTrade != 0)
        return;
    // The blanks are trimmed just for the comparison; the box keeps them.
    QTreeWidgetItem* match = findCode(text::trimBlanks(txtPRF->text()));
    if (!match) {
        RestTxt();
        return;
    }
    if (ui::prompter().askDestructive(QStringLiteral("您所輸入的職類已存在，是不確定要修改資料"),
                                      QStringLiteral("詢問..."))) {
        lvListPRF->setCurrentItem(match);
        lvListPRF->scrollToItem(match);
        loadRow(match);
        enterEditMode();
        txtPRF->setEnabled(false);
        // The code box has just been disabled and cannot hold the focus, so the list takes it.
        lvListPRF->setFocus();
    } else {
        // Clearing runs this handler again with empty text before RestTxt is reached.
        txtPRF->clear();
        RestTxt();
    }
}

// Unticking makes the fee box usable again but does not bring back the fee that ticking erased.
void frmPRFSet::chkPRFMoney_Click() {
    if (chkPRFMoney->isChecked()) {
        txtPRFMoney->clear();
        setFeeBoxUsable(false);
    } else {
        setFeeBoxUsable(true);
    }
}

void frmPRFSet::lvListPRF_DblClick() {
    QTreeWidgetItem* row = lvListPRF->currentItem();
    if (!row)
        return;
    // Without the flag, setText would run txtPRF_Change, which would find this very code in the
    // list and ask whether to edit it. It has to be 0 again afterwards, or typed codes would be
    // ignored.
    LoadingTrade = -1;
    txtPRF->setEnabled(false);
    txtPRF->setText(row->text(0));
    LoadingTrade = 0;
    loadRow(row);
    enterEditMode();
}

void frmPRFSet::cmdEdit_Click(int index) {
    // The action follows the caption, not the index, because the first button both adds and saves.
    // It is copied first since RestTxt changes the button's text.
    const QString caption = cmdEdit[size_t(index)]->text();
    // What did not happen, as the step under way says it: the box reads it when a step fails.
    const QString unread = QStringLiteral("職類資料無法讀取！");
    QString whatFailed = unread;
    ui::guardedSaying(
        whatFailed,
        [&] {
            if (caption == AddCaption || caption == SaveCaption) {
                const TradeEntry e = entry();
                // A failed check returns before anything is written or cleared, so the user can
                // correct the entry.
                if (const auto failed = TradeRules::checkEntry(e)) {
                    ui::prompter().message(*failed, EntryCheckTitle, ui::Icon::Warning);
                    ui::focusNamedField(*failed, {{QStringLiteral("職類代碼"), txtPRF},
                                                  {QStringLiteral("職類名稱"), txtPRFName},
                                                  {QStringLiteral("術科金額"), txtPRFMoney}});
                    return;
                }
                whatFailed = QStringLiteral("職類資料未能存入！");
                if (caption == AddCaption)
                    rules_.add(e);
                else
                    rules_.saveEdit(e);
                // The row is stored by now; what can still fail is the reading in ShowData, so the
                // message changes back.
                whatFailed = unread;
                txtPRF->clear();
                RestTxt();
                ShowData();
            } else if (caption == AbandonCaption) {
                txtPRF->clear();
                RestTxt();
                ShowData();
            } else if (caption == DeleteCaption) {
                // A no here leaves the edit as it was, while a no to the second question still
                // empties the boxes and returns to add mode.
                if (!ui::prompter().askDestructive(QStringLiteral("您確定要刪除此筆選取之資料？"), ConfirmTitle))
                    return;
                if (ui::prompter().askDestructive(
                        QStringLiteral("您真的要刪除此筆選取之資料（資料一經刪除即無法回復）？"), ConfirmTitle)) {
                    whatFailed = QStringLiteral("職類資料未能刪除！");
                    // Delete is enabled in edit mode, where the code box is locked, so this is the
                    // code of the loaded row.
                    rules_.remove(txtPRF->text());
                    whatFailed = unread;
                }
                txtPRF->clear();
                RestTxt();
                ShowData();
            } else if (caption == PrintCaption) {
                // Printing touches neither the boxes nor the mode, so an edit under way can go on
                // afterwards.
                printing::WidgetBanner banner(picPrint, lblPrint);
                printing::PrintNamedReport(core::DBConn(), &banner, printStatusText(), reportName());
            }
        },
        {}, ui::Icon::None);
}

void showPRFSet(QWidget* parent) {
    // The dialog lives on the stack, so it has to stay modal: it is destroyed once runModal
    // returns.
    frmPRFSet dialog(parent);
    ui::runModal(dialog);
}

}  // namespace admin
