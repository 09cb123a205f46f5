// The main of every test program: a QApplication on the offscreen platform, then the tests.
// The programs that work the program's windows prepare the application as the program does.
#ifdef TESTS_PREPARE_APPLICATION
#include "app/Program.h"
#include "core/startup/frmSet.h"
#include "support/ProcessState.h"
#endif
#include "platform/ui/Program.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // gtest_discover_tests runs the program without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::prepareRuntimeDirectory();
    QApplication app(argc, argv);
#ifdef TESTS_PREPARE_APPLICATION
    app::prepareApplication(app);
    // The start-up window's main-window hook is the windows' process-wide state.
    testing_support::ProcessState::keepAlso([] {
        return [kept = core::frmSet::showMainWindow] { core::frmSet::showMainWindow = kept; };
    });
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
