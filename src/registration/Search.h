#pragma once
// Finding an unpaid individual bill again to change or delete it: the rules (search, the
// state of a bill, the delete with its archive copy) and the search panel that wires them.

#include "platform/ui/TableModel.h"
#include <QAbstractTableModel>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace db {
class Connection;
}

namespace registration {

struct PersonFixBill;

// One unpaid in-school bill as the search list shows it.
struct FixRow {
    QString cancelcode;
    QString idno;
    QString name;
    QString summoney;  // as the saved query gives it
};

// The rules behind the search panel; plain statements on the connection they are given, no widgets.
namespace billsearch {

// The unpaid in-school bills, in the order the saved query gives. An exactly empty text gives
// all; otherwise the ID number (kind "身分證號") or the name (any other kind) must match the
// text, untrimmed, under LIKE.
QVector<FixRow> find(db::Connection& conn, const QString& kind, const QString& text);

// The bill's name and printed mark, read again from 報檢資料; nothing when it is gone.
struct BillState {
    QString name;
    bool printed = false;  // the first row's print is "1"
};
std::optional<BillState> readBill(db::Connection& conn, const QString& cancelcode);

// True when no row of the bill still has print "0" (its slip may have been printed).
bool countsAsPrinted(db::Connection& conn, const QString& cancelcode);

// True when any row of the bill carries a payment mark (SchoolCancelMoney not 0).
bool isPaid(db::Connection& conn, const QString& cancelcode);

enum class DeleteResult { Deleted, Paid, Gone };
// Copies the bill's rows to the archive and deletes them, as one transaction. The payment
// mark is read again inside it: a paid bill is neither archived nor deleted, and a bill that
// has no row any more (deleted since the list was filled) gives Gone. Raises db::DbError when
// a statement fails; nothing is then changed.
DeleteResult deleteBill(db::Connection& conn, const QString& cancelcode);

}  // namespace billsearch

// The texts the panel shows.
QString fixCountText(int n);                            // "共找到" n "筆帳單資料"
QString paidBillRefusedText();                          // a paid bill is never changed or deleted
QString missingFixBillText(const QString& cancelcode);  // the bill of a list row is gone

// lvFixSearch's rows: the bills the search rule returned, in its order, as 銷帳編號, 身分證號,
// 姓名, 應繳金額. The panel reads a row's bill from here, never from the view's text.
class FixListModel : public ui::HeaderedTableModel {
    Q_OBJECT
public:
    explicit FixListModel(QObject* parent = nullptr);

    void setRows(QVector<FixRow> rows);
    const QVector<FixRow>& rows() const { return rows_; }
    const FixRow& row(int i) const { return rows_.at(i); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QStringList headers();

private:
    QVector<FixRow> rows_;
};

// picPerson(1): lists the unpaid individual bills; a double-click edits one in frmPersonFix,
// "刪除繳費單" deletes the selected one after two questions.
class SearchPanel : public QWidget {
    Q_OBJECT
public:
    explicit SearchPanel(QWidget* parent = nullptr);

    QComboBox* cmbFixFind = nullptr;
    QLineEdit* txtFixSearch = nullptr;
    QPushButton* cmdFixSearch = nullptr;
    QTreeView* lvFixSearch = nullptr;  // over fixList()
    QLabel* lblFixSearch = nullptr;
    QPushButton* cmdFixPersonDel = nullptr;

    // What opening the panel does: empty the condition, kind "身分證號", search, focus.
    void open();

    void cmdFixSearch_Click();
    void lvFixSearch_DblClick();
    void cmdFixPersonDel_Click();

    // The rows of lvFixSearch.
    FixListModel* fixList() const { return list_; }

    // Shows the bill edit dialog modally for the bill (frmPersonFix).
    std::function<void(const PersonFixBill& bill, QWidget* parent)> editBill;

private:
    // The row the operator chose (the first when none is current); nothing when the list is empty.
    std::optional<FixRow> selectedRow() const;

    FixListModel* list_ = nullptr;
};

}  // namespace registration
