/*
 * Runs one panel in two modes, adding and editing, told apart only by the caption of the first
 * button. The boxes are gathered by entry() into one value, which add() and save() check and hand
 * to the topup functions; the list is then read again so that it follows the stored data. A
 * double-click starts an edit and sets loadedCode_, the key for the later save or delete.
 * leaveEdit() is the way back and must run before refresh(), because setSerial() ignores a new
 * serial while an edit is on.
 */
#include "registration/TopUpPanel.h"

#include "core/mainwindow/LoadSteps.h"
#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "platform/Error.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "printing/PanelPrint.h"
#include "registration/BillSearch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace registration {

namespace {

// Doubles as the mode flag: editing() compares the first button's text with it, so set that
// caption only where the mode really changes.
const QString kAddCaption = QStringLiteral("新增資料");
const QString kSaveCaption = QStringLiteral("回存修改");

// Pads to two places, 3 giving "03", so that month and day keep a fixed width in the joined
// deadline.
QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

}  // namespace

TopUpPanel::TopUpPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(core::panels::PersonTopUp);

    auto* title = ui::heading(this, QStringLiteral("lblTitle"), QStringLiteral("個人差額補繳設定"), 1.4);

    auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    txtSerial = box("txtSerial");
    txtSerial->setMaxLength(10);
    // The serial is given by setSerial() or by the loaded row and is not typed.
    txtSerial->setEnabled(false);
    txtName = box("txtName");
    txtMoney = box("txtMoney");
    txtNote = box("txtNote");

    // Index 0 is the year, 1 the month and 2 the day, the order in which deadline() joins them.
    for (int i = 0; i < 3; ++i) {
        cmbPayEnd[i] = ui::combo(this, QStringLiteral("cmbPayEnd(%1)").arg(i), 0);
    }
    // The year list is the main window's to fill; months and days are fixed.
    for (int m = 1; m <= 12; ++m)
        cmbPayEnd[1]->addItem(twoDigits(m));
    for (int d = 1; d <= 31; ++d)
        cmbPayEnd[2]->addItem(twoDigits(d));

    const QStringList captions = {kAddCaption, QStringLiteral("放棄修改"), QStringLiteral("刪除選取資料"),
                                  QStringLiteral("列印繳費單")};
    // The captured index ties each button to its case in cmdEdit_Click(), so the captions and that
    // switch must keep the same order.
    for (int i = 0; i < 4; ++i) {
        cmdEdit[i] = ui::button(this, QStringLiteral("cmdEdit(%1)").arg(i), captions[i]);
        connect(cmdEdit[i], &QPushButton::clicked, this,
                [this, i] { ui::guarded([this, i] { cmdEdit_Click(i); }, ui::ErrorTitle); });
    }
    // Abandon and delete need a loaded bill; lvView_DblClick() opens them and leaveEdit() closes
    // them again.
    cmdEdit[1]->setEnabled(false);
    cmdEdit[2]->setEnabled(false);

    // showRows() fills these columns and lvView_DblClick() reads them back by position, so a
    // changed order has to be carried into both.
    lvView = ui::list(this, QStringLiteral("lvView"),
                      {QStringLiteral("銷帳編號"), QStringLiteral("序號"), QStringLiteral("姓名"),
                       QStringLiteral("金額"), QStringLiteral("事由")});
    lvView->header()->setStretchLastSection(true);
    connect(lvView, &QTreeWidget::itemDoubleClicked, this,
            [this] { ui::guarded([this] { lvView_DblClick(); }, ui::ErrorTitle); });
    auto* listCaption = ui::buddyLabel(this, QStringLiteral("按滑鼠左鍵兩下可修改帳單資料"), lvView);

    auto* grid = new QGridLayout;
    grid->addWidget(ui::buddyLabel(this, QStringLiteral("序號："), txtSerial), 0, 0);
    grid->addWidget(txtSerial, 0, 1);
    grid->addWidget(ui::buddyLabel(this, QStringLiteral("報檢人姓名："), txtName), 1, 0);
    grid->addWidget(txtName, 1, 1);
    grid->addWidget(ui::buddyLabel(this, QStringLiteral("需補繳金額："), txtMoney), 2, 0);
    grid->addWidget(txtMoney, 2, 1);
    grid->addWidget(ui::buddyLabel(this, QStringLiteral("補繳事由："), txtNote), 3, 0);
    grid->addWidget(txtNote, 3, 1);
    grid->addWidget(ui::buddyLabel(this, QStringLiteral("設定繳費期限："), cmbPayEnd[0]), 4, 0);
    auto* deadlineRow = new QHBoxLayout;
    const QStringList units = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    for (int i = 0; i < 3; ++i) {
        deadlineRow->addWidget(cmbPayEnd[i]);
        deadlineRow->addWidget(ui::buddyLabel(this, units[i], cmbPayEnd[i]));
    }
    deadlineRow->addStretch(1);
    grid->addLayout(deadlineRow, 4, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : cmdEdit)
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* root = new QVBoxLayout(this);
    root->addWidget(title);
    root->addLayout(grid);
    root->addLayout(buttons);
    root->addWidget(listCaption);
    root->addWidget(lvView, 1);
}

bool TopUpPanel::editing() const { return cmdEdit[0]->text() != kAddCaption; }

// Joins the parts without separators: "114", "03" and "05" give "1140305". An empty part adds
// nothing, so the result gets shorter instead of failing.
QString TopUpPanel::deadline() const {
    return cmbPayEnd[0]->currentText().trimmed() + cmbPayEnd[1]->currentText().trimmed() +
           cmbPayEnd[2]->currentText().trimmed();
}

topup::TopUpEntry TopUpPanel::entry() const {
    return {txtSerial->text(), txtName->text(), txtMoney->text(), txtNote->text(), deadline()};
}

void TopUpPanel::setSerial(const QString& serial) {
    if (!editing())
        txtSerial->setText(serial);
}

// Only appends: the caller clears the list first, or the rows would be doubled. Giving lvView as
// the parent is what puts the item in the list.
void TopUpPanel::showRows(const QVector<topup::TopUpRow>& rows) {
    for (const topup::TopUpRow& r : rows) {
        auto* item = new QTreeWidgetItem(lvView, QStringList{r.cancelcode, r.idno, r.name, r.summoney, r.note});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A new row starts unticked, so reading the list again drops the ticks print() looks for.
        item->setCheckState(0, Qt::Unchecked);
    }
}

// The query runs before the list is cleared, so the old rows stay on view if it throws. A bill
// being edited stays loaded, since its boxes are not touched here and setSerial() does nothing
// then.
void TopUpPanel::open() {
    const QVector<topup::TopUpRow> rows = topup::allBills(core::DBConn());
    lvView->clear();
    setSerial(topup::nextSerial(rows));
    showRows(rows);
}

void TopUpPanel::refresh() {
    const QVector<topup::TopUpRow> rows = topup::unpaidBills(core::DBConn());
    setSerial(topup::nextSerial(rows));
    lvView->clear();
    showRows(rows);
}

// Leaves the serial box alone; its text comes from setSerial() or a loaded row.
void TopUpPanel::clearBoxes() {
    txtName->clear();
    txtMoney->clear();
    txtNote->clear();
}

// With "113" and "114" in the list, the text "109" is appended, remembered in extraPart_ and
// selected at index 2. An empty text is not added: the index stays -1, which clears the selection.
void TopUpPanel::selectPart(int i, const QString& text) {
    int index = cmbPayEnd[i]->findText(text);
    if (index < 0 && !text.isEmpty()) {
        cmbPayEnd[i]->addItem(text);
        extraPart_[i] = text;
        index = cmbPayEnd[i]->count() - 1;
    }
    cmbPayEnd[i]->setCurrentIndex(index);
}

// Keeps a part that came with one bill from being offered for the next. The part is searched by
// its text because the list may have changed since it was added; if it is gone, it is only
// forgotten.
void TopUpPanel::dropExtraParts() {
    for (int i = 0; i < 3; ++i) {
        if (extraPart_[i].isEmpty())
            continue;
        const int index = cmbPayEnd[i]->findText(extraPart_[i]);
        if (index >= 0)
            cmbPayEnd[i]->removeItem(index);
        extraPart_[i].clear();
    }
}

// The added parts go before the deadline is reset, so that the reset works on the regular lists.
// The serial box still shows the old bill's serial afterwards; the callers replace it through
// refresh() or setSerial(), which takes effect again once the caption is back.
void TopUpPanel::leaveEdit() {
    cmdEdit[0]->setText(kAddCaption);
    cmdEdit[1]->setEnabled(false);
    cmdEdit[2]->setEnabled(false);
    loadedCode_.clear();
    clearBoxes();
    dropExtraParts();
    core::ResetPayEnd(cmbPayEnd);
}

void TopUpPanel::cmdEdit_Click(int index) {
    switch (index) {
    case 0: editing() ? save() : add(); break;
    case 1: abandon(); break;
    case 2: remove(); break;
    case 3: print(); break;
    default: break;
    }
}

namespace {

void refuseIncomplete() {
    ui::prompter().message(QStringLiteral("您所輸入的資料不定整請確定後再試一次!"), {}, ui::Icon::Warning);
}

}  // namespace

// A refused question about a taken serial skips the writing, but the boxes are still cleared and
// the list read again. An exception from building or storing the row leaves the typed text in
// place.
void TopUpPanel::add() {
    const topup::TopUpEntry e = entry();
    if (topup::incomplete(e)) {
        refuseIncomplete();
        // The refresh may fill the serial box, so the first empty box is looked for only
        // afterwards.
        refresh();
        focusFirstEmpty();
        return;
    }
    // Bill ID, cancel code and payment codes first: a setting or amount they cannot take
    // stops the add before anything is asked or written.
    const QVariantMap row = topup::newBillRow(core::DBConn(), e);
    // The question is asked only if the serial is taken, as || stops at a free one.
    const bool store = !topup::serialTaken(core::DBConn(), e.serial) ||
                       ui::prompter().ask(QStringLiteral("此一代碼已報檢過，請洽系統開發人員排除??"),
                                          QStringLiteral("注意.........."), ui::Icon::Warning);
    if (store) {
        const QString cancelCode = topup::addBill(core::DBConn(), row);
        if (ui::prompter().ask(QStringLiteral("新增成功，是否要直接列印繳費單?"), QStringLiteral("完成........."))) {
            // The new bill is not in the list yet, since refresh() comes later, so its cancel code
            // is handed over for printing.
            printing::PrintReport(core::DBConn(), lvView, QStringLiteral("SP"), cancelCode);
        } else {
            ui::prompter().message(QStringLiteral("您巳取消直接列印，若要重新列印，請由列印繳費單功能處列印．"));
        }
    }
    clearBoxes();
    core::ResetPayEnd(cmbPayEnd);
    refresh();
}

void TopUpPanel::save() {
    const topup::TopUpEntry e = entry();
    if (topup::incomplete(e)) {
        refuseIncomplete();
        refresh();  // the bill stays loaded, its serial in the box
        focusFirstEmpty();
        return;
    }
    // Only a missing bill ends the edit here. Another error passes by, and the bill stays loaded
    // with its typed text for a further try.
    try {
        topup::saveBill(core::DBConn(), loadedCode_, e);
    } catch (const topup::MissingBillError&) {
        // The panel is put in order first, because the rethrown error is dealt with further out,
        // by the guard around the click.
        endEditOfMissingBill();
        throw;
    }
    leaveEdit();
    refresh();
}

void TopUpPanel::endEditOfMissingBill() {
    // Nothing is left to save or delete: back to adding, the list as the data file has it.
    leaveEdit();
    refresh();
}

// A box for which focusField() returns false is passed over and the next empty one tried. Blanks
// alone count as empty.
void TopUpPanel::focusFirstEmpty() {
    for (QLineEdit* box : {txtSerial, txtName, txtMoney, txtNote})
        if (box->text().trimmed().isEmpty() && ui::focusField(box))
            return;
}

// Only the serial is worked out again; the rows and their ticks stay as they are.
void TopUpPanel::abandon() {
    leaveEdit();
    setSerial(topup::nextSerial(topup::unpaidBills(core::DBConn())));
}

void TopUpPanel::remove() {
    if (!editing())
        return;
    // Kept in a local because endEditOfMissingBill() changes the box before the error naming this
    // serial is thrown.
    const QString serial = txtSerial->text();
    const QString cancelled = QStringLiteral("您已取取清除動作！");
    if (!ui::prompter().askDestructive(QStringLiteral("確定要清報檢資料？"))) {
        ui::prompter().message(cancelled);
        return;
    }
    // Read after the first question, so the printed mark is the stored one and a bill gone since
    // it was loaded is noticed before anything more is asked.
    const std::optional<topup::StoredBill> bill = topup::readBill(core::DBConn(), loadedCode_, serial);
    if (!bill) {
        endEditOfMissingBill();
        throw topup::MissingBillError(serial);
    }
    if (bill->printed && !ui::prompter().askDestructive(QStringLiteral("此帳單已列印過繳費單，請問是否真的要刪除？"))) {
        ui::prompter().message(cancelled);
        return;
    }
    // The bill can still disappear after the read above, for example while the second question is
    // open, so the missing case is handled here too.
    try {
        topup::deleteBill(core::DBConn(), loadedCode_, serial);
    } catch (const topup::MissingBillError&) {
        endEditOfMissingBill();
        throw;
    }
    // The edit ends before the refresh so that the serial box offers the next serial.
    leaveEdit();
    refresh();
    ui::prompter().message(QStringLiteral("已清除報檢資料!!"));
}

// The loop stops at the first tick, as it only has to find out whether there is anything to print.
// An empty list ends in the same message as one without ticks.
void TopUpPanel::print() {
    bool ticked = false;
    for (int i = 0; i < lvView->topLevelItemCount() && !ticked; ++i)
        ticked = lvView->topLevelItem(i)->checkState(0) == Qt::Checked;
    if (!ticked) {
        ui::prompter().message(QStringLiteral("您所選的班級無人報檢！"));
        return;
    }
    printing::PrintReport(core::DBConn(), lvView, QStringLiteral("SPP"));
}

void TopUpPanel::lvView_DblClick() {
    if (lvView->topLevelItemCount() == 0)
        return;
    // The empty list has already returned, so the first row exists and row cannot be null.
    QTreeWidgetItem* row = lvView->currentItem() ? lvView->currentItem() : lvView->topLevelItem(0);
    // Both texts are copied out because refresh() clears the list, which deletes the row, before
    // the serial is used in the error.
    const QString code = row->text(0);
    const QString serial = row->text(1);
    const std::optional<topup::StoredBill> bill = topup::readBill(core::DBConn(), code, serial);
    if (!bill) {
        // A row older than the data file: the list is read again; a bill being edited stays loaded.
        refresh();
        throw topup::MissingBillError(serial);
    }
    if (billsearch::countsAsPrinted(core::DBConn(), code) &&
        !ui::prompter().ask(
            QStringLiteral("此帳單可能已列印過繳費單，任意修改金額可能會造成日後銷帳錯誤，是否真的要修改？"),
            QStringLiteral("注意........"), ui::Icon::Question))
        return;
    // The refusals are all above, so a refused load leaves the panel's mode and boxes alone. Parts
    // added for the previous bill go first, as extraPart_ remembers just one per combo.
    dropExtraParts();
    // Written directly, not through setSerial(), which would keep the old serial when another bill
    // is already being edited.
    txtSerial->setText(row->text(1));
    txtName->setText(row->text(2));
    txtMoney->setText(row->text(3));
    txtNote->setText(row->text(4));
    const QString payEnd = bill->payEndDate;
    // The stored date is cut by position: "1140305" gives "114", "03" and "05".
    selectPart(0, payEnd.left(3));
    selectPart(1, payEnd.mid(3, 2));
    // For a date without a day, such as "11403", right(2) would repeat the month "03"; the size
    // test gives an empty day instead.
    selectPart(2, payEnd.size() > 5 ? payEnd.right(2) : QString());
    loadedCode_ = code;
    cmdEdit[0]->setText(kSaveCaption);
    cmdEdit[1]->setEnabled(true);
    cmdEdit[2]->setEnabled(true);
}

// Both callbacks hold the bare pointer, so the panel has to live as long as the host may call
// them.
void installTopUpPanel(core::PanelHost& host) {
    auto* panel = new TopUpPanel;
    host.installPanel(core::panels::PersonTopUp, panel,
                      [panel] { ui::guarded([panel] { panel->open(); }, ui::ErrorTitle); });
    host.onTopUpDeadline([panel](const QStringList& years) { core::fillTopUpDeadline(panel->cmbPayEnd, years); });
}

}  // namespace registration
