/*
 * Works as a snapshot: the constructor reads the process-wide values and the destructor writes
 * them back. Extra savers registered by a program run at construction, and the restorers they
 * return run at the end, after the built-in values are back.
 */
#include "support/ProcessState.h"

#include "platform/db/Db.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Program.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>

namespace testing_support {

namespace {
std::vector<ProcessState::Saver>& savers() {
    static std::vector<ProcessState::Saver> all;
    return all;
}
}  // namespace

// Counts only for a ProcessState constructed later, so registration belongs before the tests run.
void ProcessState::keepAlso(Saver saver) { savers().push_back(std::move(saver)); }

ProcessState::ProcessState()
    : settings_(core::settings()),
      flags_(core::flags()),
      programFolder_(core::programFolder()),
      dataFile_(core::DBConn().isOpen() ? core::DBConn().path() : QString()),
      clock_(ui::Clock::fixedAt()),
      prompter_(&ui::prompter()),
      modalRunner_(ui::modalRunner()),
      endProgramHook_(ui::endProgramHook()) {
    for (const Saver& save : savers())
        restorers_.push_back(save());
}

ProcessState::~ProcessState() {
    // Closed even when nothing was open before, so that the test's file is released.
    core::DBConn().close();
    if (!dataFile_.isEmpty()) {
        try {
            core::DBConn().open(dataFile_);
        } catch (const std::exception& e) {
            // A destructor must not raise; the next test that needs the file fails instead.
            qWarning("the data file %s could not be opened again: %s", qPrintable(dataFile_), e.what());
        }
    }
    core::settings() = settings_;
    // When the saved folder is the executable's own, an empty string is set, which leaves no
    // explicit folder behind.
    core::flags() = flags_;
    // The executable's own folder is what the program folder is without a test's.
    core::setProgramFolder(programFolder_ == QCoreApplication::applicationDirPath() ? QString() : programFolder_);
    ui::Clock::set(clock_);
    // Only the pointer was kept, so the earlier prompter must still be alive here.
    ui::setPrompter(prompter_);
    ui::setModalRunner(modalRunner_);
    ui::setEndProgramHook(endProgramHook_);
    for (const std::function<void()>& restore : restorers_)
        restore();
}

}  // namespace testing_support
