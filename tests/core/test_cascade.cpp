// The roster cascade: each level empties the levels below and the result list, fills its own
// combo from the caller's query, and a Null class hides the class level.
#include "core/cascade/Cascade.h"

#include "support/DataFileTest.h"
#include "support/Items.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTreeWidget>

using testing_support::comboItems;

// GoogleTest finds PrintTo through the argument's own namespace, which for QString is the global
// one, so this overload has to stay outside the anonymous namespace below.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Every widget starts dirty: each combo holds a selected "old", the list has a row and the count
// label a text, so a level that is not emptied shows up. fired counts the index changes that reach
// a connected handler during the fill under test.
class CascadeTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        // 日校: 電機科 三年級 甲/乙班, 電機科 二年級 甲班, 機械科 三年級 without classes;
        // 進修部: 汽車科 一年級 with one class and one row without.
        addStudent("A100000001", "一", "日校", "電機科", "三年級", "甲班");
        addStudent("A100000002", "二", "日校", "電機科", "三年級", "乙班");
        addStudent("A100000003", "三", "日校", "電機科", "二年級", "甲班");
        addStudent("A100000004", "四", "日校", "機械科", "三年級", "");
        addStudent("A100000005", "五", "日校", "機械科", "三年級", "");
        addStudent("A100000006", "六", "進修部", "汽車科", "一年級", "");
        addStudent("A100000007", "七", "進修部", "汽車科", "一年級", "丙班");
        list.setColumnCount(2);
        // The stale item is selected before the handlers are connected, so fired still stands at 0
        // when a test begins. Emptying a combo then moves its index from 0 to -1, which would be
        // counted if the fill let the signal out.
        for (QComboBox* c : {&sub, &grade, &cls}) {
            c->addItem(QStringLiteral("old"));
            c->setCurrentIndex(0);
        }
        new QTreeWidgetItem(&list, QStringList{QStringLiteral("row")});
        count.setText(QStringLiteral("3 筆"));
        // The panels' level handlers run from the operator's choice only.
        for (QComboBox* c : {&sub, &grade, &cls})
            QObject::connect(c, &QComboBox::currentIndexChanged, [this] { ++fired; });
    }

    static QString subjects() { return QStringLiteral("SELECT DISTINCT 科 FROM 學籍資料 WHERE 部別=? ORDER BY 科"); }
    static QString grades() {
        return QStringLiteral("SELECT DISTINCT 年 FROM 學籍資料 WHERE 部別=? AND 科=? ORDER BY 年");
    }
    // Sorting by 身分證 returns the rows in the order SetUp added them. That order matters, because
    // the last row decides whether the class level is shown.
    static QString classes() {
        return QStringLiteral("SELECT 班 FROM 學籍資料 WHERE 部別=? AND 科=? AND 年=? ORDER BY 身分證");
    }

    QComboBox sub, grade, cls;
    QTreeWidget list;
    QLabel count, classLabel;
    int fired = 0;
};

}  // namespace

TEST_F(CascadeTest, SubjectLevelEmptiesEverythingBelowAndFillsInQueryOrder) {
    core::FillSubCombo(core::DBConn(), &sub, &grade, &cls, &list, 0, subjects(), {QStringLiteral("日校")}, &count);
    EXPECT_EQ(comboItems(sub), QStringList({"機械科", "電機科"}));
    EXPECT_EQ(sub.currentIndex(), -1);
    EXPECT_EQ(grade.count(), 0);
    EXPECT_EQ(cls.count(), 0);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(count.text(), QString());
    // All three combos went from index 0 to -1 and sub gained two items, yet no handler ran.
    EXPECT_EQ(fired, 0);
}

TEST_F(CascadeTest, AnotherDepartmentWithoutSubjectsStillEmptiesTheLevelsBelow) {
    core::FillSubCombo(core::DBConn(), &sub, &grade, &cls, &list, 1, subjects(), {QStringLiteral("夜校")});
    // No student is in 夜校, so the query gives no row; 全部 comes from the flag alone.
    EXPECT_EQ(comboItems(sub), QStringList{"全部"});
    EXPECT_EQ(grade.count(), 0);
    EXPECT_EQ(cls.count(), 0);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    // Without a count label the caller's label is left alone.
    EXPECT_EQ(count.text(), QStringLiteral("3 筆"));
}

TEST_F(CascadeTest, AddAllOnlyForExactlyOne) {
    // Only 1 adds 全部; -1 and 2 count as no, so the flag must not be treated as a plain true or
    // false. Refilling the same combo also shows that each call drops the items of the one before.
    for (int flag : {1, 0, -1, 2}) {
        SCOPED_TRACE(flag);
        core::FillGradeCombo(core::DBConn(), &grade, &cls, &list, flag, grades(),
                             {QStringLiteral("日校"), QStringLiteral("電機科")});
        QStringList expected{"三年級", "二年級"};
        if (flag == 1)
            expected.prepend(QStringLiteral("全部"));
        EXPECT_EQ(comboItems(grade), expected);
    }
}

TEST_F(CascadeTest, GradeLevelKeepsTheSubject) {
    core::FillGradeCombo(core::DBConn(), &grade, &cls, &list, 0, grades(),
                         {QStringLiteral("日校"), QStringLiteral("電機科")}, &count);
    // FillGradeCombo is not handed sub, so the level above keeps its item and its selection.
    EXPECT_EQ(comboItems(sub), QStringList{"old"});
    EXPECT_EQ(sub.currentIndex(), 0);
    EXPECT_EQ(cls.count(), 0);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_EQ(count.text(), QString());
}

TEST_F(CascadeTest, ClassLevelShowsOrHidesByTheRows) {
    struct Case {
        const char* what;
        QString dept, subject, year;
        int addAll;
        QStringList expected;
        bool shown;
    };
    const Case cases[] = {
        {"all classes named", "日校", "電機科", "三年級", 0, {"甲班", "乙班"}, true},
        {"all Null: hidden, still holding 全部", "日校", "機械科", "三年級", 1, {"全部"}, false},
        // 六 (Null) comes before 七 (丙班): the last row decides.
        {"mixed, last row named", "進修部", "汽車科", "一年級", 0, {"丙班"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both widgets are first put in the opposite state, so a case passes only if the call
        // itself sets the visibility.
        cls.setVisible(!c.shown);
        classLabel.setVisible(!c.shown);
        core::FillClassCombo(core::DBConn(), &cls, &list, c.addAll, classes(), {c.dept, c.subject, c.year}, &count,
                             &classLabel);
        EXPECT_EQ(comboItems(cls), c.expected);
        // The second case is hidden although it holds 全部, so the number of items does not decide.
        EXPECT_EQ(cls.isHidden(), !c.shown);
        EXPECT_EQ(classLabel.isHidden(), !c.shown);
        EXPECT_EQ(list.topLevelItemCount(), 0);
        EXPECT_EQ(cls.currentIndex(), -1);
    }
    EXPECT_EQ(fired, 0);
}

TEST_F(CascadeTest, MixedRowsEndingWithNullHide) {
    // Descending order puts 七 (丙班) first and 六 (Null) last: the class is listed, but the closing
    // Null hides the level.
    const QString q = QStringLiteral("SELECT 班 FROM 學籍資料 WHERE 部別='進修部' ORDER BY 身分證 DESC");
    core::FillClassCombo(core::DBConn(), &cls, &list, 0, q, {}, nullptr, &classLabel);
    EXPECT_EQ(comboItems(cls), QStringList{"丙班"});
    EXPECT_TRUE(cls.isHidden());
    EXPECT_TRUE(classLabel.isHidden());
}

TEST_F(CascadeTest, NoRowsLeaveTheClassLevelsVisibilityAsItWas) {
    for (bool hidden : {true, false}) {
        cls.setHidden(hidden);
        classLabel.setHidden(hidden);
        // There is no 九年級, so no row decides, and both starting states have to survive.
        core::FillClassCombo(core::DBConn(), &cls, &list, 0, classes(), {"日校", "電機科", "九年級"}, nullptr,
                             &classLabel);
        EXPECT_EQ(cls.count(), 0);
        EXPECT_EQ(cls.isHidden(), hidden);
        EXPECT_EQ(classLabel.isHidden(), hidden);
    }
}

TEST_F(CascadeTest, DuplicatesAreKeptAsTheQueryGivesThem) {
    core::FillSubCombo(core::DBConn(), &sub, &grade, &cls, &list, 0,
                       QStringLiteral("SELECT 科 FROM 學籍資料 WHERE 部別=? ORDER BY 身分證"),
                       {QStringLiteral("日校")});
    // Without DISTINCT the five 日校 students give five items, 電機科 three times and 機械科 twice.
    EXPECT_EQ(comboItems(sub), QStringList({"電機科", "電機科", "電機科", "機械科", "機械科"}));
}

TEST_F(CascadeTest, AFailingQueryRaisesAndLeavesTheLevelsEmpty) {
    EXPECT_THROW(core::FillSubCombo(core::DBConn(), &sub, &grade, &cls, &list, 1,
                                    QStringLiteral("SELECT 科 FROM 沒有這個表"), {}),
                 db::DbError);
    // The flag was 1, yet not even 全部 is left behind when the query fails.
    EXPECT_EQ(sub.count(), 0);
    EXPECT_EQ(grade.count(), 0);
    EXPECT_EQ(cls.count(), 0);
    EXPECT_EQ(list.topLevelItemCount(), 0);
}
