// The overdue reprint's rules without the panel: the new deadline and its grace days, the checks
// before a reprint, one row per student with an unpaid bill and the cascade over unpaid bills.

#include "printing/ClassBills.h"
#include "printing/OverdueSlips.h"
#include "printing/PrintRulesTest.h"

#include <optional>

namespace {

// Checks the rules behind the overdue reprint by calling them directly, with no panel. The first
// tests need no data: they turn a day and a number of grace days into the deadline, and the box
// text and tick into a refusal or a go-ahead. The later ones fill a data file with paid and unpaid
// bills and ask for the rows and the choices at each level. In both, a bill that is paid must
// disappear from the lists and from the levels above it once nothing unpaid is left there.
TEST(OverdueDeadline, IsTodayPlusTheGraceDaysInRocForm) {
    // The ROC year is the Gregorian year less 1911. 2015-12-31 plus 2 days crosses into 2016,
    // giving 1050102; 2016-02-27 plus 3 passes the leap day to 1050301. Year 4 is padded to 004 in
    // the stored form, while the label pads nothing.
    struct Case {
        QDate today;
        int days;
        const char* deadline;
        const char* label;
    } cases[] = {
        {QDate(2026, 12, 26), 0, "1151226", "【新繳費期限：115年12月26日】"},
        {QDate(2015, 12, 31), 2, "1050102", "【新繳費期限：105年1月2日】"},
        {QDate(2016, 2, 27), 3, "1050301", "【新繳費期限：105年3月1日】"},
        {QDate(1915, 1, 1), 4, "0040105", "【新繳費期限：4年1月5日】"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deadline);
        EXPECT_EQ(printing::overdueDeadline(c.today, c.days), QString::fromUtf8(c.deadline));
        EXPECT_EQ(printing::overdueDeadlineLabel(c.today, c.days), QString::fromUtf8(c.label));
    }
    EXPECT_EQ(printing::graceDaysOf(""), 0);
    EXPECT_EQ(printing::graceDaysOf("x"), 0);
    EXPECT_EQ(printing::graceDaysOf("3"), 3);
    // The limit of 4 is not applied here: 9 comes back as 9, and overdueRefusal() is what turns it
    // down.
    EXPECT_EQ(printing::graceDaysOf("9"), 9);
}

TEST(OverdueRefusal, AsksForTheGraceDaysThenTheirLimitThenATickedStudent) {
    const QString forgot = "您忘了輸入補繳寬限期，請輸入後繼續操作";
    const QString tooMany = "您所輸入的寬容日數過大，請修改後再試";
    const QString noneTicked = "您並選取任何資料";
    struct Case {
        const char* grace;
        bool ticked;
        // An empty optional means that nothing stands in the way of printing.
        std::optional<QString> refusal;
    } cases[] = {
        {"", true, forgot},       {" ", false, forgot},     {"5", true, tooMany},      {"9", false, tooMany},
        {"4", false, noneTicked}, {"0", false, noneTicked}, {"4", true, std::nullopt}, {"0", true, std::nullopt},
    };
    for (const Case& c : cases) {
        // The quotes make the blank and the empty grace text distinguishable in a failure message.
        SCOPED_TRACE(std::string("'") + c.grace + "' ticked " + (c.ticked ? "yes" : "no"));
        EXPECT_EQ(printing::overdueRefusal(c.grace, c.ticked), c.refusal);
    }
    // The box takes the digits 0 to 4 of the ASCII keys only (not the full-width ４).
    for (const QChar c : QString("01234"))
        EXPECT_TRUE(printing::isGraceDigit(c)) << int(c.unicode());
    // QChar::isDigit() accepts the full-width ４ as well, so the rule has to compare with the ASCII
    // range itself.
    for (const QChar c : QString("5a-４ "))
        EXPECT_FALSE(printing::isGraceDigit(c)) << int(c.unicode());
}

// Holds the bills for the query tests. The cancel codes are fixed here instead of generated, so
// the expected rows can be written out in full.
class OverdueSlipsTest : public testing_support::PrintRulesTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        // 甲班: 王小明 with two unpaid bills, 李小華 with one, 陳大同 paid, 林無號 without a student
        // number. 資訊科 一年級 has no classes; 汽車科's only bill is paid.
        addStudent("A100000001", "王小明", "日校", "電機科", "三年級", "甲班", "S01");
        // The higher code is stored first, so a query that took the first stored bill instead of
        // the lowest code would show 890 and fail.
        bill("1000201226", "A100000001", 890);
        bill("1000101226", "A100000001", 1360);
        addStudent("A100000002", "李小華", "日校", "電機科", "三年級", "甲班", "S02");
        bill("1000301226", "A100000002", 1360);
        addStudent("A100000003", "陳大同", "日校", "電機科", "三年級", "甲班", "S03");
        bill("1000401226", "A100000003", 1360, true);
        addStudent("A100000004", "林無號", "日校", "電機科", "三年級", "甲班");
        bill("1000501226", "A100000004", 1360);
        addStudent("A100000005", "趙無班", "日校", "資訊科", "一年級", "", "I01");
        bill("1000601226", "A100000005", 700);
        addStudent("A100000006", "黃已繳", "日校", "汽車科", "二年級", "乙班", "C01");
        bill("1000701226", "A100000006", 1360, true);
        // The night student has the same subject, grade and class names as the day class; a query
        // that ignored the department would list him there.
        addStudent("A100000007", "張夜校", "夜校", "電機科", "三年級", "甲班", "N01");
        bill("1000801226", "A100000007", 1360);
    }

    // Reads the rows of 日校 only. A cls of nullopt asks for a grade without classes, and each row
    // becomes one text joined by spaces.
    static QStringList rows(const std::optional<QString>& cls, const QString& subject = "電機科",
                            const QString& grade = "三年級") {
        QStringList out;
        for (const printing::OverdueRow& r : printing::overdueRows(core::DBConn(), "日校", subject, grade, cls))
            out << QStringList{r.studentNo, r.name, r.cancelcode, r.amount}.join(' ');
        return out;
    }
};

TEST_F(OverdueSlipsTest, EachStudentWithAnUnpaidBillOnceWithTheFirstOfThoseBills) {
    EXPECT_EQ(rows("甲班"), (QStringList{"S01 王小明 1000101226 1360", "S02 李小華 1000301226 1360"}));
    EXPECT_EQ(rows(std::nullopt, "資訊科", "一年級"), QStringList{"I01 趙無班 1000601226 700"});
}

TEST_F(OverdueSlipsTest, EveryLevelOfTheCascadeOffersOnlyWhatHasAnUnpaidBill) {
    EXPECT_EQ(printing::classBillDepartments(core::DBConn()), (QStringList{"日校", "夜校"}));
    // 汽車科 is paid in full.
    EXPECT_EQ(values(printing::overdueSubjects("日校"), "科"), (QStringList{"資訊科", "電機科"}));
    EXPECT_EQ(values(printing::overdueGrades("日校", "電機科"), "年"), QStringList{"三年級"});
    // The subject's only bill is paid, so asking for its grades directly gives an empty list.
    EXPECT_TRUE(values(printing::overdueGrades("日校", "汽車科"), "年").isEmpty());
    EXPECT_EQ(values(printing::overdueClasses("日校", "電機科", "三年級"), "班"), QStringList{"甲班"});
    // A grade without classes gives one empty class name, not an empty list.
    EXPECT_EQ(values(printing::overdueClasses("日校", "資訊科", "一年級"), "班"), QStringList{""});

    // Once the night school's bill is paid it offers nothing.
    core::DBConn().execute("UPDATE 報檢資料 SET SchoolCancelMoney = SUMMONEY WHERE idno = 'A100000007'");
    EXPECT_EQ(printing::classBillDepartments(core::DBConn()), QStringList{"日校"});
}

}  // namespace
