#pragma once
// The registration statistics per trade: the rebuild of 報檢總統計表 from the trade list and
// the four exemption-type crosstabs, and the statement the statistics dialog lists it with.

#include "platform/db/Db.h"

#include <QString>
#include <QStringList>

namespace payments {

struct StatisticsRebuild {
    qint64 trades = 0;        // rows written into 報檢總統計表 (0: no registration at all)
    bool hasSpecial = false;  // at least one trade has registrations with a special identity
};

class Statistics {
public:
    // Empties 報檢總統計表 and writes one row per trade of B3所有報檢職類級別人數統計交叉資料表,
    // with the counts that the crosstabs B4, BB4, B5 and BB5 give for it. A count that no
    // crosstab supplies keeps the column's default (0). All or nothing: a failing statement
    // raises db::DbError and leaves the table as it was.
    static StatisticsRebuild rebuild(db::Connection& conn);

    // "select * from 報檢總統計表 order by 職類代碼"
    static QString listSql();

    // The nine column headers of both lists.
    static QStringList listHeaders();
    // The columns the upper list (registrations) and the lower list (reconciled) show, in
    // column order: 職類代碼, 職類名稱, 總報檢人數 and six counts.
    static QStringList registeredColumns();
    static QStringList reconciledColumns();
};

}  // namespace payments
