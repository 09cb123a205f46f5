#include "payments/Statistics.h"

#include "core/modcomm/Queries.h"

#include <array>

namespace payments {

namespace {

const QString TradesQuery = QStringLiteral("B3所有報檢職類級別人數統計交叉資料表");

// Each exemption-type crosstab and the prefix of the count columns it fills, in the order
// the rebuild reads them.
struct CountSource {
    const char* query;
    const char* prefix;
};
const std::array<CountSource, 4> CountSources{{
    {"B4不含特定對象報檢人數統計交叉資料表", "一般"},
    {"BB4已銷帳不含特定對象報檢人數統計交叉資料表", "已銷帳一般"},
    {"B5特定對象報檢人數統計交叉資料表", "特定對象"},
    {"BB5已銷帳特定對象報檢人數統計交叉資料表", "已銷帳特定對象"},
}};
const QString SpecialQuery = QString::fromUtf8(CountSources[2].query);

const QStringList ExemptionColumns{QStringLiteral("全測"), QStringLiteral("免學"), QStringLiteral("免術")};

}  // namespace

StatisticsRebuild Statistics::rebuild(db::Connection& conn) {
    StatisticsRebuild result;
    db::Transaction tx(conn);
    conn.execute(QStringLiteral("DELETE FROM 報檢總統計表"));
    db::Recordset trades = conn.query(QStringLiteral("select * from %1 Order By 職類代碼").arg(TradesQuery));
    for (; !trades.eof(); trades.moveNext()) {
        const QString code = trades.text(QStringLiteral("職類代碼"));
        QStringList columns{QStringLiteral("年度"), QStringLiteral("學校"), QStringLiteral("職類代碼"),
                            QStringLiteral("職類名稱"), QStringLiteral("總報檢人數")};
        db::Params values{trades.value(QStringLiteral("年度")), trades.value(QStringLiteral("學校")), code,
                          trades.value(QStringLiteral("職類名稱")), trades.value(QStringLiteral("職類總報檢人數"))};

        for (const CountSource& source : CountSources) {
            const QString name = QString::fromUtf8(source.query);
            db::Recordset counts =
                core::crosstab(conn, name, QStringLiteral("職類代碼=?"), {code}, QStringLiteral("職類代碼"));
            if (counts.eof())
                continue;  // the trade has no registration of this group: its counts stay unwritten
            for (int i = 0; i < counts.fieldCount(); ++i) {
                const QString column = counts.fieldName(i);
                if (!ExemptionColumns.contains(column))
                    continue;
                const QVariant v = counts.value(i);
                columns << QString::fromUtf8(source.prefix) + column;
                values << (v.isNull() ? QVariant(qint64(0)) : QVariant(v.toLongLong()));
            }
            if (name == SpecialQuery)
                result.hasSpecial = true;
        }
        conn.insertRow(QStringLiteral("報檢總統計表"), columns, values);
        ++result.trades;
    }
    tx.commit();
    return result;
}

QString Statistics::listSql() { return QStringLiteral("select * from 報檢總統計表 order by 職類代碼"); }

QStringList Statistics::listHeaders() {
    return {QStringLiteral("職類代碼"),     QStringLiteral("職類名稱"),     QStringLiteral("總報檢人數"),
            QStringLiteral("一般全測"),     QStringLiteral("一般免學"),     QStringLiteral("一般免術"),
            QStringLiteral("特定對象全測"), QStringLiteral("特定對象免學"), QStringLiteral("特定對象免術")};
}

QStringList Statistics::registeredColumns() { return listHeaders(); }

QStringList Statistics::reconciledColumns() {
    return {QStringLiteral("職類代碼"),           QStringLiteral("職類名稱"),
            QStringLiteral("總報檢人數"),         QStringLiteral("已銷帳一般全測"),
            QStringLiteral("已銷帳一般免學"),     QStringLiteral("已銷帳一般免術"),
            QStringLiteral("已銷帳特定對象全測"), QStringLiteral("已銷帳特定對象免學"),
            QStringLiteral("已銷帳特定對象免術")};
}

}  // namespace payments
