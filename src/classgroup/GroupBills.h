#pragma once
// On-site group bills: one bill per group unit for an amount the operator types. The rules
// behind the group panel and its edit dialog, as plain statements on the connection they are
// given (no widgets).
//
// A group bill prints the group deadline (GroupPayEnd) as its PAYENDDATE while its collection
// code part, and with it barcodes 1 and 3, is built from the individual deadline PersonPayEnd.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <optional>

namespace db {
class Connection;
}

namespace classgroup {

// A unit as the unit combos show it: the 10-character unit code directly followed by the name.
QString unitItemText(const QString& unitcode, const QString& unitname);
// The unit code (first 10 characters) and the unit name (from character 11 on) of such an item.
QString unitCodeOf(const QString& itemText);
QString unitNameOf(const QString& itemText);
// The items of every unit of 團報單位清單, in code order.
QStringList unitItems(db::Connection& conn);

// One row of the group bill list, and the unit code the bill was made for.
struct GroupBillRow {
    QString cancelcode;
    QString name;
    QString adddate;
    QString money;
    QString idno;  // the unit code
};

// The group bills not yet paid by the post office file (PaidState "0"), in the table's order.
QVector<GroupBillRow> unpaidGroupBills(db::Connection& conn);
// The bill with this cancel code as the list shows it; nothing when it is gone.
std::optional<GroupBillRow> readGroupBill(db::Connection& conn, const QString& cancelcode);

// True when a bill for this unit code exists already (of any state).
bool unitHasBills(db::Connection& conn, const QString& unitcode);

// A new group bill, fully computed but not yet stored.
struct NewGroupBill {
    QString cancelcode;
    QVariantMap row;  // column name -> value, ready for 報檢資料
};
// Takes the next bill ID and its cancel code and builds every column of the bill for the unit
// item and the typed amount. Refuses with core::BillCodeError when a setting or the amount
// cannot give valid codes; nothing is written.
NewGroupBill prepareGroupBill(db::Connection& conn, const QString& unitItem, const QString& amountText);
// Stores the bill. Raises db::DbError.
void storeGroupBill(db::Connection& conn, const NewGroupBill& bill);

// The columns a rewrite of a group bill sets for a unit item and a typed amount: unit, amount,
// the current GroupPayEnd, the codes rebuilt from the current settings, and print "0".
// Refuses with core::BillCodeError a bad setting or amount.
QVariantMap rewrittenColumns(const QString& cancelcode, const QString& unitItem, const QString& amountText);

enum class GroupBillResult { Done, Gone, Paid };
// What the operator is told when the bill of a list row is gone (deleted since the list was
// filled), as the bill search reports it.
QString missingGroupBillText(const QString& cancelcode);
// Rewrites the first row of the bill in place (same ID and cancel code). The bill is read
// again first: a bill that is gone or has been marked paid by the post office file since the
// list was filled is left alone. Raises db::DbError; the bill then keeps its old values.
GroupBillResult rewriteGroupBill(db::Connection& conn, const QString& cancelcode, const QString& unitItem,
                                 const QString& amountText);
// Copies the bill's rows to the archive and deletes them, as one transaction, unless the post
// office file has marked the bill paid meanwhile. Raises db::DbError; nothing is then changed.
GroupBillResult deleteGroupBill(db::Connection& conn, const QString& cancelcode);

}  // namespace classgroup
