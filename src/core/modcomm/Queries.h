#pragma once
// The saved queries that SQLite cannot hold as views: the crosstabs, read by their names.

#include "core/modComm.h"
#include "platform/db/Db.h"

#include <QStringList>

namespace core {

// True for "B3所有報檢職類級別人數統計交叉資料表", "B4不含特定對象報檢人數統計交叉資料表",
// "BB4已銷帳不含特定對象報檢人數統計交叉資料表", "B5特定對象報檢人數統計交叉資料表" and
// "BB5已銷帳特定對象報檢人數統計交叉資料表".
bool isCrosstab(const QString& name);
QStringList crosstabNames();

// The rows of a named crosstab. whereSql (without "where") and orderBy (without "order by")
// act on the result's columns, as a SELECT on the saved query would; values go in params.
// The count columns are those that occur over the whole query, whatever the condition:
// e.g. crosstab(conn, "B4不含特定對象報檢人數統計交叉資料表", "職類代碼=?", {code}, "職類代碼").
// B3 has the columns 年度, 學校, 職類代碼, 職類名稱, 職類總報檢人數; B4, BB4, B5, BB5 the
// column 職類代碼 and one of 全測, 免學, 免術 for each exemption type that occurs.
db::Recordset crosstab(db::Connection& conn, const QString& name, const QString& whereSql = {},
                       const db::Params& params = {}, const QString& orderBy = {});

// The class crosstab of the sign-off work table: the unpaid trade bills of one class (class
// empty: the whole grade) from 各班級報檢資料, one row per YR, STP, EXAMKIND, 學校, 部別, 科,
// 年, 班, 學號, 姓名, SUMMONEY, SchoolCancelMoney (in this order, rows sorted by them), then
// one column per trade code (PRF) that occurs, ascending, each cell the largest 報檢職類.
db::Recordset classCrosstab(db::Connection& conn, const QString& department, const QString& subject,
                            const QString& grade, const QString& cls);

}  // namespace core
