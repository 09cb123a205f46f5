#include "platform/db/FailureText.h"

#include <sqlite3.h>

namespace db {

std::optional<QString> knownCause(const DbError& e) {
    switch (e.code()) {
    case SQLITE_FULL: return QStringLiteral("資料庫檔案所在的磁碟已滿，無法寫入資料");
    case SQLITE_READONLY: return QStringLiteral("資料庫檔案或其所在的資料夾為唯讀，無法寫入資料");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("資料庫檔案正由其他程式使用中，無法寫入資料");
    case SQLITE_IOERR: return QStringLiteral("讀寫資料庫檔案時發生磁碟錯誤");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return QStringLiteral("資料庫檔案已損毀");
    case SQLITE_CANTOPEN: return QStringLiteral("無法建立資料庫的暫存檔案，資料庫所在的資料夾可能無法寫入");
    default: break;
    }
    // The engine undid a batch by itself, so the batch's savepoint is gone.
    const QString m = e.message();
    if (m.contains(QLatin1String("no such savepoint")) || m.contains(QLatin1String("no transaction is active")))
        return QStringLiteral("資料庫已自行取消這批寫入");
    return std::nullopt;
}

QString failureCause(const DbError& e) {
    // What a trigger or a check raises is shown as it is, after our words.
    return knownCause(e).value_or(QStringLiteral("資料庫發生錯誤（%1）").arg(e.message()));
}

}  // namespace db
