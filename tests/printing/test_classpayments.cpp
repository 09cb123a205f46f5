// The class statistics without the panel: per class of a department, the students who have
// registered and those who have paid, and whether ticked classes have anyone to list.

#include "printing/ClassPayments.h"
#include "printing/PrintRulesTest.h"

namespace {

class ClassPaymentsTest : public testing_support::PrintRulesTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        // 甲班: 王小明 paid one of his two bills, 李小華 paid. 乙班: 陳大同 paid, 林未繳 has not,
        // 張未報 has no bill. 資訊科 一年級 has no classes. 夜校 is another department.
        addStudent("A100000001", "王小明", "日校", "電機科", "三年級", "甲班");
        bill("1000101226", "A100000001", 1360, true);
        bill("1000201226", "A100000001", 1360);
        addStudent("A100000002", "李小華", "日校", "電機科", "三年級", "甲班");
        bill("1000301226", "A100000002", 1360, true);
        addStudent("A100000003", "陳大同", "日校", "電機科", "三年級", "乙班");
        bill("1000401226", "A100000003", 1360, true);
        addStudent("A100000004", "林未繳", "日校", "電機科", "三年級", "乙班");
        bill("1000501226", "A100000004", 1360);
        addStudent("A100000005", "張未報", "日校", "電機科", "三年級", "乙班");
        addStudent("A100000006", "趙無班", "日校", "資訊科", "一年級", "");
        bill("1000601226", "A100000006", 1360);
        addStudent("A100000007", "黃夜校", "夜校", "電機科", "三年級", "甲班");
        bill("1000701226", "A100000007", 1360, true);
    }
};

TEST_F(ClassPaymentsTest, EachClassCountsItsRegisteredAndPaidStudentsOnce) {
    QStringList rows;
    const QVector<printing::ClassPayment> classes = printing::classPayments(core::DBConn(), "日校");
    for (const printing::ClassPayment& c : classes)
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(c.subject, c.grade, c.cls).arg(c.registered).arg(c.paid);
    EXPECT_EQ(rows, (QStringList{"資訊科 一年級  1 0", "電機科 三年級 甲班 2 2", "電機科 三年級 乙班 2 1"}));

    EXPECT_TRUE(printing::anyRegistered(classes));
    EXPECT_FALSE(printing::anyRegistered({}));
    printing::ClassPayment none = classes.first();
    none.registered = 0;
    EXPECT_FALSE(printing::anyRegistered({none, none}));
    EXPECT_TRUE(printing::anyRegistered({none, classes.last()}));
}

TEST_F(ClassPaymentsTest, TheTickedClassesPrintByTheirOwnValuesAndShowTheirRemark) {
    const QVector<printing::ClassPayment> classes = printing::classPayments(core::DBConn(), "日校");
    ASSERT_EQ(classes.size(), 3);
    QStringList remarks;
    for (const printing::ClassPayment& c : classes)
        remarks << printing::classPaymentRemark(c);
    EXPECT_EQ(remarks, (QStringList{"", "全班皆已繳款", ""}));

    // The class without classes stays without a class condition; the order is the ticked one.
    const std::optional<printing::PrintPlan> plan =
        printing::planPrint("VCP", printing::classPrintRows({classes[1], classes[0]}), {}, {}, "日校", "0");
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->where, QStringLiteral("((部別='日校' and 科='電機科' and 年='三年級' and 班='甲班' ) or "
                                          "(部別='日校' and 科='資訊科' and 年='一年級' )) and summoney<>0  "));
}

}  // namespace
