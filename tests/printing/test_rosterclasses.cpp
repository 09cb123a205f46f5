// The roster's classes as the blank forms panel offers them, without the panel: "全部" at each
// level of the cascade, and the order of the classes listed with the class combo shown or not.

#include "printing/PrintRulesTest.h"
#include "printing/RosterClasses.h"

#include <optional>

namespace {

// Builds a small roster and checks the choices that come out of it. Five students are in 日校 and
// one is in 夜校, so a query for 日校 that lost its department filter would show 汽車科 or 丁班. The tests
// compare whole lists, so order counts as well as content.
class RosterClassesTest : public testing_support::PrintRulesTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        addStudent("A100000001", "王小明", "日校", "電機科", "三年級", "甲班");
        addStudent("A100000002", "李小華", "日校", "電機科", "三年級", "乙班");
        addStudent("A100000003", "林一年", "日校", "電機科", "一年級", "甲班");
        // An empty class name makes 資訊科 二年級 a grade without classes, which both tests expect as an
        // entry of its own.
        addStudent("A100000004", "張資訊", "日校", "資訊科", "二年級", "");
        addStudent("A100000005", "陳資三", "日校", "資訊科", "三年級", "丙班");
        addStudent("A100000006", "黃夜校", "夜校", "汽車科", "二年級", "丁班");
    }
};

// Each case fixes the levels above and compares what the next one offers. With "全部" for subject
// and grade, the five 日校 students give four values: 甲班 occurs in 一年級 and 三年級 but is offered once.
TEST_F(RosterClassesTest, AllAtALevelWidensTheLevelsBelowIt) {
    EXPECT_EQ(printing::rosterDepartments(core::DBConn()), (QStringList{"日校", "夜校"}));
    EXPECT_EQ(values(printing::rosterSubjects("日校"), "科"), (QStringList{"資訊科", "電機科"}));
    struct Case {
        const char *subject, *grade;  // grade nullptr: the grades offered
        QStringList offered;
    } cases[] = {
        {"電機科", nullptr, {"三年級", "一年級"}},
        {"全部", nullptr, {"三年級", "二年級", "一年級"}},
        {"電機科", "三年級", {"甲班", "乙班"}},
        {"全部", "三年級", {"甲班", "丙班", "乙班"}},
        {"全部", "全部", {"甲班", "丙班", "乙班", ""}},
        {"資訊科", "二年級", {""}},  // no classes: the class combo hides
    };
    for (const Case& c : cases) {
        // The "-" stands in for a null grade, which must not be added to a std::string.
        SCOPED_TRACE(std::string(c.subject) + (c.grade ? c.grade : "-"));
        if (c.grade)
            EXPECT_EQ(values(printing::rosterClassChoices("日校", c.subject, c.grade), "班"), c.offered);
        else
            EXPECT_EQ(values(printing::rosterGrades("日校", c.subject), "年"), c.offered);
    }
}

// Hiding the combo turns the order round inside each subject while the subjects keep their places:
// 電機科 runs 一年級 甲班, 三年級 甲班, 三年級 乙班 when shown, and exactly backwards when hidden.
TEST_F(RosterClassesTest, ListedClassesFollowTheClassComboShownOrHidden) {
    struct Case {
        const char *subject, *grade;
        std::optional<QString> cls;  // nullopt: the class combo is hidden
        QStringList listed;
    } cases[] = {
        {"全部",
         "全部",
         "全部",
         {"資訊科 二年級 ", "資訊科 三年級 丙班", "電機科 一年級 甲班", "電機科 三年級 甲班", "電機科 三年級 乙班"}},
        {"全部",
         "全部",
         std::nullopt,
         {"資訊科 三年級 丙班", "資訊科 二年級 ", "電機科 三年級 乙班", "電機科 三年級 甲班", "電機科 一年級 甲班"}},
        {"電機科", "三年級", "乙班", {"電機科 三年級 乙班"}},
        {"全部", "三年級", "全部", {"資訊科 三年級 丙班", "電機科 三年級 甲班", "電機科 三年級 乙班"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + c.grade + c.cls.value_or("-").toStdString());
        QStringList listed;
        for (const printing::RosterClass& r :
             printing::rosterClasses(core::DBConn(), "日校", c.subject, c.grade, c.cls)) {
            EXPECT_EQ(r.dept, "日校");
            // An empty class still gets its separator, hence the trailing blank in "資訊科 二年級 ".
            listed << QStringList{r.subject, r.grade, r.cls}.join(' ');
        }
        EXPECT_EQ(listed, c.listed);
    }
}

}  // namespace
