// The shared procedures: ROC dates, ID numbers, the archive copy before a deletion, and the
// next bill ID over a real data file.

#include "core/modcomm/PayCodes.h"
#include "core/modcomm/Shared.h"
#include "platform/text/Text.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Guard.h"
#include "support/DataFileTest.h"

using namespace core;
using testing_support::DataFileTest;

namespace {

// The tests seed bills through addBill, call the shared procedures and then read both tables back:
// 報檢資料 with the live bills and 被刪除之報檢資料 with the archived ones. A cancelcode can cover several
// rows, so archiving and deleting are checked on all the rows of a code together, with an
// unrelated bill beside them. New IDs are drawn from the highest serial of both tables, so the
// order in which a test inserts, archives and deletes decides the ID it expects. The date and ID
// number tests need no data file and run without the fixture.
class ModCommTest : public DataFileTest {
protected:
    static void addBill(const QString& id, const QString& cancel, const QVariantMap& more = {}) {
        QVariantMap row{{QStringLiteral("id"), id},
                        {QStringLiteral("cancelcode"), cancel},
                        {QStringLiteral("EnterKind"), QStringLiteral("V")}};
        // Entries of more replace a base column only when the key is spelled the same. QVariantMap
        // keys are case-sensitive, so "ID" would stand beside "id" as a second column.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row[it.key()] = it.value();
        insert(QStringLiteral("報檢資料"), row);
    }
};

}  // namespace

// The year is the Gregorian year less 1911, padded to three digits: 2014 - 1911 = 103 gives
// "1030305", and 1921 gives 10, written "010".
TEST(SharedProcedures, RocDates) {
    struct Case {
        QDate day;
        const char* roc;
    };
    const Case cases[] = {
        {QDate(2014, 3, 5), "1030305"},
        {QDate(2026, 12, 26), "1151226"},
        {QDate(1921, 1, 9), "0100109"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::rocDate(c.day), QString::fromUtf8(c.roc));
    // Read back: only 7 digits naming a calendar day are a date.
    struct Back {
        const char* roc;
        QDate day;
    };
    // Spaces around the digits are dropped. 1050229 is the leap day of 2016, while 1040229 falls
    // in 2015 and names no day. The rest fail on day 31 of November, month 13, month 0, six or
    // eight characters, a letter O in place of a zero, and empty text.
    const Back back[] = {
        {"1030305", QDate(2014, 3, 5)},
        {" 1050229 ", QDate(2016, 2, 29)},
        {"1040229", QDate()},
        {"1031131", QDate()},
        {"1031300", QDate()},
        {"1030001", QDate()},
        {"103035", QDate()},
        {"10303050", QDate()},
        {"1O30305", QDate()},
        {"", QDate()},
    };
    for (const Back& b : back) {
        EXPECT_EQ(text::dateOfRoc(QString::fromUtf8(b.roc)), b.day) << b.roc;
        // isRocDate has to agree with dateOfRoc on every row, so a caller may test with one and
        // convert with the other.
        EXPECT_EQ(text::isRocDate(QString::fromUtf8(b.roc)), b.day.isValid()) << b.roc;
    }
    const testing_support::ProcessState state;
    // GetRocDate and the one-argument MakeCancelCode take today from this clock, so it is set
    // before both. The cancel code is the ID 30023, a 0, and the month and day 0305.
    ui::Clock::set(QDate(2014, 3, 5));
    EXPECT_EQ(GetRocDate(), QStringLiteral("1030305"));
    EXPECT_EQ(MakeCancelCode(QStringLiteral("30023")), QStringLiteral("3002300305"));
}

// The letter becomes a two-digit number and the weighted sum must be a multiple of 10. A is 10 and
// adds 1*1 + 0*9 = 1, the next eight digits weigh 8 down to 1 and add 120, and the check digit 9
// makes 130; ending in 8 it is 129 and fails. In AC01234003 the C counts 2*8 = 16, and the total
// is 60.
TEST(SharedProcedures, IdNumbers) {
    struct Case {
        const char* id;
        bool ok;
    };
    const Case cases[] = {
        {"A123456789", true},  {"F131250009", true}, {"Z200000004", true}, {"A123456788", false},  // wrong check digit
        {"a123456789", false},  // lower-case first letter
        {"1123456789", false},  // first character not a letter
        {"AC01234003", true},   // resident certificate: C weighs 2
        {"BD12340006", true},   // D weighs 3
        {"AC01234004", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CheckIDNo(QString::fromUtf8(c.id)), c.ok);
    }
}

TEST_F(ModCommTest, SaveDelDataCopiesEveryRowByPosition) {
    // The first two bills share ID and cancel code, so the copy has to take both rows; the third
    // has its own code and must stay out of the archive.
    addBill(QStringLiteral("10001"), QStringLiteral("1000101226"),
            {{QStringLiteral("name"), QStringLiteral("王小明")},
             {QStringLiteral("SUMMONEY"), 1410},
             {QStringLiteral("PostCancelDate"), QStringLiteral("1151220")}});
    addBill(QStringLiteral("10001"), QStringLiteral("1000101226"),
            {{QStringLiteral("note"), QStringLiteral("second")}});
    addBill(QStringLiteral("10002"), QStringLiteral("1000201226"));
    // The archive's columns have other names; only their position counts.
    DBConn().executeScript(QStringLiteral("DROP TABLE 被刪除之報檢資料;"));
    QStringList cols;
    // The columns get no type, so SQLite applies no affinity and stores numbers and text as they
    // come. That lets the rows be compared as a whole below. There must be 40 of them to match the
    // bill table position by position.
    for (int i = 1; i <= 40; ++i)
        cols << QStringLiteral("c%1").arg(i);
    DBConn().executeScript(QStringLiteral("CREATE TABLE 被刪除之報檢資料 (%1);").arg(cols.join(',')));

    SaveDelData(QStringLiteral("1000101226"), core::DBConn());
    // Ordering both queries by rowid gives insertion order on each side, so row n of one is
    // compared with row n of the other.
    const db::Recordset bills =
        DBConn().query(QStringLiteral("SELECT * FROM 報檢資料 WHERE cancelcode='1000101226' ORDER BY rowid"));
    const db::Recordset arch = DBConn().query(QStringLiteral("SELECT * FROM 被刪除之報檢資料 ORDER BY rowid"));
    ASSERT_EQ(arch.rowCount(), 2);
    EXPECT_EQ(arch.rows(), bills.rows());
    EXPECT_EQ(arch.rows().at(0).at(38).toString(), QStringLiteral("1151220"));  // column 39 PostCancelDate
    EXPECT_EQ(arch.rows().at(1).at(39).toLongLong(), 0);                        // the default CancelMark
    // Nothing deleted; a code without rows adds nothing.
    EXPECT_EQ(DBConn().scalar(QStringLiteral("SELECT count(*) FROM 報檢資料")).toInt(), 3);
    SaveDelData(QStringLiteral("9999999999"), core::DBConn());
    EXPECT_EQ(DBConn().scalar(QStringLiteral("SELECT count(*) FROM 被刪除之報檢資料")).toInt(), 2);
}

TEST_F(ModCommTest, SaveDelDataFailsWholeWhenTheArchiveCannotTakeARow) {
    addBill(QStringLiteral("10001"), QStringLiteral("1000101226"));
    addBill(QStringLiteral("10001"), QStringLiteral("1000101226"), {{QStringLiteral("note"), QStringLiteral("bad")}});
    // An archive refusing the second row's note: the first row must not stay behind.
    QString ddl =
        DBConn().scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='被刪除之報檢資料'")).toString();
    // The search text must match the stored DDL to the space. QString::replace changes nothing
    // when it finds no match, and the archive would then accept both rows; the ASSERT on CHECK
    // below catches that.
    ddl.replace(QStringLiteral("note             TEXT COLLATE NOCASE,"),
                QStringLiteral("note TEXT CHECK (note IS NULL OR note <> 'bad'),"));
    DBConn().executeScript(QStringLiteral("DROP TABLE 被刪除之報檢資料;") + ddl + QLatin1Char(';'));
    ASSERT_TRUE(ddl.contains(QStringLiteral("CHECK")));
    EXPECT_THROW(SaveDelData(QStringLiteral("1000101226"), core::DBConn()), db::DbError);
    // The first row passes the constraint and the second fails, so a count of 0 shows that the
    // copy of the first was undone.
    EXPECT_EQ(DBConn().scalar(QStringLiteral("SELECT count(*) FROM 被刪除之報檢資料")).toInt(), 0);

    // An archive with fewer columns stops before copying anything.
    DBConn().executeScript(QStringLiteral("DROP TABLE 被刪除之報檢資料; CREATE TABLE 被刪除之報檢資料 (a, b, c);"));
    // A try block is used here because the message is checked as well: it has to name the archive
    // table.
    try {
        SaveDelData(QStringLiteral("1000101226"), core::DBConn());
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("被刪除之報檢資料"))) << e.message().toStdString();
    }
    EXPECT_EQ(DBConn().scalar(QStringLiteral("SELECT count(*) FROM 被刪除之報檢資料")).toInt(), 0);
}

// The result tells the outcomes apart: nullopt when the second look says no, otherwise the number
// of rows moved, which is 0 for a code that no longer exists. Errors pass through to the caller,
// and both tables stay as they were.
TEST_F(ModCommTest, ArchiveAndDeleteBillTakesEveryRowOfTheCodeOrNone) {
    addBill(QStringLiteral("10001"), QStringLiteral("1000101226"));
    addBill(QStringLiteral("10001"), QStringLiteral("1000101226"),
            {{QStringLiteral("note"), QStringLiteral("second")}});
    addBill(QStringLiteral("10002"), QStringLiteral("1000201226"));
    // A table name cannot be bound as an SQL parameter, so it is put into the statement text.
    auto count = [](const char* table) {
        return DBConn().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(table))).toInt();
    };

    // Kept by the second look: nothing archived, nothing deleted.
    EXPECT_EQ(archiveAndDeleteBill(QStringLiteral("1000101226"), DBConn(), [] { return false; }), std::nullopt);
    // A second look that raises changes nothing either.
    EXPECT_THROW(archiveAndDeleteBill(QStringLiteral("1000101226"), DBConn(),
                                      []() -> bool { throw db::DbError(QStringLiteral("gone")); }),
                 db::DbError);
    EXPECT_EQ(count("報檢資料"), 3);
    EXPECT_EQ(count("被刪除之報檢資料"), 0);

    EXPECT_EQ(archiveAndDeleteBill(QStringLiteral("1000101226"), DBConn()), 2);
    EXPECT_EQ(count("報檢資料"), 1);
    EXPECT_EQ(count("被刪除之報檢資料"), 2);
    EXPECT_EQ(archiveAndDeleteBill(QStringLiteral("1000101226"), DBConn()), 0);  // gone meanwhile

    // An archive that cannot take the rows keeps the bill.
    DBConn().executeScript(QStringLiteral("DROP TABLE 被刪除之報檢資料; CREATE TABLE 被刪除之報檢資料 (a, b, c);"));
    // Three columns cannot hold a bill row, so the copy fails and the delete must not take effect.
    EXPECT_THROW(archiveAndDeleteBill(QStringLiteral("1000201226"), DBConn()), db::DbError);
    EXPECT_EQ(count("報檢資料"), 1);
    EXPECT_EQ(count("被刪除之報檢資料"), 0);
}

TEST_F(ModCommTest, NewIdOverTheDataFile) {
    EXPECT_EQ(GetNewID(DBConn(), QStringLiteral("3")), QStringLiteral("30001"));  // empty file
    addBill(QStringLiteral("30999"), QStringLiteral("3099901226"));
    // The serial is the four digits after the school character: 0999 + 1 = 1000.
    EXPECT_EQ(GetNewID(DBConn(), QStringLiteral("3")), QStringLiteral("31000"));
    // After a school change the serial still goes on from the highest of all bills, so no
    // ID repeats ("1" + "1000" sorts below "30999" as text).
    addBill(QStringLiteral("11000"), QStringLiteral("1100001226"));
    // The serials in the file are 0999 and 1000, so the next is 1001. Taking the highest ID as
    // text would pick 30999 and give 11000, which is in use.
    EXPECT_EQ(GetNewID(DBConn(), QStringLiteral("1")), QStringLiteral("11001"));
    addBill(QStringLiteral("11001"), QStringLiteral("1100101226"));
    EXPECT_EQ(GetNewID(DBConn(), QStringLiteral("1")), QStringLiteral("11002"));
    addBill(QStringLiteral("29999"), QStringLiteral("2999901226"));
    // Serial 9999 belongs to school 2, yet it ends the range for school 1 too, because the serial
    // is shared.
    EXPECT_THROW(GetNewID(DBConn(), QStringLiteral("1")), BillCodeError);
}

TEST_F(ModCommTest, NewIdContinuesAboveTheArchivedBills) {
    addBill(QStringLiteral("10007"), QStringLiteral("1000701226"));
    addBill(QStringLiteral("10008"), QStringLiteral("1000801226"));
    SaveDelData(QStringLiteral("1000801226"), core::DBConn());
    // SaveDelData only copies, so the bill is removed here by hand. Now 10007 is the highest live
    // ID, and 10008 is known only from the archive.
    DBConn().execute(QStringLiteral("DELETE FROM 報檢資料 WHERE cancelcode = '1000801226'"));
    // The deleted bill had the highest serial: its ID (and slip codes) are not issued again.
    EXPECT_EQ(GetNewID(DBConn(), QStringLiteral("1")), QStringLiteral("10009"));
    // An archived bill of another school character counts by its serial too.
    insert(QStringLiteral("被刪除之報檢資料"), {{QStringLiteral("id"), QStringLiteral("30120")}});
    // Archived serial 0120 beats the live 0007, giving 0121 behind the school character asked for.
    EXPECT_EQ(GetNewID(DBConn(), QStringLiteral("1")), QStringLiteral("10121"));
    addBill(QStringLiteral("10200"), QStringLiteral("1020001226"));
    // Now the live table holds the higher serial, 0200 against 0120.
    EXPECT_EQ(GetNewID(DBConn(), QStringLiteral("1")), QStringLiteral("10201"));
    // The full range is refused whichever table holds its end.
    insert(QStringLiteral("被刪除之報檢資料"), {{QStringLiteral("id"), QStringLiteral("19999")}});
    EXPECT_THROW(GetNewID(DBConn(), QStringLiteral("1")), BillCodeError);
}

// This is the order of a real creation: the ID comes first, the cancel code is built from it, the
// payment codes from the cancel code, and the row is added last.
TEST_F(ModCommTest, CreatedBillReadsBackWithItsDefaults) {
    const QString id = GetNewID(core::DBConn());
    const QString cc = MakeCancelCode(id);
    const PayCodes codes = SetPayCodes(cc, QStringLiteral("1410"), settings().PersonPayEnd);
    QVariantMap row = SetBillHeader(QStringLiteral("V"));
    codes.writeInto(row);
    row[QStringLiteral("id")] = id;
    row[QStringLiteral("cancelcode")] = cc;
    row[QStringLiteral("SUMMONEY")] = 1410;
    addBillRow(DBConn(), row);
    const db::Recordset rs = DBConn().query(QStringLiteral("SELECT * FROM 報檢資料"));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text("cancelcode"), QStringLiteral("1000101226"));
    EXPECT_EQ(rs.text("POSTCHK"), MakePostCode(7, QStringLiteral("1000101226"), QStringLiteral("5150")));
    EXPECT_EQ(rs.text("ADDDATE"), QStringLiteral("1151226"));
    // The test puts no value of its own in print, paymoney or SchoolCancelMoney; a new bill must
    // still read back with zeros in them.
    EXPECT_EQ(rs.text("print"), QStringLiteral("0"));
    EXPECT_EQ(rs.text("paymoney"), QStringLiteral("0"));
    EXPECT_EQ(rs.value("SchoolCancelMoney").toLongLong(), 0);
}

TEST_F(ModCommTest, BadSettingStopsTheCreationBeforeAnythingIsWritten) {
    // Two digits are too few for the unit code, which needs at least four.
    settings().PostUnitCode = QStringLiteral("51");
    try {
        const QString id = GetNewID(core::DBConn());
        const PayCodes codes = SetPayCodes(MakeCancelCode(id), QStringLiteral("1410"), settings().PersonPayEnd);
        QVariantMap row = SetBillHeader(QStringLiteral("V"));
        codes.writeInto(row);
        addBillRow(DBConn(), row);
        // Reached only if no step refused the setting, which fails the test.
        ADD_FAILURE() << "created";
    } catch (const BillCodeError& e) {
        ui::showError(e, ui::ErrorTitle);
    }
    EXPECT_EQ(DBConn().scalar(QStringLiteral("SELECT count(*) FROM 報檢資料")).toInt(), 0);
    // Exactly one box is expected, and its text must name the setting to correct.
    ASSERT_EQ(prompts.boxes.size(), 1);
    EXPECT_EQ(prompts.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("郵局代收單位代碼"))) << prompts.last().text.toStdString();
}
