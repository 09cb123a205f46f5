// The class print panel's rules without the panel: the unpaid bills per class and per student,
// the cascade over the class bill groups, and the trade label of the class sheets' work table.

#include "printing/ClassBills.h"
#include "printing/PrintRulesTest.h"

#include <optional>

namespace {

TEST(ConfirmedTradeLabel, CutsTheTradeTextAtCodeExemptionAndSubsidies) {
    struct Case {
        QString v, name, label;
    } cases[] = {
        {"02000全測", "工業配線", "02000 工業配線全測"},
        {"03000免學審查費", "室內配線", "03000 室內配線免學【補助:審查費】"},
        {"06700免術", "", "06700 免術"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printing::confirmedTradeLabel(c.v, c.name), c.label) << c.v.toStdString();
}

class ClassBillsTest : public testing_support::PrintRulesTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        // 日校 電機科 三年級 甲班 and 乙班, 資訊科 一年級 without classes; 夜校 has a 電機科 三年級
        // 甲班 of its own and a 二年級; 進修部's only bill is paid.
        addStudent("A100000001", "王小明", "日校", "電機科", "三年級", "甲班", "30101");
        bill("1000101226", "A100000001", 1600);
        bill("1000201226", "A100000001", 1220);
        addStudent("A100000002", "李小華", "日校", "電機科", "三年級", "甲班", "30102");
        bill("1000301226", "A100000002", 1220);
        addStudent("A100000003", "黃已繳", "日校", "電機科", "三年級", "甲班", "30103");
        bill("1000401226", "A100000003", 1600, true);
        addStudent("A100000004", "張大同", "日校", "電機科", "三年級", "乙班", "30201");
        bill("1000501226", "A100000004", 1600);
        addStudent("A100000005", "陳美玲", "日校", "資訊科", "一年級", "", "10001");
        bill("1000601226", "A100000005", 950);
        addStudent("A100000006", "林夜甲", "夜校", "電機科", "三年級", "甲班", "50101");
        bill("1000701226", "A100000006", 1600);
        addStudent("A100000007", "趙夜二", "夜校", "電機科", "二年級", "丁班", "50201");
        bill("1000801226", "A100000007", 1600);
        addStudent("A100000008", "周進修", "進修部", "商業科", "一年級", "甲班", "70101");
        bill("1000901226", "A100000008", 1600, true);
    }
};

TEST_F(ClassBillsTest, ClassesCountTheirUnpaidBillsWithinTheDepartmentNewestClassFirst) {
    struct Case {
        const char* dept;
        const char* subject;
        QStringList rows;  // 科 年 班 count
    } cases[] = {
        {"日校", "全部", {"電機科 三年級 甲班 3", "電機科 三年級 乙班 1", "資訊科 一年級  1"}},
        {"日校", "資訊科", {"資訊科 一年級  1"}},
        {"夜校", "全部", {"電機科 三年級 甲班 1", "電機科 二年級 丁班 1"}},
        {"進修部", "全部", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + c.subject);
        QStringList rows;
        for (const printing::ClassBillCount& r : printing::unpaidClassBills(core::DBConn(), c.dept, c.subject)) {
            EXPECT_EQ(r.dept, c.dept);
            rows << QStringList{r.subject, r.grade, r.cls, r.bills}.join(' ');
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(ClassBillsTest, StudentsBillsOfOneClassOrOfAGradeWithoutClasses) {
    struct Case {
        const char *dept, *subject, *grade;
        std::optional<QString> cls;
        QStringList bills;  // 學號 cancelcode 總金額
    } cases[] = {
        {"日校",
         "電機科",
         "三年級",
         "甲班",
         {"30101 1000101226 1600", "30101 1000201226 1220", "30102 1000301226 1220"}},
        {"日校", "電機科", "三年級", "乙班", {"30201 1000501226 1600"}},
        {"夜校", "電機科", "三年級", "甲班", {"50101 1000701226 1600"}},
        {"日校", "資訊科", "一年級", std::nullopt, {"10001 1000601226 950"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + c.subject + c.grade + c.cls.value_or("-").toStdString());
        QStringList bills;
        for (const printing::PersonBill& b :
             printing::unpaidPersonBills(core::DBConn(), c.dept, c.subject, c.grade, c.cls))
            bills << QStringList{b.studentNo, b.cancelcode, b.amount}.join(' ');
        EXPECT_EQ(bills, c.bills);
    }
}

TEST_F(ClassBillsTest, CascadeOffersTheValuesOfTheChosenDepartmentOnly) {
    // 進修部 has no unpaid bill.
    EXPECT_EQ(printing::classBillDepartments(core::DBConn()), (QStringList{"日校", "夜校"}));
    EXPECT_EQ(values(printing::classBillSubjects("日校"), "科"), (QStringList{"資訊科", "電機科"}));
    EXPECT_EQ(values(printing::classBillSubjects("夜校"), "科"), QStringList{"電機科"});
    EXPECT_EQ(values(printing::classBillGrades("日校", "電機科"), "年"), QStringList{"三年級"});
    EXPECT_EQ(values(printing::classBillGrades("夜校", "電機科"), "年"), (QStringList{"二年級", "三年級"}));
    EXPECT_EQ(values(printing::classBillClasses("日校", "電機科", "三年級"), "班"), (QStringList{"乙班", "甲班"}));
    EXPECT_EQ(values(printing::classBillClasses("夜校", "電機科", "三年級"), "班"), QStringList{"甲班"});
    // A grade without classes offers one Null class, which hides the class combo.
    EXPECT_EQ(values(printing::classBillClasses("日校", "資訊科", "一年級"), "班"), QStringList{""});
}

}  // namespace
