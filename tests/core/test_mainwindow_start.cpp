// The program's road into the main window: frmSet's 進入系統 opens the main window with every
// subsystem's panels plugged in, the individual group open.
#include "app/Panels.h"
#include "core/mainwindow/frmAccountMain.h"
#include "core/startup/frmSet.h"

#include "platform/ui/Program.h"
#include "support/Fixture.h"

#include <QApplication>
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
    core::frmSet::showMainWindow = nullptr;
}
