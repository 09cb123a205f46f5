// The core steps that read and write the data file work on the connection they are handed:
// with a second data file open beside the program's DBConn, each reads and writes only the
// one it was given.
#include "core/cascade/Cascade.h"
#include "core/mainwindow/WindowData.h"
#include "core/startup/StartupData.h"
#include "platform/datafile/DataFile.h"

#include "support/DataFileTest.h"

#include <QComboBox>
#include <QTreeWidget>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QStringList items(const QComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << c.itemText(i);
    return out;
}

class GivenConnectionTest : public testing_support::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        otherPath = path(QStringLiteral("other.mdb"));
        datafile::generate(otherPath);
        other.open(otherPath);
        // The program's file has a roster; the other one starts empty.
        addStudent("A100000001", "一", "日校", "電機科", "三年級", "甲班");
        core::DBConn().execute(
            "UPDATE 系統參數 SET billmode = '0', personpaydate = '1160110', "
            "Grouppaydate = '1160120'");
        other.execute("UPDATE 系統參數 SET billmode = '0', personpaydate = '1160110', Grouppaydate = '1160120'");
    }
    void TearDown() override {
        other.close();
        DataFileTest::TearDown();
    }

    static QString setting(db::Connection& c, const char* column) {
        return c.scalar(QStringLiteral("SELECT %1 FROM 系統參數").arg(QLatin1String(column))).toString();
    }

    QString otherPath;
    db::Connection other;
};

TEST_F(GivenConnectionTest, TheCascadeListsTheRowsOfItsConnection) {
    other.insertRow("學籍資料", {"身分證", "姓名", "部別", "科", "年", "班"},
                    {"B100000001", "二", "夜校", "餐飲科", "一年級", "乙班"});
    QComboBox sub, grade, cls;
    QTreeWidget list;
    core::FillSubCombo(other, &sub, &grade, &cls, &list, 0, "SELECT DISTINCT 科 FROM 學籍資料 ORDER BY 科");
    EXPECT_EQ(items(sub), QStringList({"餐飲科"}));
    core::FillGradeCombo(other, &grade, &cls, &list, 0, "SELECT DISTINCT 年 FROM 學籍資料 ORDER BY 年");
    EXPECT_EQ(items(grade), QStringList({"一年級"}));
    core::FillClassCombo(other, &cls, &list, 0, "SELECT 班 FROM 學籍資料", {}, nullptr, nullptr);
    EXPECT_EQ(items(cls), QStringList({"乙班"}));
}

TEST_F(GivenConnectionTest, TheWindowsStepsWriteAndReadTheirConnection) {
    EXPECT_TRUE(core::rosterIsEmpty(other));
    EXPECT_FALSE(core::rosterIsEmpty(core::DBConn()));

    core::storeBillMode(other, 1);
    core::storePayDeadline(other, 0, "1160215");
    core::storePayDeadline(other, 1, "1160225");
    EXPECT_EQ(setting(other, "billmode"), "1");
    EXPECT_EQ(setting(other, "personpaydate"), "1160215");
    EXPECT_EQ(setting(other, "Grouppaydate"), "1160225");
    EXPECT_EQ(setting(core::DBConn(), "billmode"), "0");
    EXPECT_EQ(setting(core::DBConn(), "personpaydate"), "1160110");
    EXPECT_EQ(setting(core::DBConn(), "Grouppaydate"), "1160120");
}

TEST_F(GivenConnectionTest, TheStartupStepsOpenAndWriteTheirConnection) {
    core::startup::SettingsRow row;
    row.YR = "116";
    row.schoolcode = "9別的學校";
    core::startup::saveSettingsRow(other, row);
    EXPECT_EQ(core::startup::readSettingsRow(other).text("YR"), "116");
    EXPECT_NE(setting(core::DBConn(), "YR"), "116");

    db::Connection opened;
    db::Recordset settingsRow, schools;
    ASSERT_EQ(core::startup::openDataFile(opened, otherPath, settingsRow, schools), core::startup::OpenResult::Opened);
    EXPECT_EQ(opened.path(), otherPath);
    EXPECT_EQ(settingsRow.text("schoolcode"), "9別的學校");
    EXPECT_EQ(core::DBConn().path(), core::settings().DataBasePath);

    // A failed open closes the connection it was given and no other.
    EXPECT_EQ(core::startup::openDataFile(opened, path("missing.mdb"), settingsRow, schools),
              core::startup::OpenResult::Failed);
    EXPECT_FALSE(opened.isOpen());
    EXPECT_TRUE(core::DBConn().isOpen());
}

}  // namespace
