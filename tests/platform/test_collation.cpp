// Chinese text in the Taiwanese (stroke) order through the collation of every connection, and
// a data file that a plain sqlite3 without it still reads.
#include "platform/db/Collation.h"
#include "platform/db/Db.h"
#include "support/DataFileTest.h"

#include <QProcess>
#include <algorithm>

namespace {

TEST(ChineseCollation, SortsByStrokesNotByCodePoints) {
    struct Case {
        QStringList given;
        QStringList sorted;
    };
    const Case cases[] = {
        // 一 (1 stroke) 二 (2) 三 (3); by code point 一 三 二.
        {{QStringLiteral("三年級"), QStringLiteral("一年級"), QStringLiteral("二年級")},
         {QStringLiteral("一年級"), QStringLiteral("二年級"), QStringLiteral("三年級")}},
        // 乙 (1) 丁 (2) 丙 (5) 甲 (5); by code point 丁 丙 乙 甲.
        {{QStringLiteral("甲班"), QStringLiteral("乙班"), QStringLiteral("丙班"), QStringLiteral("丁班")},
         {QStringLiteral("乙班"), QStringLiteral("丁班"), QStringLiteral("丙班"), QStringLiteral("甲班")}},
        // 日 (4) 夜 (8) 進 (12); by code point 夜 日 進.
        {{QStringLiteral("進修部"), QStringLiteral("夜校"), QStringLiteral("日校")},
         {QStringLiteral("日校"), QStringLiteral("夜校"), QStringLiteral("進修部")}},
    };
    for (const Case& c : cases) {
        QStringList l = c.given;
        std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return db::compareChinese(a, b) < 0; });
        EXPECT_EQ(l, c.sorted) << c.given.join(',').toStdString();
    }
    EXPECT_EQ(db::compareChinese(QStringLiteral("甲班"), QStringLiteral("甲班")), 0);
    EXPECT_NE(db::compareChinese(QStringLiteral("Ａ"), QStringLiteral("A")), 0);  // only equal texts are equal
}

TEST(ChineseCollation, OrderByListsTakeTheCollationTermByTerm) {
    const std::pair<const char*, const char*> cases[] = {
        {"部別, 科, 年, 班, 學號, cancelcode",
         "部別 COLLATE zh_TW, 科 COLLATE zh_TW, 年 COLLATE zh_TW, 班 COLLATE zh_TW, 學號 COLLATE zh_TW, cancelcode COLLATE zh_TW"},
        {"年 DESC", "年 COLLATE zh_TW DESC"},
        {"職類代碼,  免試排序 asc", "職類代碼 COLLATE zh_TW, 免試排序 COLLATE zh_TW asc"},
        {"name COLLATE NOCASE", "name COLLATE NOCASE"},
        {"CAST(substr(id, 2) AS INTEGER) DESC, id", "CAST(substr(id, 2) AS INTEGER) DESC, id"},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(db::chineseOrderBy(QString::fromUtf8(given)), QString::fromUtf8(expected)) << given;
}

class ChineseOrderTest : public testing_support::DataFileTest {};

// Every connection has the collation: descending grades read 三, 二, 一, numbers stay numbers.
TEST_F(ChineseOrderTest, EveryConnectionSortsThroughIt) {
    db::Connection other;
    other.open(core::settings().DataBasePath);
    for (db::Connection* c : {&core::DBConn(), &other}) {
        c->executeScript(
            QStringLiteral("CREATE TEMP TABLE t(v); INSERT INTO t VALUES ('一年級'), ('三年級'), "
                           "('二年級'), (10), (9);"));
        QStringList got;
        for (db::Recordset rs = c->query(QStringLiteral("SELECT v FROM t ORDER BY v COLLATE zh_TW DESC")); !rs.eof();
             rs.moveNext())
            got << rs.text(0);
        EXPECT_EQ(got, (QStringList{QStringLiteral("三年級"), QStringLiteral("二年級"), QStringLiteral("一年級"),
                                    QStringLiteral("10"), QStringLiteral("9")}));
    }
}

// The stored schema and views never need the collation: sqlite3 reads every one of them.
TEST_F(ChineseOrderTest, APlainSqliteReadsEveryTableAndViewOfTheDataFile) {
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    QStringList names;
    for (db::Recordset rs = core::DBConn().query(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name"));
         !rs.eof(); rs.moveNext())
        names << rs.text(0);
    ASSERT_FALSE(names.isEmpty());
    core::DBConn().close();
    QString script;
    for (const QString& n : names)
        script += QStringLiteral("SELECT count(*) FROM %1;\n").arg(db::quoteName(n));
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), core::settings().DataBasePath});
    ASSERT_TRUE(sqlite.waitForStarted());
    sqlite.write(script.toUtf8());
    sqlite.closeWriteChannel();
    ASSERT_TRUE(sqlite.waitForFinished());
    EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(sqlite.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size(), names.size());
    EXPECT_TRUE(sqlite.readAllStandardError().isEmpty());
    core::DBConn().open(core::settings().DataBasePath);
}

}  // namespace
