/*
 * Reads and changes the table of group units and hands out their codes. A new code is derived from
 * the highest one stored, so adding a unit is a read, a check and an insert on the same
 * connection, in that order.
 */
#include "classgroup/GroupUnits.h"

#include "core/modComm.h"
#include "platform/Error.h"
#include "platform/db/Db.h"
#include "platform/text/Text.h"

namespace classgroup {

QVector<GroupUnit> groupUnits(db::Connection& conn) {
    db::Recordset rs = conn.query(QStringLiteral("SELECT * FROM 團報單位清單 ORDER BY unitcode"));
    QVector<GroupUnit> out;
    out.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(QStringLiteral("unitcode")).trimmed(), rs.text(QStringLiteral("unitname")).trimmed()});
    return out;
}

QString unitCodeAfter(const QString& highestCode) {
    // Only the last 8 characters count: the digit right after "G" plays no part.
    const qint64 n = text::leadingNumber(highestCode.trimmed().right(8));
    // G000000041 gives 41, then 42 padded to nine digits: G000000042. G099999999 still grows to
    // G100000000, whose last eight digits are zeros, so the next result is G000000001.
    return QStringLiteral("G%1").arg(n + 1, 9, 10, QLatin1Char('0'));
}

QString nextUnitCode(db::Connection& conn) {
    // max() compares text, which agrees with number order because the codes have a fixed width. On
    // an empty table it yields null, passed on as an empty code.
    const QVariant highest = conn.scalar(QStringLiteral("SELECT max(unitcode) FROM 團報單位清單"));
    return unitCodeAfter(highest.isNull() ? QString() : highest.toString());
}

QString addGroupUnit(db::Connection& conn, const QString& name) {
    const QString code = nextUnitCode(conn);
    // After G100000000 the count starts again at G000000001, which may still be in use.
    if (conn.scalar(QStringLiteral("SELECT count(*) FROM 團報單位清單 WHERE unitcode = ?"), {code}).toLongLong() > 0)
        throw platform::Refusal(QStringLiteral("團報單位代碼「%1」已被使用，無法新增團報單位！").arg(code));
    conn.execute(QStringLiteral("INSERT INTO 團報單位清單 (unitcode, unitname) VALUES (?, ?)"), {code, name.trimmed()});
    return code;
}

int renameGroupUnit(db::Connection& conn, const QString& unitcode, const QString& name) {
    return conn.execute(QStringLiteral("UPDATE 團報單位清單 SET unitname = ? WHERE unitcode = ?"),
                        {name.trimmed(), unitcode});
}

void deleteGroupUnit(db::Connection& conn, const QString& unitcode) {
    conn.execute(QStringLiteral("DELETE FROM 團報單位清單 WHERE unitcode = ?"), {unitcode});
}

}  // namespace classgroup
