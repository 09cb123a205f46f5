// The work table of the class sheets, rebuilt from the class crosstab of the ticked classes.

#include "platform/Error.h"
#include "printing/ClassBills.h"
#include "printing/ClassSchoolTest.h"

namespace {

class ClassRegistrationTableTest : public testing_support::ClassSchoolTest {};

TEST_F(ClassRegistrationTableTest, WorkTableHoldsOneRowPerStudentAndAmountWithTheLabelOfTheLastTrade) {
    addSchool();
    // Same amount in two trades: one row, labelled by the trade whose code sorts last.
    addBill("A100000003", "張大同", "03000", 1600);
    const printing::CheckList classes{{true, {"日校", "電機科", "三年級", "甲班", "3"}},
                                      {false, {"日校", "電機科", "三年級", "乙班", "1"}},
                                      {true, {"日校", "資訊科", "一年級", "", "1"}}};
    EXPECT_EQ(printing::fillClassRegistrationTable(core::DBConn(), classes), 4);
    // Columns: 班, 學號, 姓名, SUMMONEY, 職類01..03 (the class's trades ascending), 確定職類.
    QList<QStringList> expected{
        {"", "10001", "陳美玲", "950", "06700免術", "", "", "06700 電腦輔助機械製圖免術"},
        {"甲班", "30101", "王小明", "1220", "", "03000免學審查費", "", "03000 室內配線免學【補助:審查費】"},
        {"甲班", "30101", "王小明", "1600", "02000全測", "", "", "02000 工業配線全測"},
        {"甲班", "30102", "李小華", "1220", "", "03000全測", "", "03000 室內配線全測"},
    };
    EXPECT_EQ(workTable(), expected);

    // The rebuild starts afresh: 乙班 alone now, its student's two trades at one amount.
    EXPECT_EQ(printing::fillClassRegistrationTable(core::DBConn(), {{true, {"日校", "電機科", "三年級", "乙班", "2"}}}),
              1);
    expected = {{"乙班", "30201", "張大同", "1600", "02000全測", "03000全測", "", "03000 室內配線全測"}};
    EXPECT_EQ(workTable(), expected);
}

TEST_F(ClassRegistrationTableTest, RebuildStopsOnADeletedTradeOrTooManyTradesKeepingTheRowsWritten) {
    addSchool();
    core::DBConn().execute(QStringLiteral("DELETE FROM 在校生報檢職類 WHERE 職類代碼='06700'"));
    const printing::CheckList classes{{true, {"日校", "電機科", "三年級", "甲班", ""}},
                                      {true, {"日校", "資訊科", "一年級", "", ""}}};
    try {
        printing::fillClassRegistrationTable(core::DBConn(), classes);
        ADD_FAILURE() << "no error";
    } catch (const platform::Refusal& e) {
        EXPECT_TRUE(e.message().contains("06700")) << e.message().toStdString();
    }
    // 甲班's three rows and the raw row of the failing student remain.
    EXPECT_EQ(workTable().size(), 4);

    // 21 trades in one class: more than the work table's 20 trade columns.
    for (int i = 0; i < 21; ++i) {
        const QString code = QStringLiteral("9%1").arg(i, 4, 10, QLatin1Char('0'));
        insert("在校生報檢職類", {{"職類代碼", code}, {"職類名稱", "職類" + code}});
        addBill("A100000005", "林志明", code, 1000 + i);
    }
    EXPECT_THROW(printing::fillClassRegistrationTable(core::DBConn(),
                                                      {{true, {"夜校", "汽車科", "二年級", "丙班", ""}}}),
                 platform::Refusal);
    EXPECT_EQ(workTable().size(), 0);
}

}  // namespace
