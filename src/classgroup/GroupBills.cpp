/*
 * Lists, creates, rewrites and deletes the bills of group units. A new bill takes two calls:
 * prepareGroupBill computes the row and storeGroupBill writes it. New and rewritten bills get
 * their codes from the same helper and their unit from the same combo text, so both follow one set
 * of rules. Rewriting and deleting look at the stored payment state again before they change
 * anything.
 */
#include "classgroup/GroupBills.h"

#include "core/modComm.h"
#include "core/modcomm/PayCodes.h"
#include "core/modcomm/Shared.h"
#include "platform/db/Db.h"
#include "platform/text/Text.h"

namespace classgroup {

namespace {

// The item text has no separator, so this width alone marks where the code ends. A unit code must
// be exactly this long for code and name to come apart again.
constexpr int kUnitCodeLength = 10;

// The payment codes of a group bill: the deadline for the codes is PersonPayEnd, the stored
// PAYENDDATE is GroupPayEnd (SetPayCodes does the latter for kind "G").
core::PayCodes groupPayCodes(const QString& cancelcode, const QString& amountText) {
    return core::SetPayCodes(cancelcode, amountText, core::settings().PersonPayEnd.trimmed(), QStringLiteral("G"));
}

}  // namespace

QString unitItemText(const QString& unitcode, const QString& unitname) { return unitcode + unitname; }

QString unitCodeOf(const QString& itemText) { return itemText.left(kUnitCodeLength); }

// An item of 10 characters or fewer gives an empty name, while unitCodeOf returns all of it.
QString unitNameOf(const QString& itemText) { return itemText.mid(kUnitCodeLength); }

QStringList unitItems(db::Connection& conn) {
    db::Recordset rs = conn.query(QStringLiteral("SELECT * FROM 團報單位清單 ORDER BY unitcode"));
    QStringList items;
    for (; !rs.eof(); rs.moveNext())
        items << unitItemText(rs.text(QStringLiteral("unitcode")), rs.text(QStringLiteral("unitname")));
    return items;
}

namespace {

// Columns are read by name, so the column order behind SELECT * does not matter.
GroupBillRow rowFrom(const db::Recordset& rs) {
    return {rs.text(QStringLiteral("cancelcode")), rs.text(QStringLiteral("name")), rs.text(QStringLiteral("adddate")),
            rs.text(QStringLiteral("money")), rs.text(QStringLiteral("idno"))};
}

}  // namespace

// paymoney is compared as text, here and in paidByPostOffice.
QVector<GroupBillRow> unpaidGroupBills(db::Connection& conn) {
    db::Recordset rs =
        conn.query(QStringLiteral("SELECT * FROM 報檢資料 WHERE enterkind = 'G' AND paymoney = '0' ORDER BY rowid"));
    QVector<GroupBillRow> out;
    out.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext())
        out.push_back(rowFrom(rs));
    return out;
}

// A cancel code can match several rows; the one with the lowest rowid is taken, the same row that
// rewriteGroupBill changes.
std::optional<GroupBillRow> readGroupBill(db::Connection& conn, const QString& cancelcode) {
    db::Recordset rs =
        conn.query(QStringLiteral("SELECT * FROM 報檢資料 WHERE cancelcode = ? ORDER BY rowid"), {cancelcode});
    if (rs.eof())
        return std::nullopt;
    return rowFrom(rs);
}

// The bill kind is not tested: any row whose idno equals the code counts.
bool unitHasBills(db::Connection& conn, const QString& unitcode) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM 報檢資料 WHERE idno = ?"), {unitcode}).toLongLong() > 0;
}

// The cancel code comes from the new ID and the payment codes from the cancel code, so this order
// is fixed.
NewGroupBill prepareGroupBill(db::Connection& conn, const QString& unitItem, const QString& amountText) {
    NewGroupBill bill;
    const QString id = core::GetNewID(conn).trimmed();
    bill.cancelcode = core::MakeCancelCode(id);
    const core::PayCodes codes = groupPayCodes(bill.cancelcode, amountText);
    const qint64 amount = text::leadingNumber(amountText);

    QVariantMap& row = bill.row;
    row = core::SetBillHeader(QStringLiteral("G"));
    codes.writeInto(row);
    row[QStringLiteral("id")] = id;
    row[QStringLiteral("cancelcode")] = bill.cancelcode;
    row[QStringLiteral("idno")] = unitCodeOf(unitItem);
    row[QStringLiteral("name")] = unitNameOf(unitItem);
    // Both sums are the typed amount; nothing is added on top, unlike the class bill, where
    // summoney is 50 higher.
    row[QStringLiteral("MONEY")] = amount;
    row[QStringLiteral("SUMMONEY")] = amount;
    // Set after the codes are written in, so the group deadline is what the row ends up with.
    row[QStringLiteral("PAYENDDATE")] = core::settings().GroupPayEnd.trimmed();
    return bill;
}

void storeGroupBill(db::Connection& conn, const NewGroupBill& bill) { core::addBillRow(conn, bill.row); }

// Columns not named here keep their stored values, the ID and the cancel code among them. The
// codes have to be rebuilt along with the amount, since they are computed from it.
QVariantMap rewrittenColumns(const QString& cancelcode, const QString& unitItem, const QString& amountText) {
    const core::PayCodes codes = groupPayCodes(cancelcode, amountText);
    const qint64 amount = text::leadingNumber(amountText);
    QVariantMap cols;
    cols[QStringLiteral("idno")] = unitCodeOf(unitItem);
    cols[QStringLiteral("name")] = unitNameOf(unitItem);
    cols[QStringLiteral("MONEY")] = amount;
    cols[QStringLiteral("SUMMONEY")] = amount;
    cols[QStringLiteral("PAYENDDATE")] = core::settings().GroupPayEnd.trimmed();
    cols[QStringLiteral("chinamoney")] = codes.chinamoney;
    cols[QStringLiteral("ATMCHK")] = codes.ATMCHK;
    cols[QStringLiteral("POSTCHK")] = codes.POSTCHK;
    cols[QStringLiteral("familycode2")] = codes.familycode2;
    cols[QStringLiteral("familycode1")] = codes.familycode1;
    cols[QStringLiteral("familycode3")] = codes.familycode3;
    cols[QStringLiteral("print")] = QStringLiteral("0");
    return cols;
}

namespace {

// One paid row is enough when several share the cancel code. A Null paymoney does not count as
// paid.
bool paidByPostOffice(db::Connection& conn, const QString& cancelcode) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM 報檢資料 WHERE cancelcode = ? AND paymoney <> '0'"),
                       {cancelcode})
               .toLongLong() > 0;
}

}  // namespace

QString missingGroupBillText(const QString& cancelcode) {
    return QStringLiteral("找不到銷帳編號【") + cancelcode + QStringLiteral("】的帳單資料");
}

GroupBillResult rewriteGroupBill(db::Connection& conn, const QString& cancelcode, const QString& unitItem,
                                 const QString& amountText) {
    // Everything that can fail on the codes happens before the row is touched.
    const QVariantMap cols = rewrittenColumns(cancelcode, unitItem, amountText);
    // Opened before the reads, so that the checks and the update belong to one transaction. The
    // early returns leave it uncommitted, with nothing written yet.
    db::Transaction t(conn);
    const QVariant first =
        conn.scalar(QStringLiteral("SELECT rowid FROM 報檢資料 WHERE cancelcode = ? ORDER BY rowid LIMIT 1"),
                    {cancelcode});
    if (first.isNull())
        return GroupBillResult::Gone;
    // The list on screen may be older than the post office file run since.
    if (paidByPostOffice(conn, cancelcode))
        return GroupBillResult::Paid;
    // Names and values are collected in the same pass, so each question mark meets its own value.
    // The rowid goes in last, for the WHERE at the end.
    QStringList sets;
    db::Params values;
    for (auto it = cols.cbegin(); it != cols.cend(); ++it) {
        sets << db::quoteName(it.key()) + QStringLiteral(" = ?");
        values << it.value();
    }
    values << first;
    conn.execute(QStringLiteral("UPDATE 報檢資料 SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE rowid = ?"),
                 values);
    t.commit();
    return GroupBillResult::Done;
}

// The payment check is handed over as a condition. No count back means it said no, hence Paid; a
// count of 0 means no row had the code, hence Gone; 1 or more is Done.
GroupBillResult deleteGroupBill(db::Connection& conn, const QString& cancelcode) {
    const std::optional<int> n =
        core::archiveAndDeleteBill(cancelcode, conn, [&] { return !paidByPostOffice(conn, cancelcode); });
    if (!n)
        return GroupBillResult::Paid;
    return *n > 0 ? GroupBillResult::Done : GroupBillResult::Gone;
}

}  // namespace classgroup
