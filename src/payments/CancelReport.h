#pragma once
// The reconciliation report: the amounts the post office credited per transaction date, with
// the number of payments at each fee.

#include <QString>
#include <QVector>

namespace db {
class Connection;
}

namespace payments {

struct CancelReportRow {
    QString date;      // 郵局交易日期
    QString amount;    // 交易金額
    QString count6;    // 6元手續費筆數
    QString count15;   // 15元手續費筆數
    QString credited;  // 實際入帳金額
};

struct CancelReport {
    QVector<CancelReportRow> rows;
    qint64 creditedTotal = 0;  // the sum of 實際入帳金額
    qint64 feeTotal = 0;       // 6 and 15 dollars per counted payment
};

// Reads C3郵局交易金額清單. A Null count or amount shows as "0" and adds nothing; a Null date
// shows empty.
CancelReport cancelReport(db::Connection& c);

}  // namespace payments
