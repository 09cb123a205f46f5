// The cascade fills its levels from the connection it is handed: with a second data file open
// beside the program's DBConn, it lists only the rows of the one it was given.
#include "GivenConnectionTest.h"
#include "core/cascade/Cascade.h"
#include "support/Items.h"

#include <QComboBox>
#include <QTreeWidget>

using testing_support::comboItems;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using given_connection::GivenConnectionTest;

TEST_F(GivenConnectionTest, TheCascadeListsTheRowsOfItsConnection) {
    other.insertRow("學籍資料", {"身分證", "姓名", "部別", "科", "年", "班"},
                    {"B100000001", "二", "夜校", "餐飲科", "一年級", "乙班"});
    QComboBox sub, grade, cls;
    QTreeWidget list;
    core::FillSubCombo(other, &sub, &grade, &cls, &list, 0, "SELECT DISTINCT 科 FROM 學籍資料 ORDER BY 科");
    EXPECT_EQ(comboItems(sub), QStringList({"餐飲科"}));
    core::FillGradeCombo(other, &grade, &cls, &list, 0, "SELECT DISTINCT 年 FROM 學籍資料 ORDER BY 年");
    EXPECT_EQ(comboItems(grade), QStringList({"一年級"}));
    core::FillClassCombo(other, &cls, &list, 0, "SELECT 班 FROM 學籍資料", {}, nullptr, nullptr);
    EXPECT_EQ(comboItems(cls), QStringList({"乙班"}));
}

}  // namespace
