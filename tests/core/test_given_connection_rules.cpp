// The core steps that read and write the data file work on the connection they are handed:
// with a second data file open beside the program's DBConn, each reads and writes only the
// one it was given.
#include "GivenConnectionTest.h"
#include "core/mainwindow/WindowData.h"
#include "core/startup/StartupData.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using given_connection::GivenConnectionTest;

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
