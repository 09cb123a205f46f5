/*
 * Reads C3郵局交易金額清單 in one pass, turning each record into a row of display strings and adding to
 * both totals as it goes, so the totals cover exactly the rows listed.
 */
#include "payments/CancelReport.h"

#include "payments/PostOfficeFile.h"
#include "platform/db/Db.h"

#include <cmath>

namespace payments {

namespace {

// A number of the query as whole dollars or a count; Null gives 0.
qint64 wholeValue(const QVariant& v) {
    if (v.isNull())
        return 0;
    // Rounds to the nearest whole number, so a stored 2999.9999 gives 3000 where a plain cast
    // would cut it to 2999.
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong();
    return readAmount(v.toString()).whole;
}

}  // namespace

CancelReport cancelReport(db::Connection& c) {
    CancelReport report;
    db::Recordset rs = c.query(QStringLiteral("select * from C3郵局交易金額清單"));
    report.rows.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 amount = wholeValue(rs.value(QStringLiteral("交易金額")));
        const qint64 count6 = wholeValue(rs.value(QStringLiteral("6元手續費筆數")));
        const qint64 count15 = wholeValue(rs.value(QStringLiteral("15元手續費筆數")));
        const qint64 credited = wholeValue(rs.value(QStringLiteral("實際入帳金額")));
        report.rows.append({rs.text(QStringLiteral("交易日期")), QString::number(amount), QString::number(count6),
                            QString::number(count15), QString::number(credited)});
        report.creditedTotal += credited;
        // The fees are worked out from the counts: 3 payments at 6 and 2 at 15 add 18 + 30 = 48.
        report.feeTotal += 6 * count6 + 15 * count15;
    }
    return report;
}

}  // namespace payments
