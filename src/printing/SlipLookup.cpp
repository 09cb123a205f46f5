/*
 * Turns a search kind and a pattern into one SELECT on 所有帳單群組 and returns its rows as plain
 * values. The kind only picks one of four fixed column names, while the pattern and the bill kind
 * are bound as parameters, so typed text never becomes part of the SQL. Both forms of the
 * statement share one select list, whose order must match the fields of SlipRow, because the
 * result is read by position.
 */
#include "printing/SlipLookup.h"

#include "platform/db/Db.h"

#include <stdexcept>

namespace printing {

QStringList slipSearchKinds() {
    return {QStringLiteral("報檢日期"), QStringLiteral("身分證號"), QStringLiteral("姓名"), QStringLiteral("銷帳編號")};
}

namespace {

// The column that a search kind matches; empty for a text that is no kind.
QString columnOfKind(const QString& kind) {
    if (kind == QStringLiteral("報檢日期"))
        return QStringLiteral("adddate");
    if (kind == QStringLiteral("身分證號"))
        return QStringLiteral("idno");
    if (kind == QStringLiteral("姓名"))
        return QStringLiteral("name");
    if (kind == QStringLiteral("銷帳編號"))
        return QStringLiteral("cancelcode");
    return {};
}

}  // namespace

QVector<SlipRow> findSlips(db::Connection& c, const QString& kind, const QString& pattern, const QString& billKind) {
    const QString select =
        QStringLiteral("SELECT cancelcode, IDNO, NAME, adddate FROM 所有帳單群組 WHERE enterkind = ? ");
    const QString order = QStringLiteral(" ORDER BY cancelcode DESC");
    db::Recordset rs;
    // One empty argument is enough for this branch. The kind is then not looked at, so an unknown
    // kind with an empty pattern raises nothing.
    if (kind.isEmpty() || pattern.isEmpty()) {
        rs = c.query(select + QStringLiteral("AND summoney <> 0 AND SchoolCancelMoney = 0") + order, {billKind});
    } else {
        const QString column = columnOfKind(kind);
        if (column.isEmpty())
            throw std::invalid_argument("unknown search kind: " + kind.toStdString());
        rs = c.query(select + QStringLiteral("AND SchoolCancelMoney = 0 AND ") + column + QStringLiteral(" LIKE ?") +
                         order,
                     {billKind, pattern});
    }
    QVector<SlipRow> out;
    out.reserve(rs.rowCount());
    for (; !rs.eof(); rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3)});
    return out;
}

}  // namespace printing
