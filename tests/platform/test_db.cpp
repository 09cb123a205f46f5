#include "platform/datafile/DataFile.h"
#include "platform/db/Db.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("data.mdb"));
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
    db::Recordset rs = c.query(QStringLiteral("SELECT print, PAYMONEY, schoolcancelmoney FROM 報檢資料 "
                                              "WHERE idno = ?"),
                               {QStringLiteral("a123456789")});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(QStringLiteral("print")).toString(), QStringLiteral("0"));
    EXPECT_EQ(rs.value(QStringLiteral("paymoney")).toString(), QStringLiteral("0"));
    EXPECT_EQ(rs.value(QStringLiteral("SchoolCancelMoney")).toLongLong(), 0);
    EXPECT_EQ(rs.value(QStringLiteral("SchoolCancelMoney")).typeId(), QMetaType::LongLong);
}

TEST_F(DbTest, CodesKeepTheirLeadingZeros) {
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT 職類代碼 FROM 在校生報檢職類 WHERE 職類代碼 = '00400'")).toString(),
              QStringLiteral("00400"));
}

TEST(DbOpen, MissingOrForeignFileFailsAndCreatesNothing) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.mdb"));
    db::Connection c;
    EXPECT_THROW(c.open(missing), db::DbError);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(c.isOpen());

    const QString foreign = dir.filePath(QStringLiteral("notes.mdb"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("This is a text file, not a data file. It is long enough to have a header.\n");
    f.close();
    EXPECT_THROW(c.open(foreign), db::DbError);
    EXPECT_FALSE(c.isOpen());
}

TEST_F(DbTest, TransactionRollsBackUnlessCommittedAndLeavesNoJournal) {
    {
        db::Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO 團報單位清單 (unitcode, unitname) VALUES ('G000000001', 'x')"));
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM 團報單位清單")).toInt(), 0);
    {
        db::Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO 團報單位清單 (unitcode, unitname) VALUES ('G000000001', 'x')"));
        t.commit();
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM 團報單位清單")).toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
}

TEST_F(DbTest, FailingStatementRaisesTheEngineMessage) {
    try {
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
    EXPECT_THROW(rs.value(0), db::DbError);
}

TEST(QuoteText, DoublesApostrophes) {
    EXPECT_EQ(db::quoteText(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
}

}  // namespace
