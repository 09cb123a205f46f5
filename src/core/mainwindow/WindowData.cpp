/*
 * Moves two settings between memory and the data file and answers two small queries, each on the
 * caller's connection and without a transaction of its own.
 */
#include "core/mainwindow/WindowData.h"

#include "core/modComm.h"
#include "platform/db/Db.h"

namespace core {

void storeBillMode(db::Connection& conn, int index) {
    const QString mode = QString::number(index);
    settings().BillMode = mode;
    conn.execute(QStringLiteral("UPDATE 系統參數 SET Billmode=?"), {mode});
}

void storePayDeadline(db::Connection& conn, int kind, const QString& deadline) {
    if (kind != 0) {
        // With no WHERE clause, the value goes into each row of the table.
        conn.execute(QStringLiteral("UPDATE 系統參數 SET Grouppaydate=?"), {deadline});
        settings().GroupPayEnd = deadline;
    } else {
        conn.execute(QStringLiteral("UPDATE 系統參數 SET personpaydate=?"), {deadline});
        settings().PersonPayEnd = deadline;
    }
}

bool rosterIsEmpty(db::Connection& conn) {
    // The query selects a constant, so a null result can only mean that no row came back.
    return conn.scalar(QStringLiteral("SELECT 1 FROM 學籍資料 LIMIT 1")).isNull();
}

QVector<SpecialIdentity> specialIdentities(db::Connection& conn) {
    QVector<SpecialIdentity> rows;
    for (const db::Row& r : conn.query(QStringLiteral("SELECT WEAKID, 特定對象 FROM 特定對象身份別")))
        rows.push_back({r.text(QStringLiteral("WEAKID")), r.text(QStringLiteral("特定對象"))});
    return rows;
}

}  // namespace core
