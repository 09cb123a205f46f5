/*
 * Lists unpaid bills, and edits or deletes the one chosen. A search fills FixListModel, the view
 * displays it, and both actions take their row from the model through selectedRow. The list may be
 * older than the table, so each action checks the bill again in the database before changing it.
 * Both then run the search again, unless the operator declined, so that the list follows the
 * table. Database work runs inside ui::guarded, and what must happen afterwards stands behind that
 * call.
 */
#include "registration/Search.h"

#include "core/mainwindow/PanelHost.h"
#include "core/modComm.h"
#include "platform/Error.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Widgets.h"
#include "registration/frmPersonFix.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace registration {

FixListModel::FixListModel(QObject* parent) : ui::HeaderedTableModel(headers(), parent) {}

QStringList FixListModel::headers() {
    return {QStringLiteral("銷帳編號"), QStringLiteral("身分證號"), QStringLiteral("姓名"), QStringLiteral("應繳金額")};
}

// The reset pair tells attached views that all old indexes are void, so the view has no current
// row until one is set again.
void FixListModel::setRows(QVector<FixRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// The rows form a flat table: a valid parent is a row, and a row has no children.
int FixListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

// Roles other than display get an empty value. The row check covers an index kept from a longer
// list: row 5 with 3 rows left gives an empty value instead of reading past the vector.
QVariant FixListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size())
        return {};
    const FixRow& r = rows_.at(index.row());
    switch (index.column()) {
    case 0: return r.cancelcode;
    case 1: return r.idno;
    case 2: return r.name;
    case 3: return r.summoney;
    default: return {};
    }
}

// editBill gets its default here, the modal dialog, and stays a public member, so a caller can put
// another function in its place.
SearchPanel::SearchPanel(QWidget* parent)
    : QWidget(parent), editBill([](const PersonFixBill& bill, QWidget* parent) { showPersonFix(bill, parent); }) {
    setObjectName(core::panels::PersonSearch);

    auto* heading = ui::heading(this, {}, QStringLiteral("修改個報繳費單資料"));

    cmbFixFind = ui::combo(this, QStringLiteral("cmbFixFind"), 0);
    cmbFixFind->addItems({QStringLiteral("身分證號"), QStringLiteral("姓名")});
    auto* kindLabel = ui::buddyLabel(this, QStringLiteral("查詢類別："), cmbFixFind);

    txtFixSearch = new QLineEdit(this);
    txtFixSearch->setObjectName(QStringLiteral("txtFixSearch"));
    auto* textLabel = ui::buddyLabel(this, QStringLiteral("條件："), txtFixSearch);

    cmdFixSearch = ui::button(this, QStringLiteral("cmdFixSearch"), QStringLiteral("尋找"));

    auto* hint = ui::label(this, {}, QStringLiteral("( 條件式中可用萬用字元 % 符號 )"));
    auto* unpaidOnly = ui::label(this, {}, QStringLiteral("僅列出未繳款之繳費單"));

    // Whole rows, in the order the search gives (no sort by the operator), of one height.
    list_ = new FixListModel(this);
    lvFixSearch = ui::listView(this, QStringLiteral("lvFixSearch"), list_);
    // The four columns share the list's width.
    lvFixSearch->header()->setSectionResizeMode(QHeaderView::Stretch);

    lblFixSearch = ui::label(this, QStringLiteral("lblFixSearch"), QStringLiteral("共找到 0 筆報檢資料"));

    cmdFixPersonDel = ui::button(this, QStringLiteral("cmdFixPersonDel"), QStringLiteral("刪除繳費單"));

    auto* listNote = ui::label(this, {}, QStringLiteral("清單中僅列出尚未繳款之帳單資料"));
    auto* editNote = ui::label(this, {}, QStringLiteral("在欲修改的資料上按兩下滑鼠左鍵即可進入修改畫面"));

    auto* grid = new QGridLayout;
    grid->addWidget(kindLabel, 0, 0);
    grid->addWidget(cmbFixFind, 0, 1);
    grid->addWidget(textLabel, 0, 2);
    grid->addWidget(txtFixSearch, 0, 3);
    grid->addWidget(cmdFixSearch, 0, 4);
    grid->addWidget(hint, 1, 0, 1, 4);
    grid->addWidget(unpaidOnly, 1, 4);
    // Spare width goes to the condition box in column 3.
    grid->setColumnStretch(3, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblFixSearch);
    bottom->addStretch(1);
    bottom->addWidget(cmdFixPersonDel);

    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(grid);
    v->addWidget(listNote);
    v->addWidget(lvFixSearch, 1);
    v->addWidget(editNote);
    v->addLayout(bottom);

    // The kind is picked with the mouse; typing goes on in the condition.
    connect(cmbFixFind, &QComboBox::activated, this, [this] { txtFixSearch->setFocus(); });
    connect(cmdFixSearch, &QPushButton::clicked, this, &SearchPanel::cmdFixSearch_Click);
    // The signal's index is dropped: the handler asks selectedRow, as the delete button does, so
    // both act on the view's current row.
    connect(lvFixSearch, &QAbstractItemView::doubleClicked, this, [this] { lvFixSearch_DblClick(); });
    connect(cmdFixPersonDel, &QPushButton::clicked, this, &SearchPanel::cmdFixPersonDel_Click);
    // Enter in the condition searches.
    ui::enterPresses(txtFixSearch, cmdFixSearch);
}

// The fields are reset before the search because cmdFixSearch_Click reads them. Setting the kind
// from code does not emit activated, so the focus moves only at the end.
void SearchPanel::open() {
    txtFixSearch->clear();
    cmbFixFind->setCurrentIndex(0);
    cmdFixSearch_Click();
    txtFixSearch->setFocus();
}

void SearchPanel::cmdFixSearch_Click() {
    cmdFixSearch->setEnabled(false);
    // Count and rows are emptied before the query, so a query that fails leaves an empty list with
    // count 0 instead of the previous result beside a new condition.
    lblFixSearch->setText(fixCountText(0));
    list_->setRows({});
    const QString text = txtFixSearch->text();
    ui::guarded([&] {
        const QVector<FixRow> rows = billsearch::find(core::DBConn(), cmbFixFind->currentText(), text);
        // Only a typed condition brings the not-found box. With a blank one, spaces included, an
        // empty result takes the else branch and shows a count of 0, so opening the panel when
        // nothing is unpaid raises no message.
        if (!text.trimmed().isEmpty() && rows.isEmpty()) {
            ui::prompter().message(QStringLiteral("找不到您所要搜尋的資料"), QStringLiteral("搜尋結束........"),
                                   ui::Icon::Warning);
        } else {
            list_->setRows(rows);
            lblFixSearch->setText(fixCountText(list_->rowCount()));
            // The model reset left no current row, so the first one is chosen. An empty list has
            // no index (0, 0) to choose.
            if (list_->rowCount() > 0)
                lvFixSearch->setCurrentIndex(list_->index(0, 0));
        }
    });
    cmdFixSearch->setEnabled(true);
}

// Returns a copy, so a caller can keep the row while a new search replaces the model's rows. The
// empty check comes first because falling back to row 0 needs at least one row.
std::optional<FixRow> SearchPanel::selectedRow() const {
    if (list_->rowCount() == 0)
        return std::nullopt;
    const QModelIndex current = lvFixSearch->currentIndex();
    return list_->row(current.isValid() ? current.row() : 0);
}

void SearchPanel::lvFixSearch_DblClick() {
    const std::optional<FixRow> row = selectedRow();
    if (!row)
        return;
    // A return inside the lambda leaves only the lambda, so this flag carries the declined
    // question out. It is set nowhere else: after an edit, or once ui::guarded has dealt with a
    // missing bill, the code goes on to a new search.
    bool cancelled = false;
    ui::guarded([&] {
        PersonFixBill fix{row->cancelcode, row->idno, {}};
        core::Flags& fl = core::flags();
        fl.FixCancelCode = fix.cancelCode;
        fl.FixIDNo = fix.idno;
        // The name and the printed mark come from the table now, not from the list row, which may
        // be out of date.
        const std::optional<billsearch::BillState> bill = billsearch::readBill(core::DBConn(), fix.cancelCode);
        if (!bill) {
            // Deleted since the list was filled: nothing to edit.
            throw platform::Refusal(missingFixBillText(fix.cancelCode));
        }
        fix.name = bill->name;
        fl.FixName = fix.name;
        if (bill->printed &&
            !ui::prompter().ask(
                QStringLiteral("此帳單可能已列印過繳費單，任意修改金額可能會造成日後銷帳錯誤，是否真的要修改？"),
                QStringLiteral("注意........"), ui::Icon::Question)) {
            ui::prompter().message(QStringLiteral("您已取消修改動作！"));
            cancelled = true;
            return;
        }
        // An empty std::function would throw when called, hence the test.
        if (editBill)
            editBill(fix, window());
    });
    if (cancelled)
        return;
    cmdFixSearch_Click();
    txtFixSearch->setFocus();
}

// Deletes only after two confirmations. Both returns inside the lambda skip the search at its end,
// so declining keeps the list and its current row.
void SearchPanel::cmdFixPersonDel_Click() {
    const std::optional<FixRow> row = selectedRow();
    if (!row)
        return;
    const QString code = row->cancelcode;
    const QString name = row->name;
    ui::guarded([&] {
        // The printed state only chooses the wording of the first question; it does not prevent
        // the deletion.
        const QString first =
            billsearch::countsAsPrinted(core::DBConn(), code)
                ? QStringLiteral("【") + code + QStringLiteral(" ") + name +
                      QStringLiteral("】的帳單可能已列印過繳費單，冒然刪除會造成無法銷帳之嚴重後果，是否真的要刪除？")
                : QStringLiteral("是否確定要刪除【 ") + code + QStringLiteral(" ") + name +
                      QStringLiteral("】的帳單？");
        if (!ui::prompter().askDestructive(first, QStringLiteral("注意........"), ui::Icon::Question))
            return;
        if (!ui::prompter().askDestructive(QStringLiteral("帳單一經刪除即無法回復!!請問真的要刪除【") + code +
                                               QStringLiteral(" ") + name + QStringLiteral("】的帳單？"),
                                           QStringLiteral("注意......"), ui::Icon::Warning))
            return;
        // The outcome is decided at the deletion itself, since the bill may have been paid or
        // removed while the questions were open. All three results go on to the new search,
        // because a paid or missing bill also means the list is out of date.
        switch (billsearch::deleteBill(core::DBConn(), code)) {
        case billsearch::DeleteResult::Paid:
            ui::prompter().message(paidBillRefusedText(), ui::ErrorTitle, ui::Icon::Warning);
            break;
        case billsearch::DeleteResult::Gone:
            // Deleted since the list was filled: said as the edit says it.
            ui::prompter().message(missingFixBillText(code), {}, ui::Icon::Critical);
            break;
        case billsearch::DeleteResult::Deleted:
            ui::prompter().message(QStringLiteral("資料刪除!!"), QStringLiteral("完成........."));
            break;
        }
        // A declined question or a failure leaves the list as it is.
        cmdFixSearch_Click();
    });
}

}  // namespace registration
