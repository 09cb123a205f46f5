#include "core/mainwindow/WindowData.h"

#include "core/modComm.h"
#include "platform/db/Db.h"

namespace core {

void storeBillMode(int index) {
    const QString mode = QString::number(index);
    settings().BillMode = mode;
    DBConn().execute(QStringLiteral("UPDATE 系統參數 SET Billmode=?"), {mode});
}

void storePayDeadline(int kind, const QString& deadline) {
    if (kind != 0) {
        DBConn().execute(QStringLiteral("UPDATE 系統參數 SET Grouppaydate=?"), {deadline});
        settings().GroupPayEnd = deadline;
    } else {
        DBConn().execute(QStringLiteral("UPDATE 系統參數 SET personpaydate=?"), {deadline});
        settings().PersonPayEnd = deadline;
    }
}

bool rosterIsEmpty() { return DBConn().scalar(QStringLiteral("SELECT 1 FROM 學籍資料 LIMIT 1")).isNull(); }

}  // namespace core
