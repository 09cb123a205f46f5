#pragma once
// Finding an unpaid individual bill again to change or delete it: the search, the state of a
// bill, the delete with its archive copy, and the texts that tell the operator about them.
// Plain statements on the connection they are given, no widgets.

#include <QString>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace registration {

// One unpaid in-school bill as the search list shows it.
struct FixRow {
    QString cancelcode;
    QString idno;
    QString name;
    QString summoney;  // as the saved query gives it
};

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

}  // namespace registration
