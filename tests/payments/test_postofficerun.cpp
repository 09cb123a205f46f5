// The PostOfficeRun: matching lines to bills, the paid state, fees, totals and the date check.

#include "payments/PayTestData.h"
#include "payments/PostOfficeRun.h"

#include "platform/db/Db.h"
#include "platform/ui/Clock.h"

#include <gtest/gtest.h>

using namespace payments;
using namespace paytest;

namespace {

// The tests add bills, put a text through the real reader and the run, and check totals, line
// results and stored bills. lines is a member because run() writes the results into it, and they
// are read afterwards, even when the run threw.
class PostOfficeRunTest : public testing_support::DataFileTest {
protected:
    // Reads the text anew, so the results of an earlier call are gone, while the data file keeps
    // what earlier calls stored. The tests of repeated payments build on that.
    RunTotals runText(const QString& text, const QString& transactionDate = QStringLiteral("1151226")) {
        lines = readPostOfficeText(text);
        return PostOfficeRun(core::DBConn()).run(lines, transactionDate);
    }
    QVector<PostOfficeLine> lines;
};

QString joined(std::initializer_list<QString> items) { return QStringList(items).join(QStringLiteral("\r\n")); }

}  // namespace

TEST_F(PostOfficeRunTest, FeesAtTheTwentyThousandLimit) {
    addBill(QStringLiteral("10001"), 20000);
    addBill(QStringLiteral("10002"), 20001);
    const RunTotals t = runText(joined({fLine(QStringLiteral("1151220"), 20000, cancelCodeOf(QStringLiteral("10001"))),
                                        pLine(QStringLiteral("1151221"), 20001, QStringLiteral("10002"))}));
    EXPECT_EQ(t.matched, 2);
    EXPECT_EQ(t.failed(), 0);
    EXPECT_EQ(t.feeTotal, 21);
    EXPECT_EQ(t.amountTotal, 40001);
    EXPECT_EQ(t.net(), 39980);
    const QVariantMap a = billOf(QStringLiteral("10001"));
    EXPECT_EQ(a["commission"].toInt(), 6);
    // paydate comes from the file line, while PostCancelDate is the transaction date given to the
    // run.
    EXPECT_EQ(a["paydate"].toString(), QStringLiteral("1151220"));
    EXPECT_EQ(a["PayMoney"].toString(), QStringLiteral("1"));
    EXPECT_EQ(a["PayMode"].toString(), QStringLiteral("F"));
    EXPECT_EQ(a["PostCancelDate"].toString(), QStringLiteral("1151226"));
    EXPECT_EQ(a["SchoolCancelMoney"].toInt(), 999);
    const QVariantMap b = billOf(QStringLiteral("10002"));
    EXPECT_EQ(b["commission"].toInt(), 15);
    EXPECT_EQ(b["PayMode"].toString(), QStringLiteral("P"));
    EXPECT_EQ(b["paydate"].toString(), QStringLiteral("1151221"));
    EXPECT_EQ(lines[0].result, QStringLiteral("成功"));
    EXPECT_EQ(lines[1].result, QStringLiteral("成功"));
    EXPECT_EQ(runMessage(t),
              QStringLiteral("共完成 2 筆銷帳，失敗 0 筆銷帳\n\n共需支付郵局轉帳手續費：21 元，實收金額為 39,980 元"));
}

TEST_F(PostOfficeRunTest, WrongAmountOrKeyFailsAndWritesNothing) {
    addBill(QStringLiteral("10001"), 1550);
    addBill(QStringLiteral("10002"), 1550);
    // The whole row is kept, so that the comparison after the run catches a change in any column.
    const QVariantMap before = billOf(QStringLiteral("10001"));
    // Five lines, none of which may match. The fourth is a P line, whose key is the last five
    // characters of the cancel code and not the ID 10002. The last reads 0001550.500: its whole
    // part equals the bill's 1550, so only the fraction can make it fail.
    const RunTotals t = runText(joined({
        fLine(QStringLiteral("1151220"), 1551, cancelCodeOf(QStringLiteral("10001"))),  // amount differs
        pLine(QStringLiteral("1151220"), 1549, QStringLiteral("10001")),
        fLine(QStringLiteral("1151220"), 1550, QStringLiteral("9999901201")),  // no such bill
        // The "P" key is the ID: a cancel code in the P positions does not match.
        postLine(QStringLiteral("1151220"), QStringLiteral("C310"), 1550, cancelCodeOf(QStringLiteral("10002"))),
        // A fraction cannot be a bill's amount.
        QString(fLine(QStringLiteral("1151220"), 0, cancelCodeOf(QStringLiteral("10001"))))
            .replace(33, 11, QStringLiteral("0001550.500")),
    }));
    EXPECT_EQ(t.matched, 0);
    EXPECT_EQ(t.failed(), 5);
    EXPECT_EQ(t.feeTotal, 0);
    EXPECT_EQ(t.net(), 0);
    for (const PostOfficeLine& l : lines)
        EXPECT_EQ(l.result, QStringLiteral("銷帳失敗"));
    EXPECT_EQ(billOf(QStringLiteral("10001")), before);
    EXPECT_EQ(billOf(QStringLiteral("10002"))["SchoolCancelMoney"].toInt(), 0);
    EXPECT_EQ(runMessage(t),
              QStringLiteral("共完成 0 筆銷帳，失敗 5 筆銷帳\n\n共需支付郵局轉帳手續費：0 元，實收金額為 0 元"));
}

// The same payment date seen again is the same payment, so the state stays "1". The line still
// matches and counts, and the transaction date moves from 1151222 to 1151225.
TEST_F(PostOfficeRunTest, SameFileTwiceKeepsStateOneAndTakesTheNewDate) {
    addBill(QStringLiteral("10001"), 1550);
    const QString file = fLine(QStringLiteral("1151220"), 1550, cancelCodeOf(QStringLiteral("10001")));
    runText(file, QStringLiteral("1151222"));
    const RunTotals t = runText(file, QStringLiteral("1151225"));
    EXPECT_EQ(t.matched, 1);
    const QVariantMap b = billOf(QStringLiteral("10001"));
    EXPECT_EQ(b["PayMoney"].toString(), QStringLiteral("1"));
    EXPECT_EQ(b["SchoolCancelMoney"].toInt(), 999);
    EXPECT_EQ(b["PostCancelDate"].toString(), QStringLiteral("1151225"));
}

// The stored paydate decides: 1151223 differs from 1151220, so the state becomes "2" and the newer
// date replaces the old one. The third run finds equal dates and has to leave the "2" standing.
TEST_F(PostOfficeRunTest, PaidOnAnotherDateGetsTwoAndKeepsIt) {
    addBill(QStringLiteral("10001"), 1550);
    const QString code = cancelCodeOf(QStringLiteral("10001"));
    runText(fLine(QStringLiteral("1151220"), 1550, code));
    runText(fLine(QStringLiteral("1151223"), 1550, code));
    EXPECT_EQ(billOf(QStringLiteral("10001"))["PayMoney"].toString(), QStringLiteral("2"));
    EXPECT_EQ(billOf(QStringLiteral("10001"))["paydate"].toString(), QStringLiteral("1151223"));
    // A later file showing the same date again must not lose the record of the double payment.
    runText(fLine(QStringLiteral("1151223"), 1550, code));
    EXPECT_EQ(billOf(QStringLiteral("10001"))["PayMoney"].toString(), QStringLiteral("2"));
}

// Lines are worked one after the other against the stored bill, so the second meets the paydate
// 1151220 written by the first and sets the state "2". Both count in full: fees 6 + 6 = 12,
// amounts 2 x 1550 = 3100.
TEST_F(PostOfficeRunTest, ListedTwiceInOneFileCountsTwice) {
    addBill(QStringLiteral("10001"), 1550);
    const RunTotals t = runText(joined({pLine(QStringLiteral("1151220"), 1550, QStringLiteral("10001")),
                                        pLine(QStringLiteral("1151224"), 1550, QStringLiteral("10001"))}));
    EXPECT_EQ(t.matched, 2);
    EXPECT_EQ(t.feeTotal, 12);
    EXPECT_EQ(t.amountTotal, 3100);
    EXPECT_EQ(billOf(QStringLiteral("10001"))["paydate"].toString(), QStringLiteral("1151224"));
    EXPECT_EQ(billOf(QStringLiteral("10001"))["PayMoney"].toString(), QStringLiteral("2"));
}

// The stored paydate 1151201 differs from the file's 1151220, yet the state becomes "1" and not
// "2": a bill whose state is still "0" has no earlier post office payment to be doubled.
TEST_F(PostOfficeRunTest, ManualMarkIsOverwrittenWith999) {
    addBill(QStringLiteral("10001"), 1550, {}, QStringLiteral("V"),
            {{QStringLiteral("paydate"), QStringLiteral("1151201")}, {QStringLiteral("SchoolCancelMoney"), 3}});
    runText(fLine(QStringLiteral("1151220"), 1550, cancelCodeOf(QStringLiteral("10001"))));
    const QVariantMap b = billOf(QStringLiteral("10001"));
    EXPECT_EQ(b["SchoolCancelMoney"].toInt(), 999);
    EXPECT_EQ(b["PayMoney"].toString(), QStringLiteral("1"));  // manual entry left PaidState "0"
    EXPECT_EQ(b["paydate"].toString(), QStringLiteral("1151220"));
    EXPECT_EQ(b["PayMode"].toString(), QStringLiteral("F"));
}

TEST_F(PostOfficeRunTest, UpdateIsByKeyForEveryRowOfTheBill) {
    // A cancel code may carry more than one row; the amount matches the first, all are marked.
    addBill(QStringLiteral("10001"), 1550);
    core::DBConn().execute(QStringLiteral("insert into 報檢資料 (id, cancelcode, SUMMONEY) values ('10009', ?, 50)"),
                           {cancelCodeOf(QStringLiteral("10001"))});
    runText(fLine(QStringLiteral("1151220"), 1550, cancelCodeOf(QStringLiteral("10001"))));
    // Row 10009 is for 50, not 1550, and is marked all the same because it shares the cancel code.
    EXPECT_EQ(
        core::DBConn().scalar(QStringLiteral("select count(*) from 報檢資料 where SchoolCancelMoney=999")).toInt(), 2);
}

TEST_F(PostOfficeRunTest, EmptyListAndLargeTotals) {
    EXPECT_EQ(runMessage(runText(QString())),
              QStringLiteral("共完成 0 筆銷帳，失敗 0 筆銷帳\n\n共需支付郵局轉帳手續費：0 元，實收金額為 0 元"));
    // Past the 16-bit counters and beyond single-precision exactness.
    QStringList items;
    // Holds the 2500 inserts together. It is committed before the run, which so starts with no
    // transaction open.
    db::Transaction tx(core::DBConn());
    for (int i = 0; i < 2500; ++i) {
        // Pads i to four digits, so 7 gives 10007: the IDs stay unique and five characters long,
        // the width of a P key.
        const QString id = QStringLiteral("1%1").arg(i, 4, 10, QLatin1Char('0'));
        addBill(id, 40001);
        items << pLine(QStringLiteral("1151220"), 40001, id);
    }
    tx.commit();
    const RunTotals t = runText(items.join(u'\n'));
    // 2500 x 15 = 37500 is past 32767, and 2500 x 40001 = 100002500 is past 2^24, above which a
    // float cannot hold every whole number. In the message the net is grouped by commas and the
    // fee is not.
    EXPECT_EQ(t.matched, 2500);
    EXPECT_EQ(t.feeTotal, 37500);
    EXPECT_EQ(t.amountTotal, 100002500);
    EXPECT_EQ(runMessage(t),
              QStringLiteral(
                  "共完成 2500 筆銷帳，失敗 0 筆銷帳\n\n共需支付郵局轉帳手續費：37500 元，實收金額為 99,965,000 元"));
}

// RAISE(ABORT) undoes only the statement that fired the trigger, so the first bill stays marked.
// The line that hit the error is left without a result, which keeps the results in step with the
// data file.
TEST_F(PostOfficeRunTest, FailureKeepsWhatWasWrittenBefore) {
    addBill(QStringLiteral("10001"), 1550);
    addBill(QStringLiteral("10002"), 1550);
    core::DBConn().executeScript(QStringLiteral(
        "CREATE TRIGGER refuse AFTER UPDATE ON 報檢資料 WHEN NEW.id='10002' BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    lines = readPostOfficeText(joined({pLine(QStringLiteral("1151220"), 1550, QStringLiteral("10001")),
                                       pLine(QStringLiteral("1151220"), 1550, QStringLiteral("10002"))}));
    EXPECT_THROW(PostOfficeRun(core::DBConn()).run(lines, QStringLiteral("1151226")), db::DbError);
    EXPECT_EQ(billOf(QStringLiteral("10001"))["SchoolCancelMoney"].toInt(), 999);
    EXPECT_EQ(billOf(QStringLiteral("10002"))["SchoolCancelMoney"].toInt(), 0);
    EXPECT_EQ(lines[0].result, QStringLiteral("成功"));
    EXPECT_TRUE(lines[1].result.isEmpty());
}

// The limit itself still has the lower fee, and an amount of 0 costs 6 as well.
TEST(PostOfficeRunRules, Fee) {
    EXPECT_EQ(postOfficeFee(0), 6);
    EXPECT_EQ(postOfficeFee(20000), 6);
    EXPECT_EQ(postOfficeFee(20001), 15);
}

// A date passes when it has seven characters, shares its first three, the ROC year, with today and
// does not come after today as text. There is no calendar check: 1151399 would be month 13, day
// 99, but it sorts before 1151426 and passes.
TEST(PostOfficeRunRules, TransactionDate) {
    struct {
        const char* date;
        const char* today;
        bool accepted;
    } cases[] = {
        {"1151226", "1151226", true},                                  // today
        {"1150101", "1151226", true},                                  // earlier this year
        {"1151227", "1151226", false},                                 // a later day
        {"1160101", "1151226", false},                                 // next year
        {"1141226", "1151226", false},                                 // previous ROC year
        {"1151231", "1160105", false},                                 // a December date typed in January
        {"115122", "1151226", false},                                  // six characters
        {"11512260", "1151226", false}, {"1151399", "1151426", true},  // month and day are compared as text only
        {"", "1151226", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(transactionDateAccepted(QString::fromLatin1(c.date), QString::fromLatin1(c.today)), c.accepted);
    }
}

// The minus sign does not count as a digit when the commas are set: -1500 gives -1,500.
TEST(PostOfficeRunRules, MoneyFormat) {
    EXPECT_EQ(formatMoney(0), QStringLiteral("0"));
    EXPECT_EQ(formatMoney(999), QStringLiteral("999"));
    EXPECT_EQ(formatMoney(1000), QStringLiteral("1,000"));
    EXPECT_EQ(formatMoney(1234567890), QStringLiteral("1,234,567,890"));
    EXPECT_EQ(formatMoney(-1500), QStringLiteral("-1,500"));
}

namespace {

// After a failed run: a line reads "成功" exactly when its bill carries this run's mark in the
// data file, and the stored totals count those lines.
void expectResultsTellTheDataFile(const QVector<PostOfficeLine>& lines, const RunTotals& stored, const QString& date) {
    qint64 marked = 0, fees = 0;
    for (const PostOfficeLine& l : lines) {
        // An F line is looked up by cancel code, a P line by bill ID. A column name cannot be
        // bound to a placeholder, so it goes in through arg(), while the values are bound.
        const QString column = l.place == u'F' ? QStringLiteral("cancelcode") : QStringLiteral("id");
        // The date is part of the condition because a mark of 999 alone could come from an earlier
        // run. More than one row may share a cancel code, hence > 0 and not == 1.
        const bool inFile =
            core::DBConn()
                .scalar(QStringLiteral("select count(*) from 報檢資料 where %1=? and SchoolCancelMoney=999 "
                                       "and PostCancelDate=?")
                            .arg(column),
                        {l.key, date})
                .toInt() > 0;
        EXPECT_EQ(l.result == QStringLiteral("成功"), inFile) << l.key.toStdString();
        EXPECT_TRUE(l.result.isEmpty() || l.result == QStringLiteral("成功") || l.result == QStringLiteral("銷帳失敗"));
        if (inFile) {
            ++marked;
            fees += postOfficeFee(l.amount);
        }
    }
    EXPECT_EQ(stored.matched, marked);
    EXPECT_EQ(stored.feeTotal, fees);
}

}  // namespace

// Three kinds of failure around bill 10003. ABORT undoes one statement, so the earlier bill stays.
// ROLLBACK ends the whole transaction, so the earlier bill goes too. The deferred foreign key is
// checked only at commit, so the statements succeed and the batch is lost at the end.
TEST_F(PostOfficeRunTest, AFailedRunTellsWhatTheDataFileHoldsAndWhy) {
    const struct {
        const char* name;
        const char* setup;  // makes the write of bill 10003 (or the commit) fail
        bool earlierLinesKept;
        const char* cause;
    } cases[] = {
        {"the statement is refused",
         "CREATE TRIGGER refuse BEFORE UPDATE ON 報檢資料 WHEN NEW.id='10003' BEGIN SELECT RAISE(ABORT, '拒絕'); END;",
         true, "資料庫發生錯誤（拒絕）"},
        {"the engine undoes the batch",
         "CREATE TRIGGER refuse BEFORE UPDATE ON 報檢資料 WHEN NEW.id='10003' BEGIN SELECT RAISE(ROLLBACK, '拒絕'); END;",
         false, "資料庫發生錯誤（拒絕）"},
        {"the final write fails",
         "PRAGMA foreign_keys=ON; CREATE TABLE parent(k TEXT PRIMARY KEY);"
         "CREATE TABLE kid(k TEXT REFERENCES parent(k) DEFERRABLE INITIALLY DEFERRED);"
         "CREATE TRIGGER refuse AFTER UPDATE ON 報檢資料 WHEN NEW.id='10003' BEGIN INSERT INTO kid VALUES ('x'); END;",
         false, "FOREIGN KEY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one data file, so what the previous one set up is removed first.
        core::DBConn().executeScript(QStringLiteral(
            "DROP TRIGGER IF EXISTS refuse; DROP TABLE IF EXISTS kid; DROP TABLE IF EXISTS parent; DELETE FROM 報檢資料;"));
        for (const char* id : {"10001", "10002", "10003", "10004"})
            addBill(QString::fromLatin1(id), 1550);
        // Comes after the bills are added, so that the trigger meets only the run's own writes.
        core::DBConn().executeScript(QString::fromUtf8(c.setup));
        lines = readPostOfficeText(joined({pLine(QStringLiteral("1151220"), 1550, QStringLiteral("10001")),
                                           pLine(QStringLiteral("1151220"), 999, QStringLiteral("10002")),  // no bill
                                           pLine(QStringLiteral("1151220"), 1550, QStringLiteral("10003")),
                                           pLine(QStringLiteral("1151220"), 1550, QStringLiteral("10004"))}));
        try {
            PostOfficeRun(core::DBConn()).run(lines, QStringLiteral("1151226"));
            ADD_FAILURE() << "the run did not fail";
        } catch (const PostOfficeRunError& e) {
            expectResultsTellTheDataFile(lines, e.stored(), QStringLiteral("1151226"));
            EXPECT_EQ(lines[0].result == QStringLiteral("成功"), c.earlierLinesKept);
            // This holds even where the batch is undone, since a line that matched no bill had
            // written nothing.
            EXPECT_EQ(lines[1].result, QStringLiteral("銷帳失敗"));
            EXPECT_TRUE(lines[2].result.isEmpty());
            EXPECT_TRUE(lines[3].result.isEmpty());
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("銷帳未能全部完成："))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.cause))) << e.message().toStdString();
            // When the engine rolls back, its savepoints are gone too, and an error about that
            // must not hide the real cause.
            EXPECT_FALSE(e.message().contains(QStringLiteral("savepoint"))) << e.message().toStdString();
            // Of four lines one failed, so three are either stored or unpaid: 1 and 2 if the
            // earlier bill was kept, 0 and 3 if not.
            const qint64 stored = c.earlierLinesKept ? 1 : 0;
            EXPECT_TRUE(e.message().contains(
                QStringLiteral("已存入資料庫 %1 筆銷帳，失敗 1 筆銷帳，未銷帳 %2 筆").arg(stored).arg(3 - stored)))
                << e.message().toStdString();
        }
        // The connection is usable again.
        EXPECT_EQ(core::DBConn().scalar(QStringLiteral("select count(*) from 報檢資料")).toInt(), 4);
        core::DBConn().executeScript(QStringLiteral("PRAGMA foreign_keys=OFF;"));
    }
}

TEST_F(PostOfficeRunTest, ARunOnAFullDiskMarksOnlyWhatTheFileTook) {
    // A data file that cannot grow: the marks need new pages after a while.
    QStringList items;
    {
        db::Transaction tx(core::DBConn());
        for (int i = 0; i < 3000; ++i) {
            const QString id = QStringLiteral("1%1").arg(i, 4, 10, QLatin1Char('0'));
            addBill(id, 1550);
            // Even i gives an F line and odd i a P line, so the checks afterwards go through both
            // key columns.
            items << (i % 2 ? pLine(QStringLiteral("1151220"), 1550, id)
                            : fLine(QStringLiteral("1151220"), 1550, cancelCodeOf(id)));
        }
        tx.commit();
    }
    const qint64 pages = core::DBConn().scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
    // With the limit at the present size no page can be added. Writing the marks makes the rows
    // longer, until SQLite reports that the database is full.
    core::DBConn().scalar(QStringLiteral("PRAGMA max_page_count=%1").arg(pages));
    lines = readPostOfficeText(items.join(u'\n'));
    try {
        PostOfficeRun(core::DBConn()).run(lines, QStringLiteral("1151226"));
        ADD_FAILURE() << "the run did not fail";
    } catch (const PostOfficeRunError& e) {
        expectResultsTellTheDataFile(lines, e.stored(), QStringLiteral("1151226"));
        EXPECT_LT(e.stored().matched, 3000);
        EXPECT_TRUE(e.message().contains(QStringLiteral("資料庫檔案所在的磁碟已滿，無法寫入資料")))
            << e.message().toStdString();
    }
    // Room again: the same lines run to the end.
    core::DBConn().scalar(QStringLiteral("PRAGMA max_page_count=1073741823"));
    // Bills marked before the failure match again, as the same payment date is no obstacle, so the
    // count is the full 3000.
    EXPECT_EQ(PostOfficeRun(core::DBConn()).run(lines, QStringLiteral("1151226")).matched, 3000);
}
