// The PostOfficeRun: matching lines to bills, the paid state, fees, totals and the date check.

#include "payments/PayTestData.h"
#include "payments/PostOfficeRun.h"

#include "platform/db/Db.h"
#include "platform/ui/Clock.h"

#include <gtest/gtest.h>

using namespace payments;
using namespace paytest;

namespace {

class PostOfficeRunTest : public testing_support::DataFileTest {
protected:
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
    EXPECT_EQ(runMessage(t), QStringLiteral("共完成 2 筆銷帳，失敗 0 筆銷帳\n\n共需支付郵局轉帳手續費：21 元，實收金額為 39,980 元"));
}

TEST_F(PostOfficeRunTest, WrongAmountOrKeyFailsAndWritesNothing) {
    addBill(QStringLiteral("10001"), 1550);
    addBill(QStringLiteral("10002"), 1550);
    const QVariantMap before = billOf(QStringLiteral("10001"));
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
    EXPECT_EQ(runMessage(t), QStringLiteral("共完成 0 筆銷帳，失敗 5 筆銷帳\n\n共需支付郵局轉帳手續費：0 元，實收金額為 0 元"));
}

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
    EXPECT_EQ(core::DBConn().scalar(QStringLiteral("select count(*) from 報檢資料 where SchoolCancelMoney=999")).toInt(), 2);
}

TEST_F(PostOfficeRunTest, EmptyListAndLargeTotals) {
    EXPECT_EQ(runMessage(runText(QString())),
              QStringLiteral("共完成 0 筆銷帳，失敗 0 筆銷帳\n\n共需支付郵局轉帳手續費：0 元，實收金額為 0 元"));
    // Past the 16-bit counters and beyond single-precision exactness.
    QStringList items;
    db::Transaction tx(core::DBConn());
    for (int i = 0; i < 2500; ++i) {
        const QString id = QStringLiteral("1%1").arg(i, 4, 10, QLatin1Char('0'));
        addBill(id, 40001);
        items << pLine(QStringLiteral("1151220"), 40001, id);
    }
    tx.commit();
    const RunTotals t = runText(items.join(u'\n'));
    EXPECT_EQ(t.matched, 2500);
    EXPECT_EQ(t.feeTotal, 37500);
    EXPECT_EQ(t.amountTotal, 100002500);
    EXPECT_EQ(runMessage(t), QStringLiteral("共完成 2500 筆銷帳，失敗 0 筆銷帳\n\n共需支付郵局轉帳手續費：37500 元，實收金額為 99,965,000 元"));
}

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

TEST(PostOfficeRunRules, Fee) {
    EXPECT_EQ(postOfficeFee(0), 6);
    EXPECT_EQ(postOfficeFee(20000), 6);
    EXPECT_EQ(postOfficeFee(20001), 15);
}

TEST(PostOfficeRunRules, TransactionDate) {
    struct {
        const char* date;
        const char* today;
        bool accepted;
    } cases[] = {
        {"1151226", "1151226", true},   // today
        {"1150101", "1151226", true},   // earlier this year
        {"1151227", "1151226", false},  // a later day
        {"1160101", "1151226", false},  // next year
        {"1141226", "1151226", false},  // previous ROC year
        {"1151231", "1160105", false},  // a December date typed in January
        {"115122", "1151226", false},   // six characters
        {"11512260", "1151226", false},
        {"1151399", "1151426", true},   // month and day are compared as text only
        {"", "1151226", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(transactionDateAccepted(QString::fromLatin1(c.date), QString::fromLatin1(c.today)), c.accepted);
    }
}

TEST(PostOfficeRunRules, MoneyFormat) {
    EXPECT_EQ(formatMoney(0), QStringLiteral("0"));
    EXPECT_EQ(formatMoney(999), QStringLiteral("999"));
    EXPECT_EQ(formatMoney(1000), QStringLiteral("1,000"));
    EXPECT_EQ(formatMoney(1234567890), QStringLiteral("1,234,567,890"));
    EXPECT_EQ(formatMoney(-1500), QStringLiteral("-1,500"));
}
