/*
 * Runs the statements behind changing or deleting an unpaid bill. The rows that find returns can
 * go stale, so readBill, countsAsPrinted and isPaid ask 報檢資料 again by cancel code, where one bill
 * may have several rows. deleteBill joins the payment check to the archive-and-delete step and
 * turns the outcome into a DeleteResult.
 */
#include "registration/BillSearch.h"

#include "core/modcomm/Shared.h"
#include "platform/db/Db.h"

namespace registration {

namespace billsearch {

QVector<FixRow> find(db::Connection& conn, const QString& kind, const QString& text) {
    const QString select = QStringLiteral("SELECT cancelcode, IDNO, NAME, summoney FROM C1未繳款帳單群組");
    db::Recordset rs;
    if (text.isEmpty()) {
        rs = conn.query(select);
    } else {
        const QString column = kind == QStringLiteral("身分證號") ? QStringLiteral("IDNO") : QStringLiteral("NAME");
        rs = conn.query(select + QStringLiteral(" WHERE ") + column + QStringLiteral(" LIKE ?"), {text});
    }
    QVector<FixRow> out;
    out.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
    return out;
}

std::optional<BillState> readBill(db::Connection& conn, const QString& cancelcode) {
    db::Recordset rs =
        conn.query(QStringLiteral("SELECT name, print FROM 報檢資料 WHERE cancelcode = ?"), {cancelcode});
    if (rs.eof())
        return std::nullopt;
    return BillState{rs.text(0), rs.text(1) == QStringLiteral("1")};
}

// A cancel code without rows also counts as printed, since the count is then 0. So does a row
// whose print is Null, which the comparison with '0' does not match.
bool countsAsPrinted(db::Connection& conn, const QString& cancelcode) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM 報檢資料 WHERE cancelcode = ? AND print = '0'"),
                       {cancelcode})
               .toLongLong() == 0;
}

bool isPaid(db::Connection& conn, const QString& cancelcode) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM 報檢資料 WHERE cancelcode = ? AND SchoolCancelMoney <> 0"),
                       {cancelcode})
               .toLongLong() > 0;
}

DeleteResult deleteBill(db::Connection& conn, const QString& cancelcode) {
    // The list on screen may be older than a payment entered since: look again now.
    const std::optional<int> n =
        core::archiveAndDeleteBill(cancelcode, conn, [&] { return !isPaid(conn, cancelcode); });
    // No value means that the check refused, while 0 means that no row was left: isPaid is false
    // for a vanished bill, so that bill passes the check and ends as Gone.
    if (!n)
        return DeleteResult::Paid;
    return *n > 0 ? DeleteResult::Deleted : DeleteResult::Gone;
}

}  // namespace billsearch

QString fixCountText(int n) { return QStringLiteral("共找到") + QString::number(n) + QStringLiteral("筆帳單資料"); }

QString paidBillRefusedText() { return QStringLiteral("此帳單已完成繳費，不可修改或刪除！"); }

QString missingFixBillText(const QString& cancelcode) {
    return QStringLiteral("找不到銷帳編號【") + cancelcode + QStringLiteral("】的帳單資料");
}

}  // namespace registration
