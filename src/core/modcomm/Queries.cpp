/*
 * Answers the named crosstabs of registration counts and the crosstab of one class. The B3 table
 * is selected directly by its name, while the other four share one pivot over B0報檢人數統計明細 and
 * differ only in their condition. classCrosstab pivots 各班級報檢資料 with a fixed set of key columns.
 * The callers' filters and sort orders become part of the SQL, with the filter values bound as
 * parameters.
 */
#include "core/modcomm/Queries.h"

#include "platform/db/Pivot.h"

namespace core {

namespace {

const QString kB3 = QStringLiteral("B3所有報檢職類級別人數統計交叉資料表");

struct CountCrosstab {
    QString name;
    QString condition;  // which registrations of B0報檢人數統計明細 it counts
};

// One list serves crosstabNames, isCrosstab and crosstab, so an entry added here is known to all
// three. The conditions split on 特定對象, and the BB entries also require 已銷帳 = 1.
const QVector<CountCrosstab>& countCrosstabs() {
    static const QVector<CountCrosstab> list{
        {QStringLiteral("B4不含特定對象報檢人數統計交叉資料表"), QStringLiteral("特定對象 = 0")},
        {QStringLiteral("BB4已銷帳不含特定對象報檢人數統計交叉資料表"), QStringLiteral("特定對象 = 0 AND 已銷帳 = 1")},
        {QStringLiteral("B5特定對象報檢人數統計交叉資料表"), QStringLiteral("特定對象 = 1")},
        {QStringLiteral("BB5已銷帳特定對象報檢人數統計交叉資料表"), QStringLiteral("特定對象 = 1 AND 已銷帳 = 1")},
    };
    return list;
}

}  // namespace

QStringList crosstabNames() {
    QStringList out{kB3};
    for (const CountCrosstab& c : countCrosstabs())
        out << c.name;
    return out;
}

// Ignores case just as crosstab does, so a name accepted here is also found there.
bool isCrosstab(const QString& name) { return crosstabNames().contains(name, Qt::CaseInsensitive); }

db::Recordset crosstab(db::Connection& conn, const QString& name, const QString& whereSql, const db::Params& params,
                       const QString& orderBy) {
    // The brackets keep an OR in the caller's condition from escaping the fixed condition before
    // it. The B3 statement starts with WHERE 1 so that this AND part can follow directly.
    const QString where = whereSql.trimmed().isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(whereSql);
    const QString order = orderBy.trimmed().isEmpty() ? QString() : QStringLiteral(" ORDER BY %1").arg(orderBy);
    if (name.compare(kB3, Qt::CaseInsensitive) == 0)
        return conn.query(QStringLiteral("SELECT * FROM %1 WHERE 1%2%3").arg(db::quoteName(kB3), where, order), params);
    for (const CountCrosstab& c : countCrosstabs()) {
        if (name.compare(c.name, Qt::CaseInsensitive) != 0)
            continue;
        db::PivotSpec pivotDef;
        pivotDef.sql =
            QStringLiteral("SELECT 職類代碼, 免試名稱, cancelcode FROM B0報檢人數統計明細 WHERE %1%2 ORDER BY %3")
                .arg(c.condition, where, orderBy.trimmed().isEmpty() ? QStringLiteral("職類代碼") : orderBy);
        pivotDef.params = params;
        // The one key column is 職類代碼; 免試名稱 supplies the column headings, and the cancelcode values
        // are counted.
        pivotDef.keyColumns = 1;
        pivotDef.aggregate = db::PivotAggregate::Count;
        // The count columns are those of the whole query, whatever the caller's condition.
        pivotDef.columnsSql =
            QStringLiteral("SELECT DISTINCT 免試名稱 FROM B0報檢人數統計明細 WHERE %1").arg(c.condition);
        return db::pivot(conn, pivotDef);
    }
    throw db::DbError(QStringLiteral("no crosstab named %1").arg(name));
}

db::Recordset classCrosstab(db::Connection& conn, const QString& department, const QString& subject,
                            const QString& grade, const QString& cls) {
    // These are the key columns of the pivot. Their number must match keyColumns below, and PRF
    // and 報檢職類 must follow them in the select.
    static const QStringList headings{
        QStringLiteral("YR"),   QStringLiteral("STP"),      QStringLiteral("EXAMKIND"),
        QStringLiteral("學校"), QStringLiteral("部別"),     QStringLiteral("科"),
        QStringLiteral("年"),   QStringLiteral("班"),       QStringLiteral("學號"),
        QStringLiteral("姓名"), QStringLiteral("SUMMONEY"), QStringLiteral("SchoolCancelMoney")};
    QStringList select;
    for (const QString& h : headings)
        select << QStringLiteral("%1 AS %1").arg(h);  // the result names the columns as written here
    db::PivotSpec pivotDef;
    // PRF supplies the column headings, so rows without one are left out. Sorting by all key
    // columns puts the rows of one student together.
    pivotDef.sql =
        QStringLiteral(
            "SELECT %1, PRF, 報檢職類 FROM 各班級報檢資料 "
            "WHERE 部別 = ? AND 科 = ? AND 年 = ?%2 AND PRF IS NOT NULL AND SchoolCancelMoney = 0 "
            "ORDER BY %3")
            .arg(select.join(QStringLiteral(", ")), cls.isEmpty() ? QString() : QStringLiteral(" AND 班 = ?"),
                 headings.join(QStringLiteral(", ")));
    // The values follow the order of the question marks. An empty cls drops both the 班 condition
    // and its value, so the result covers all classes of the grade.
    pivotDef.params = {department, subject, grade};
    if (!cls.isEmpty())
        pivotDef.params << cls;
    pivotDef.keyColumns = 12;
    pivotDef.aggregate = db::PivotAggregate::Max;
    return db::pivot(conn, pivotDef);
}

}  // namespace core
