// A failed write said in our words: the cause by the engine's result code, the engine's own
// text only for what nobody could foresee, and only after a sentence of ours.
#include "platform/db/FailureText.h"
#include "platform/ui/Guard.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The error a statement raises on a data file set up by `setup`.
db::DbError failureOf(const QString& setup, const QString& statement) {
    QTemporaryDir dir;
    db::Connection c;
    c.create(dir.filePath(QStringLiteral("a.mdb")));
    c.executeScript(QStringLiteral("CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('x');"));
    c.executeScript(setup);
    try {
        c.executeScript(statement);
    } catch (const db::DbError& e) {
        return e;
    }
    ADD_FAILURE() << "no failure";
    return db::DbError(QString());
}

TEST(FailureText, TheEnginesFailuresAreSaidInOurWords) {
    const struct {
        const char* name;
        db::DbError error;
        const char* cause;
    } cases[] = {
        {"a full disk",
         failureOf(QStringLiteral("PRAGMA max_page_count=2;"),
                   QStringLiteral("INSERT INTO t SELECT hex(randomblob(3000)) FROM t, t AS b, t AS c;")),
         "資料庫檔案所在的磁碟已滿，無法寫入資料"},
        {"a read-only file",
         db::DbError(QStringLiteral("attempt to write a readonly database"), SQLITE_READONLY, SQLITE_READONLY),
         "資料庫檔案或其所在的資料夾為唯讀，無法寫入資料"},
        {"a locked file", db::DbError(QStringLiteral("database is locked"), SQLITE_BUSY, SQLITE_BUSY),
         "資料庫檔案正由其他程式使用中，無法寫入資料"},
        {"a disk error", db::DbError(QStringLiteral("disk I/O error"), SQLITE_IOERR, SQLITE_IOERR_WRITE),
         "讀寫資料庫檔案時發生磁碟錯誤"},
        {"a damaged file",
         db::DbError(QStringLiteral("database disk image is malformed"), SQLITE_CORRUPT, SQLITE_CORRUPT),
         "資料庫檔案已損毀"},
        {"a batch the engine undid", db::DbError(QStringLiteral("no such savepoint: sp1"), SQLITE_ERROR, SQLITE_ERROR),
         "資料庫已自行取消這批寫入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db::failureCause(c.error), QString::fromUtf8(c.cause));
        EXPECT_EQ(ui::failureText(c.error, QStringLiteral("資料未能存檔！")),
                  QStringLiteral("資料未能存檔！\n") + QString::fromUtf8(c.cause));
    }
    // What a trigger raises keeps its words.
    const db::DbError refused =
        failureOf(QStringLiteral("CREATE TRIGGER no BEFORE UPDATE ON t BEGIN SELECT RAISE(ABORT, '不可修改'); END;"),
                  QStringLiteral("UPDATE t SET v = 'y';"));
    EXPECT_FALSE(db::knownCause(refused));
    EXPECT_EQ(db::failureCause(refused), QStringLiteral("資料庫發生錯誤（不可修改）"));
    EXPECT_EQ(ui::failureText(refused, QStringLiteral("資料未能存檔！")), QStringLiteral("資料未能存檔！\n不可修改"));
}

}  // namespace
