// The reference-data dialogs reached from the main window: the empty-roster reminder of the
// load and the two menu items open them, and a roster imported there is in place afterwards.
#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "platform/ui/Modal.h"
#include "support/Fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace {

using namespace testing_support;

// A modal dialog would wait for a user, so SetUp() installs a runner that notes each dialog's
// object name and lets the test's own work drive it. Without work the dialog is only noted, and
// the call returns at once.
class AdminMenusTest : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        storeSettings();
        ui::setModalRunner([this](QDialog& d) {
            shown << d.objectName();
            if (work)
                work(d);
        });
    }
    void TearDown() override {
        // The window goes before the base class takes its data file down. Deleting the null
        // pointer of a test without a window does nothing.
        delete window;
        DataFileTest::TearDown();
    }
    void openWindow() {
        window = new core::frmAccountMain;
        // The panels go in before the load, which can itself open a dialog.
        app::plugPanels(*window);
        window->load();
    }

    core::frmAccountMain* window = nullptr;
    QStringList shown;
    std::function<void(QDialog&)> work;
};

TEST_F(AdminMenusTest, AnEmptyRosterOpensTheImportAndItsRowsAreThereAfterwards) {
    // Queued in advance, because the click on cmdOpen asks for the file.
    prompts.answerFile(QStringLiteral(TESTS_SOURCE_DIR "/fixtures/roster.xls"));
    work = [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
        auto* sheets = d.findChild<QComboBox*>(QStringLiteral("cmbWorkSheet"));
        sheets->setCurrentIndex(0);
        // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the test sends it by hand.
        emit sheets->activated(0);
        d.findChild<QPushButton*>(QStringLiteral("cmdMap"))->click();
        d.findChild<QPushButton*>(QStringLiteral("cmdInput"))->click();
        d.findChild<QPushButton*>(QStringLiteral("cmdIn"))->click();
    };
    openWindow();
    EXPECT_EQ(shown, QStringList{QStringLiteral("frmExcelIn")});
    ASSERT_FALSE(prompts.messages().isEmpty());
    EXPECT_EQ(prompts.messages().first(), QStringLiteral("目前系統中無任何學籍資料，請先將學籍資料匯入！"));
    EXPECT_EQ(prompts.messages().last(), QStringLiteral("匯入成功，共匯入 3 筆資料！"));
    EXPECT_EQ(core::DBConn().scalar(QStringLiteral("select count(*) from 學籍資料")).toInt(), 3);
}

TEST_F(AdminMenusTest, TheMenuItemsOpenTheirDialogs) {
    // One student is enough to keep the load from opening the import, so shown holds only what the
    // menu items open.
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    openWindow();
    EXPECT_TRUE(shown.isEmpty());
    QAction* dataIn = window->menuItem(QStringLiteral("menuDataIn"));
    QAction* prf = window->menuItem(QStringLiteral("menuPRF"));
    ASSERT_NE(dataIn, nullptr);
    ASSERT_NE(prf, nullptr);
    EXPECT_TRUE(dataIn->isEnabled());
    EXPECT_TRUE(prf->isEnabled());
    dataIn->trigger();
    prf->trigger();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmExcelIn"), QStringLiteral("frmPRFSet")}));
    // Closing the import without 確定匯入 leaves the roster as it was.
    EXPECT_EQ(core::DBConn().scalar(QStringLiteral("select count(*) from 學籍資料")).toInt(), 1);
}

}  // namespace
