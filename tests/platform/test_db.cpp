/*
 * Exercises the database layer over SQLite: opening, transactions, statements, recordsets and the
 * errors they raise. The fixture generates a new data file in a temporary directory for every test
 * and opens c on it, so tests can write freely and count rows from a known start. Failures are
 * expected as db::DbError, with the engine's message and result codes. Where the layer's own
 * interface does not show enough, tests reach the engine through c.handle(), to set the busy
 * timeout or to count live statements.
 */
#include "platform/datafile/DataFile.h"
#include "platform/db/Db.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <vector>

namespace {

// Members are destroyed in reverse order, so c goes before dir and the connection is gone when the
// directory with its file is removed. Keep c declared after dir.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test runs without a directory.
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("data.mdb"));
        // Must come before open, which refuses a missing file instead of creating it.
        datafile::generate(file);
        c.open(file);
    }
    QTemporaryDir dir;
    QString file;
    db::Connection c;
};

TEST_F(DbTest, BillTablesShareTheirColumnListExactly) {
    const QStringList bills = c.columnsOf(QStringLiteral("報檢資料"));
    EXPECT_EQ(bills.size(), 40);
    // List equality covers order as well as names: a column added to or moved in one table has to
    // change the same way in the other.
    EXPECT_EQ(bills, c.columnsOf(QStringLiteral("被刪除之報檢資料")));
    EXPECT_EQ(bills.first(), QStringLiteral("id"));
    EXPECT_EQ(bills.last(), QStringLiteral("SchoolCancelMoney"));
    const QStringList roster = c.columnsOf(QStringLiteral("學籍資料"));
    EXPECT_EQ(roster.size(), 15);
    EXPECT_EQ(roster, c.columnsOf(QStringLiteral("空白報名總表列印用")));
}

TEST_F(DbTest, NewBillGetsItsThreeDefaultsAndMatchesIdsWithoutCase) {
    c.execute(QStringLiteral("INSERT INTO 報檢資料 (id, idno, cancelcode) VALUES (?, ?, ?)"),
              {QStringLiteral("10001"), QStringLiteral("A123456789"), QStringLiteral("1000101226")});
    // The id was stored with a capital A and is looked up with a small one; the field names, too,
    // differ in case between the query and the reads below.
    db::Recordset rs = c.query(QStringLiteral("SELECT print, PAYMONEY, schoolcancelmoney FROM 報檢資料 "
                                              "WHERE idno = ?"),
                               {QStringLiteral("a123456789")});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(QStringLiteral("print")).toString(), QStringLiteral("0"));
    EXPECT_EQ(rs.value(QStringLiteral("paymoney")).toString(), QStringLiteral("0"));
    EXPECT_EQ(rs.value(QStringLiteral("SchoolCancelMoney")).toLongLong(), 0);
    // toLongLong would also turn the text "0" into 0, so the type is checked separately.
    EXPECT_EQ(rs.value(QStringLiteral("SchoolCancelMoney")).typeId(), QMetaType::LongLong);
}

TEST_F(DbTest, CodesKeepTheirLeadingZeros) {
    // Kept as a number, the code would come back as 400.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT 職類代碼 FROM 在校生報檢職類 WHERE 職類代碼 = '00400'")).toString(),
              QStringLiteral("00400"));
}

TEST(DbOpen, MissingOrForeignFileFailsAndCreatesNothing) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.mdb"));
    db::Connection c;
    EXPECT_THROW(c.open(missing), db::DbError);
    // SQLite's default way of opening creates a missing file, so its absence afterwards is checked
    // too.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(c.isOpen());

    const QString foreign = dir.filePath(QStringLiteral("notes.mdb"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("This is a text file, not a data file. It is long enough to have a header.\n");
    f.close();
    // SQLite's open call alone does not read the content, so a foreign file is refused only if
    // open goes on to access it. The same connection object is used again after the first failure.
    EXPECT_THROW(c.open(foreign), db::DbError);
    EXPECT_FALSE(c.isOpen());
}

TEST_F(DbTest, TransactionRollsBackUnlessCommittedAndLeavesNoJournal) {
    {
        // Leaving the block without commit() rolls back in the destructor.
        db::Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO 團報單位清單 (unitcode, unitname) VALUES ('G000000001', 'x')"));
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM 團報單位清單")).toInt(), 0);
    {
        db::Transaction t(c);
        // The same key as before: had the first insert survived, this one would fail on the
        // primary key.
        c.execute(QStringLiteral("INSERT INTO 團報單位清單 (unitcode, unitname) VALUES ('G000000001', 'x')"));
        t.commit();
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM 團報單位清單")).toInt(), 1);
    // Neither a rollback journal nor a write-ahead log may remain beside the data file once the
    // commit is done.
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
}

TEST_F(DbTest, FailingStatementRaisesTheEngineMessage) {
    try {
        // Column names are resolved when the statement is prepared, so this fails even though the
        // table is empty.
        c.execute(QStringLiteral("SELECT nosuchcolumn FROM 報檢資料"));
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nosuchcolumn")));
    }
}

TEST_F(DbTest, RecordsetReadsFieldsByNameWithoutCaseAndByPosition) {
    db::Recordset rs = c.query(QStringLiteral("SELECT 代碼, 學校 FROM 學校代碼表 ORDER BY 代碼"));
    ASSERT_GT(rs.rowCount(), 1);
    EXPECT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.text(0), rs.text(QStringLiteral("代碼")));
    rs.moveNext();
    EXPECT_EQ(rs.text(0), QStringLiteral("2"));
    EXPECT_THROW(rs.value(QStringLiteral("nosuch")), db::DbError);
    while (!rs.eof())
        rs.moveNext();
    // Field 0 exists, so the error comes from standing past the last row.
    EXPECT_THROW(rs.value(0), db::DbError);
}

// The result includes the enclosing apostrophes, so callers add none of their own.
TEST(QuoteText, DoublesApostrophes) { EXPECT_EQ(db::quoteText(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'")); }

// The codes let a caller tell a taken key or a busy file from any other failure; each path
// into the engine (a statement, a script, an open) hands them on.
TEST_F(DbTest, ErrorsCarryTheEnginesResultCodes) {
    // The row the key cases collide with. The key compares without case, so g000000001 is taken as
    // well.
    c.execute(QStringLiteral("INSERT INTO 團報單位清單 (unitcode, unitname) VALUES ('G000000001', 'x')"));
    // An extended code holds the primary one in its low byte: SQLITE_CONSTRAINT_PRIMARYKEY is 1555
    // = 6 * 256 + 19, and 19 is SQLITE_CONSTRAINT. Where the engine has nothing finer to say, both
    // are equal. Errors the layer raises itself carry NoCode in both.
    const struct {
        const char* what;
        std::function<void()> run;
        int code;
        int extended;
    } cases[] = {
        {"taken key", [&] { c.execute(QStringLiteral("INSERT INTO 團報單位清單 (unitcode) VALUES ('g000000001')")); },
         SQLITE_CONSTRAINT, SQLITE_CONSTRAINT_PRIMARYKEY},
        {"NOT NULL",
         [&] { c.execute(QStringLiteral("INSERT INTO 報檢資料 (id, SchoolCancelMoney) VALUES ('1', NULL)")); },
         SQLITE_CONSTRAINT, SQLITE_CONSTRAINT_NOTNULL},
        {"script",
         [&] { c.executeScript(QStringLiteral("INSERT INTO 團報單位清單 (unitcode) VALUES ('G000000001');")); },
         SQLITE_CONSTRAINT, SQLITE_CONSTRAINT_PRIMARYKEY},
        {"unknown column", [&] { c.query(QStringLiteral("SELECT nosuchcolumn FROM 報檢資料")); }, SQLITE_ERROR,
         SQLITE_ERROR},
        {"open",
         [&] {
             // A separate connection, so that c stays open on the data file for the checks after
             // the loop.
             db::Connection d;
             d.create(dir.filePath(QStringLiteral("no/such/folder.mdb")));
         },
         SQLITE_CANTOPEN, SQLITE_CANTOPEN},
        {"our own check", [&] { c.query(QStringLiteral("SELECT 1 AS a")).value(QStringLiteral("b")); },
         db::DbError::NoCode, db::DbError::NoCode},
    };
    for (const auto& k : cases) {
        try {
            k.run();
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << k.what << ": no error";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.code(), k.code) << k.what << ": " << e.message().toStdString();
            EXPECT_EQ(e.extendedCode(), k.extended) << k.what << ": " << e.message().toStdString();
            EXPECT_FALSE(e.message().isEmpty()) << k.what;
        }
    }
    // The failed statements changed nothing, and the connection goes on working.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM 團報單位清單")).toInt(), 1);
}

TEST_F(DbTest, AFileLockedByAnotherConnectionIsReportedBusy) {
    db::Connection other;
    other.open(file);
    // The lock must be held by a second connection, since one is never shut out by its own.
    // EXCLUSIVE takes it at once instead of at the first write.
    other.executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    sqlite3_busy_timeout(c.handle(), 0);  // no waiting for the lock in a test
    try {
        c.scalar(QStringLiteral("SELECT count(*) FROM 報檢資料"));
        FAIL() << "read through an exclusive lock";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_BUSY) << e.message().toStdString();
        EXPECT_EQ(e.extendedCode() & 0xff, SQLITE_BUSY);
    }
    other.executeScript(QStringLiteral("COMMIT"));
    // Once the lock is released, c reads again without being reopened.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM 報檢資料")).toInt(), 0);
}

// The statements alive on a connection, as the engine counts them.
int liveStatements(const db::Connection& c) {
    // A null statement asks for the first one, and the walk ends when the engine returns null.
    // Every statement prepared but not yet finalised counts, whoever holds it.
    int n = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(c.handle(), nullptr); s; s = sqlite3_next_stmt(c.handle(), s))
        ++n;
    return n;
}

TEST_F(DbTest, MovedStatementsRunOnceOwnedAndAreFinalisedOnce) {
    const QString insert = QStringLiteral("INSERT INTO 團報單位清單 (unitcode, unitname) VALUES (?, ?)");
    {
        // The block ends the vector's life before the final count, which must then be 0.
        std::vector<db::Statement> statements;
        db::Statement first(c.handle(), insert);
        statements.push_back(std::move(first));
        statements.emplace_back(c.handle(), QStringLiteral("SELECT count(*) FROM 團報單位清單"));
        statements.reserve(16);  // moves both again
        // Still two after all the moves: none was finalised early and none was duplicated.
        EXPECT_EQ(liveStatements(c), 2);

        EXPECT_FALSE(first.isValid());
        // A moved-from statement throws instead of handing the engine a null handle.
        EXPECT_THROW(first.exec({QStringLiteral("G1"), QStringLiteral("x")}), db::DbError);
        EXPECT_THROW(first.step(), db::DbError);
        EXPECT_EQ(statements[0].exec({QStringLiteral("G1"), QStringLiteral("甲")}), 1);
        // exec can be repeated with new values on the same statement and returns the number of
        // rows changed.
        EXPECT_EQ(statements[0].exec({QStringLiteral("G2"), QStringLiteral("乙")}), 1);
        ASSERT_TRUE(statements[1].step());
        EXPECT_EQ(statements[1].column(0).toInt(), 2);

        // Assigning over a statement finalises the one it held.
        statements[1] = std::move(statements[0]);
        // The count query is gone and the insert has moved into its place, leaving one.
        EXPECT_EQ(liveStatements(c), 1);
        EXPECT_EQ(statements[1].exec({QStringLiteral("G3"), QStringLiteral("丙")}), 1);
        EXPECT_THROW(statements[0].exec({}), db::DbError);
    }
    EXPECT_EQ(liveStatements(c), 0);
    // Each name appears once, so no insert was lost or run twice.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT group_concat(unitname, '') FROM 團報單位清單")).toString(),
              QStringLiteral("甲乙丙"));
}

TEST_F(DbTest, ARangeForWalksEveryRowWithoutMovingTheCurrentOne) {
    for (const char* name : {"甲", "乙", "丙"})
        c.execute(QStringLiteral("INSERT INTO 團報單位清單 (unitcode, unitname) VALUES (?, ?)"),
                  {QStringLiteral("G") + QString::fromUtf8(name), QString::fromUtf8(name)});
    // Makes the last row's name Null, to tell Null from empty text below.
    c.execute(QStringLiteral("UPDATE 團報單位清單 SET unitname = NULL WHERE unitname = '丙'"));
    db::Recordset rs = c.query(QStringLiteral("SELECT unitcode, unitname FROM 團報單位清單 ORDER BY rowid"));
    rs.moveNext();  // the walk starts from the first row all the same

    QStringList codes, names;
    QVector<bool> nulls;
    for (const db::Row& r : rs) {
        codes << r.text(0);
        names << r.text(QStringLiteral("UNITNAME"));
        nulls << r.isNull(QStringLiteral("unitname"));
        EXPECT_EQ(r.value(1), r.value(QStringLiteral("unitname")));
        EXPECT_THROW(r.value(QStringLiteral("nosuch")), db::DbError);
        // The query has fields 0 and 1, so 2 is the first position out of range.
        EXPECT_THROW(r.value(2), db::DbError);
    }
    EXPECT_EQ(codes, QStringList({"G甲", "G乙", "G丙"}));
    // text() gives an empty string for Null; only isNull tells the two apart.
    EXPECT_EQ(names, QStringList({"甲", "乙", ""}));
    EXPECT_EQ(nulls, QVector<bool>({false, false, true}));
    // Positions count from 0, so this is still the second row, where moveNext left it: the loop
    // keeps its own place.
    EXPECT_EQ(rs.position(), 1);
    EXPECT_EQ(rs.text(0), QStringLiteral("G乙"));
    EXPECT_EQ(std::distance(rs.begin(), rs.end()), 3);

    int walked = 0;
    // The condition 0 matches no row, so the body must not run at all.
    for (const db::Row& r : c.query(QStringLiteral("SELECT * FROM 團報單位清單 WHERE 0"))) {
        (void)r;
        ++walked;
    }
    EXPECT_EQ(walked, 0);
}

}  // namespace
