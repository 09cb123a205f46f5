// The main window's menu item runs the export of the registrations.

#include "ExportTest.h"
#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "support/Fixture.h"

#include <QAction>

namespace {

using exporttest::ExportTest;

// Triggers the real menu item where the other export tests call menuDataOut through run(), so a
// missing connection between the two shows up here.
TEST_F(ExportTest, TheMenuItemRunsTheExport) {
    storeSettings();
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    bill(QStringLiteral("1000101226"), QStringLiteral("V"), QStringLiteral("A123456789"), QStringLiteral("王小明"));
    auto* window = new core::frmAccountMain;
    app::plugPanels(*window);
    window->load();
    QAction* menu = window->menuItem(QStringLiteral("menuDataOut"));
    ASSERT_NE(menu, nullptr);
    const QString file = path(QStringLiteral("menu.mdb"));
    // run() is not used, so the Save answer has to be queued by hand before the trigger, which
    // opens the dialog at once.
    prompts.clear();
    prompts.answerFile(file);
    menu->trigger();
    EXPECT_EQ(exported(file).rowCount(), 1);
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("報檢資料已轉出至：")));
    delete window;
}

}  // namespace
