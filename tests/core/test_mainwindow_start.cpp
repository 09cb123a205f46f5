// The program's road into the main window: frmSet's 進入系統 opens the main window with every
// subsystem's panels plugged in, the individual group open.
#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "core/startup/frmSet.h"

#include "platform/ui/Modal.h"
#include "platform/ui/Program.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QStackedWidget>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class StartTest : public testing_support::DataFileTest {};
}  // namespace

TEST_F(StartTest, EnterSystemOpensTheMainWindow) {
    core::settings().PersonPayEnd = QStringLiteral("1150110");
    core::settings().GroupPayEnd = QStringLiteral("1150120");
    storeSettings();
    addStudent(QStringLiteral("A123456789"), QStringLiteral("王小明"));
    core::DBConn().close();
    int ended = 0;
    ui::setEndProgramHook([&](int) { ++ended; });

    core::frmSet::showMainWindow = [] { app::openMainWindow(); };
    auto* start = new core::frmSet;
    start->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(start->load());
    start->cmdSure[0]->click();
    QApplication::processEvents();
    EXPECT_EQ(prompts.messages(), QStringList()) << prompts.messages().join('|').toStdString();

    auto* w = dynamic_cast<core::frmAccountMain*>(core::mainHost());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Dalvren在校生丙級專案技能檢定報名繳費單管理系統【") +
                                    core::settings().SchoolName + QStringLiteral("】"));
    EXPECT_EQ(w->currentGroup(), 0);
    EXPECT_EQ(w->frontPanel(), QStringLiteral("picPerson(0)"));
    EXPECT_EQ(w->panelStack->count(), 14);

    const QString shot = qEnvironmentVariable("MAINWINDOW_SHOT");
    if (!shot.isEmpty())
        w->grab().save(shot);

    w->close();
    QApplication::processEvents();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(core::mainHost(), nullptr);
}

// On a fresh install the load opens the roster import before the main window is on screen;
// closing any box inside it must not end the program as if the last window had closed.
TEST_F(StartTest, TheFirstImportRunsWhileTheProgramCannotQuitByItself) {
    ASSERT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    bool quitWhileImporting = true;
    bool mainShownWhileImporting = true;
    ui::setModalRunner([&](QDialog& dlg) {
        quitWhileImporting = QGuiApplication::quitOnLastWindowClosed();
        mainShownWhileImporting = core::mainHost() && core::mainHost()->dialogParent()->isVisible();
        dlg.reject();
    });
    int ended = 0;
    ui::setEndProgramHook([&](int) { ++ended; });

    app::openMainWindow();
    EXPECT_TRUE(prompts.messages().contains(QStringLiteral("目前系統中無任何學籍資料，請先將學籍資料匯入！")));
    EXPECT_FALSE(quitWhileImporting);
    EXPECT_FALSE(mainShownWhileImporting);
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());

    auto* w = dynamic_cast<core::frmAccountMain*>(core::mainHost());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(ended, 1);
}
