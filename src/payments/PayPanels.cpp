/*
 * Builds the three payment panels and connects their fields and buttons to the payment rules,
 * which do the reading and writing in the data file. A click on imgPay brings a panel to the front
 * and then fills or empties it; installPaymentGroup hands the host the same initialisers. The
 * entry panel turns a number into a payment, a look-up or an undo, the file panel reads lines into
 * its model and later runs them with a transaction date, and the report panel displays totals. For
 * the paid list and the report the data call comes before the widgets change, so a failure leaves
 * the earlier display standing.
 */
#include "payments/PayPanels.h"

#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "core/modcomm/Shared.h"
#include "payments/CancelReport.h"
#include "payments/PaymentEntry.h"
#include "payments/PostOfficeRun.h"
#include "platform/db/Db.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"

#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace payments {

namespace {

const QString kNotFound = QStringLiteral("查無此筆報檢資料!!請確認後再試一次!!");
const QString kNotFoundTitle = QStringLiteral("查無此人...");

}  // namespace

// ---- picPay(0) ----

PayEntryPanel::PayEntryPanel(QWidget* parent) : QWidget(parent) {
    // The object name is also the key by which installPaymentGroup asks the host to bring the
    // panel to the front, so it has to equal the name used in installPanel.
    setObjectName(core::panels::PayEntry);
    lblSub20 = ui::heading(this, QStringLiteral("lblSub(20)"), QStringLiteral("完成繳費輸入"));
    txtCancelCode = new QLineEdit(this);
    txtCancelCode->setObjectName(QStringLiteral("txtCancelCode"));
    // The filter lets the panel see a key press before the line edit does; eventFilter depends on
    // it for the Enter key.
    txtCancelCode->installEventFilter(this);
    cmdFindCode = ui::button(this, QStringLiteral("cmdFindCode"), QStringLiteral("身分證字號(或學號)查詢銷帳編號"));
    lblPaySum = ui::label(this, QStringLiteral("lblPaySum"), {});
    paidRows = new PaidListModel(this);
    lvPayReport = ui::listView(this, QStringLiteral("lvPayReport"), paidRows, 76);
    cmdDelCancelData = ui::button(this, QStringLiteral("cmdDelCancelData"), QStringLiteral("刪除"));

    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(ui::buddyLabel(this, QStringLiteral("請輸入銷帳編號："), txtCancelCode));
    entryRow->addWidget(txtCancelCode, 1);
    entryRow->addWidget(cmdFindCode);
    auto* delRow = new QHBoxLayout;
    delRow->addWidget(ui::label(this, {}, QStringLiteral("若要刪除銷帳資料，請選取該筆資料後再按刪除鈕即可！")), 1);
    delRow->addWidget(cmdDelCancelData);

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblSub20);
    v->addLayout(entryRow);
    v->addWidget(ui::label(this, {}, QStringLiteral("輸入資料後請按ENTER鍵")));
    v->addWidget(lblPaySum);
    v->addWidget(lvPayReport, 1);
    v->addLayout(delRow);

    connect(cmdFindCode, &QPushButton::clicked, this, [this] { cmdFindCodeClick(); });
    connect(cmdDelCancelData, &QPushButton::clicked, this, [this] { cmdDelCancelDataClick(); });
}

// paidList has to return before setRows is called, so a failed query keeps the rows already shown,
// and the head counts are then not queried either.
void PayEntryPanel::fillPaidList() {
    const bool filled = ui::guarded([&] { paidRows->setRows(paidList(core::DBConn())); }, ui::ErrorTitle);
    if (!filled)
        return;
    CheckPayPerson();
}

// Has a guard of its own because it also runs without a list refill, after key presses. When the
// query fails, the label keeps its last text.
void PayEntryPanel::CheckPayPerson() {
    ui::guarded([&] { lblPaySum->setText(payPersonCaption(core::DBConn())); }, ui::ErrorTitle);
}

bool PayEntryPanel::eventFilter(QObject* watched, QEvent* event) {
    // Other widgets and other event types fall through to the base class untouched.
    if (watched == txtCancelCode && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The head counts follow every typed key, as other desks may be entering payments.
        if (enter) {
            // The entry runs first so that the counts read next include the payment just made.
            // Returning true consumes the key, so the line edit does not handle Enter as well.
            enterCancelCode();
            CheckPayPerson();
            return true;
        }
        // Keys that carry no text, such as the arrows or a lone Shift, cause no query. The counts
        // are read before the line edit has taken the character, which is harmless as they do not
        // depend on the field.
        if (!key->text().isEmpty()) {
            const bool handled = QWidget::eventFilter(watched, event);
            CheckPayPerson();
            return handled;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PayEntryPanel::enterCancelCode() {
    ui::guarded(
        [&] {
            // The date comes from GetRocDate at the moment of entry, so a panel left open past
            // midnight still records the current day.
            const EntryOutcome out = enterPayment(core::DBConn(), txtCancelCode->text(), core::GetRocDate());
            switch (out.kind) {
            // Blank text ends here without a message. After NotFound and AlreadyPaid the typed
            // number stays in the field for correction; only a recorded payment clears it for the
            // next slip.
            case EntryOutcome::Nothing: break;
            case EntryOutcome::NotFound: ui::prompter().message(kNotFound, kNotFoundTitle, ui::Icon::Warning); break;
            case EntryOutcome::AlreadyPaid:
                ui::prompter().message(QStringLiteral("該筆資料已銷帳過，銷帳日期為：") + out.payDate);
                break;
            case EntryOutcome::Recorded:
                // Group and top-up bills have no roster row, so no list row: the payment itself
                // is recorded all the same.
                if (out.row) {
                    // The new row is shown at the end of the list, hence the scroll to the last
                    // index. Its mark is one above the largest, so the next fillPaidList, which
                    // sorts by descending mark, moves it to the top.
                    paidRows->append(*out.row);
                    lvPayReport->scrollTo(paidRows->index(paidRows->rowCount() - 1, 0));
                }
                txtCancelCode->clear();
                txtCancelCode->setFocus();
                break;
            }
        },
        ui::ErrorTitle);
}

void PayEntryPanel::cmdFindCodeClick() {
    const QString answer =
        ui::prompter()
            .inputBox(QStringLiteral("請輸入欲查詢銷帳編號之身分證字號(或學號)："), QStringLiteral("輸入"))
            .value_or(QString())
            .trimmed();
    ui::guarded(
        [&] {
            const std::optional<LookupResult> found = findCancelCode(core::DBConn(), answer);
            if (!found) {
                ui::prompter().message(kNotFound, kNotFoundTitle, ui::Icon::Warning);
                return;
            }
            ui::prompter().message(QStringLiteral("查詢結果為：\n銷帳編號：") + found->code +
                                   QStringLiteral("\n學生姓名：") + found->name);
            // The number is only placed in the field. Nothing is recorded until the user presses
            // Enter there.
            txtCancelCode->setText(found->code);
            txtCancelCode->setFocus();
        },
        ui::ErrorTitle);
}

// Both questions come before the selection is looked at, and a refusal of the first skips the
// second. With two agreements and no selected row the method ends without a message.
void PayEntryPanel::cmdDelCancelDataClick() {
    auto yes = [](const QString& q) { return ui::prompter().askDestructive(q, {}, ui::Icon::None); };
    if (!yes(QStringLiteral("請問是否要刪除選取資料？")) || !yes(QStringLiteral("真的要刪除選取資料？"))) {
        ui::prompter().message(QStringLiteral("您已取消刪除!"));
        return;
    }
    const QModelIndexList selected = lvPayReport->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;  // nothing chosen, nothing to take back
    // The row number serves both the model's rows and its removal, so the list must not be
    // refilled between here and removeAt.
    const int row = selected.first().row();
    // The data file is changed first. If the undo fails, the row stays in the list, because the
    // payment is still recorded.
    if (!ui::guarded([&] { undoPayment(core::DBConn(), paidRows->rows().at(row).code); }, ui::ErrorTitle))
        return;
    paidRows->removeAt(row);
    ui::prompter().message(QStringLiteral("已將資料移除!"));
}

// ---- picPay(1) ----

PayFilePanel::PayFilePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(core::panels::PayFile);
    lblSub22 = ui::heading(this, QStringLiteral("lblSub(22)"), QStringLiteral("匯入郵局銷帳檔"));
    txtPayFile = new QPlainTextEdit(this);
    txtPayFile->setObjectName(QStringLiteral("txtPayFile"));
    // A plain text edit would otherwise take Tab as input and hold the keyboard focus.
    txtPayFile->setTabChangesFocus(true);
    txtPayFile->setMaximumHeight(txtPayFile->fontMetrics().lineSpacing() * 3 + 12);
    cmdPayFile = ui::button(this, QStringLiteral("cmdPayFile"), QStringLiteral("選擇"));
    txtPostDate = new QLineEdit(this);
    txtPostDate->setObjectName(QStringLiteral("txtPostDate"));
    // Seven characters fit a date in the form yyymmdd, for example 1130315: three digits of year,
    // then month and day.
    txtPostDate->setMaxLength(7);
    lblPayCount = ui::label(this, QStringLiteral("lblPayCount"), QStringLiteral("0"));
    payLines = new PostOfficeListModel(this);
    lvPayList = ui::listView(this, QStringLiteral("lvPayList"), payLines, 116);
    for (int i = 0; i < 2; ++i) {
        lblPayMoney[i] = ui::label(this, ui::indexedName(QStringLiteral("lblPayMoney"), i), {});
    }
    cmdPayInput = ui::button(this, QStringLiteral("cmdPayInput"), QStringLiteral("開始銷帳"));

    auto* grid = new QGridLayout;
    grid->addWidget(ui::buddyLabel(this, QStringLiteral("郵政劃撥銷帳明細檔："), txtPayFile), 0, 0, Qt::AlignTop);
    grid->addWidget(txtPayFile, 0, 1);
    grid->addWidget(cmdPayFile, 0, 2, Qt::AlignTop);
    grid->addWidget(ui::buddyLabel(this, QStringLiteral("郵政劃撥銷帳交易日期（請參閱郵政劃撥收支詳情單）："),
                                   txtPostDate),
                    1, 0, 1, 3);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(txtPostDate);
    dateRow->addWidget(ui::label(this, {}, QStringLiteral("格式為：yyymmdd")));
    dateRow->addStretch(1);
    dateRow->addWidget(lblPayCount);
    grid->addLayout(dateRow, 2, 0, 1, 3);

    auto* money = new QGridLayout;
    money->addWidget(ui::label(this, {}, QStringLiteral("實際存入帳戶金額（已扣除手續費）：")), 0, 0);
    money->addWidget(lblPayMoney[0], 0, 1);
    money->addWidget(ui::label(this, {}, QStringLiteral("本單手續費：")), 1, 0);
    money->addWidget(lblPayMoney[1], 1, 1);
    money->addWidget(cmdPayInput, 0, 2, 2, 1);
    money->setColumnStretch(1, 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblSub22);
    v->addLayout(grid);
    v->addWidget(lvPayList, 1);
    v->addLayout(money);

    connect(cmdPayFile, &QPushButton::clicked, this, [this] { cmdPayFileClick(); });
    connect(cmdPayInput, &QPushButton::clicked, this, [this] { cmdPayInputClick(); });
}

// Runs whenever the panel is opened through imgPayClick, so lines read earlier are dropped and the
// file has to be chosen again before a run.
void PayFilePanel::reset() {
    txtPostDate->clear();
    txtPayFile->clear();
    lblPayCount->clear();
    lblPayMoney[0]->clear();
    lblPayMoney[1]->clear();
    payLines->setLines({});
}

void PayFilePanel::cmdPayFileClick() {
    // Without a chosen path the method leaves at once, and the lines and totals already on the
    // panel stay usable.
    const std::optional<QString> path = ui::prompter().openFile(QString(), QStringLiteral("文字檔(*.txt)|*.txt"));
    if (!path)
        return;
    // The panel lets go of the previous file before this one is read: a file that cannot be
    // read leaves nothing that 開始銷帳 could run again.
    payLines->setLines({});
    lblPayMoney[0]->clear();
    lblPayMoney[1]->clear();
    lblPayCount->clear();
    txtPayFile->setPlainText(*path);
    // Reading into a local keeps the model empty when the read throws. The path set above stays
    // visible and tells which file failed.
    QVector<PostOfficeLine> read;
    if (!ui::guarded([&] { read = readPostOfficeFile(*path); }, ui::ErrorTitle))
        return;
    payLines->setLines(read);
    // Counts the items cut from the file, whether or not a bill is later found for them.
    lblPayCount->setText(QStringLiteral("共匯入 ") + QString::number(read.size()) + QStringLiteral(" 筆銷帳資料"));
}

// Serves a completed run and a partly stored one alike, so the labels have the same meaning in
// both cases.
void PayFilePanel::showMoney(const RunTotals& totals) {
    lblPayMoney[0]->setText(formatMoney(totals.net()));
    lblPayMoney[1]->setText(QString::number(totals.feeTotal));
}

void PayFilePanel::cmdPayInputClick() {
    const QString date = txtPostDate->text().trimmed();
    // The date is checked before run is called, so a rejected date changes no bill. The text is
    // then selected in full, and the next key typed replaces it.
    if (!transactionDateAccepted(date, core::GetRocDate())) {
        ui::prompter().message(QStringLiteral("郵政劃撥銷帳交易日期格式或日期有誤!!"), {}, ui::Icon::Warning);
        txtPostDate->setFocus();
        txtPostDate->setSelection(0, int(date.size()));
        return;
    }
    RunTotals totals;
    try {
        // payLines is not const, so lines() yields the model's own vector and not a copy. Results
        // written into it bypass the model's notifications, which is why each way out below calls
        // resultsChanged().
        totals = PostOfficeRun(core::DBConn()).run(payLines->lines(), date);
    } catch (const PostOfficeRunError& e) {
        // The results and the labels say what the data file holds of the run.
        payLines->resultsChanged();
        showMoney(e.stored());
        ui::showError(e, ui::ErrorTitle);
        return;
    } catch (const db::DbError& e) {
        // This error brings no totals, so the money labels keep their text, while the result
        // column is still refreshed with whatever the lines now hold.
        payLines->resultsChanged();
        ui::showError(e, ui::ErrorTitle);
        return;
    }
    showMoney(totals);
    ui::prompter().message(runMessage(totals));
    payLines->resultsChanged();
}

// ---- picPay(2) ----

PayReportPanel::PayReportPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(core::panels::PayReport);
    lblSub25 = ui::heading(this, QStringLiteral("lblSub(25)"), QStringLiteral("銷帳報表"));
    lvCancelReport =
        ui::list(this, QStringLiteral("lvCancelReport"),
                 {QStringLiteral("郵局交易日期"), QStringLiteral("交易金額"), QStringLiteral("6元手續費筆數"),
                  QStringLiteral("15元手續費筆數"), QStringLiteral("實際入帳金額")},
                 {116, 116, 116, 116, 116});
    // The paid list's money labels continue the post office list's control array.
    for (int i = 0; i < 2; ++i)
        lblPayMoney[i] = ui::label(this, ui::indexedName(QStringLiteral("lblPayMoney"), i + 2), {});
    // The report is read on the screen; the button stands on the panel without an action.
    cmdPayPrint = ui::button(this, QStringLiteral("cmdPayPrint"), QStringLiteral("列印"));

    auto* money = new QGridLayout;
    money->addWidget(ui::label(this, {}, QStringLiteral("實際存入帳戶金額（已扣除手續費）：")), 0, 0);
    // The indexes run the other way round from the file panel: here [1] is the credited total and
    // [0] the fees, whereas there [0] is the net amount and [1] the fees.
    money->addWidget(lblPayMoney[1], 0, 1);
    money->addWidget(ui::label(this, {}, QStringLiteral("手續費：")), 1, 0);
    money->addWidget(lblPayMoney[0], 1, 1);
    money->addWidget(cmdPayPrint, 0, 2, 2, 1);
    money->setColumnStretch(1, 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblSub25);
    v->addWidget(lvCancelReport, 1);
    v->addLayout(money);
}

// The report is read into a local before the list is cleared, so a failed query leaves the
// previous report and its totals on the screen together.
void PayReportPanel::showReport() {
    CancelReport report;
    if (!ui::guarded([&] { report = cancelReport(core::DBConn()); }, ui::ErrorTitle))
        return;
    lvCancelReport->clear();
    QList<QTreeWidgetItem*> items;
    for (const CancelReportRow& r : report.rows)
        items.append(new QTreeWidgetItem(QStringList{r.date, r.amount, r.count6, r.count15, r.credited}));
    // The tree takes ownership of the items here, and adding them in one call spares it an update
    // per row.
    lvCancelReport->addTopLevelItems(items);
    lblPayMoney[1]->setText(formatMoney(report.creditedTotal));
    lblPayMoney[0]->setText(formatMoney(report.feeTotal));
}

// ---- the group ----

PaymentGroup::PaymentGroup(QWidget* panelParent, std::function<void(QWidget*)> bringToFront)
    : bringToFront_(std::move(bringToFront)) {
    // The panels have to exist before the lines below copy their pointers into the shared arrays.
    entry = new PayEntryPanel(panelParent);
    file = new PayFilePanel(panelParent);
    report = new PayReportPanel(panelParent);
    // Deleting the entry panel deletes the group too, so a group on the stack would be destroyed
    // twice.
    setParent(entry);
    // The order is the imgPay index: 0 entry, 1 file, 2 report. The switch in imgPayClick relies
    // on the same order.
    picPay = {entry, file, report};
    // Position matches the control number: [0] and [1] come from the file panel, [2] is the
    // report's fee total and [3] its credited total.
    lblPayMoney = {file->lblPayMoney[0], file->lblPayMoney[1], report->lblPayMoney[0], report->lblPayMoney[1]};
}

// An index outside 0 to 2 is ignored, which keeps the access to picPay within its three elements.
void PaymentGroup::imgPayClick(int index) {
    if (index < 0 || index > 2)
        return;
    if (bringToFront_)
        bringToFront_(picPay[index]);
    else
        picPay[index]->raise();
    // The panel is filled after it has been brought forward, so an error message from the query
    // appears over the panel it concerns.
    switch (index) {
    case 0: entry->fillPaidList(); break;
    case 1: file->reset(); break;
    case 2: report->showReport(); break;
    }
}

PaymentGroup* installPaymentGroup(core::PanelHost& host) {
    // The callback keeps a reference to host, so host must outlive any use of the group's
    // imgPayClick.
    auto* group = new PaymentGroup(nullptr, [&host](QWidget* panel) { host.bringToFront(panel->objectName()); });
    host.installPanel(core::panels::PayEntry, group->entry, [group] { group->entry->fillPaidList(); });
    host.installPanel(core::panels::PayFile, group->file, [group] { group->file->reset(); });
    host.installPanel(core::panels::PayReport, group->report, [group] { group->report->showReport(); });
    // The lambdas hold a plain pointer to the group, which lives only as long as its entry panel;
    // they must not be called after that panel is gone.
    host.setImageClick(QStringLiteral("imgPay"), [group](int index) { group->imgPayClick(index); });
    return group;
}

}  // namespace payments
