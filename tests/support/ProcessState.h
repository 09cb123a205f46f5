#pragma once
// The process-wide state that tests change, saved once and put back as a whole.

#include "core/modComm.h"
#include "platform/ui/Modal.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace ui {
class Prompter;
}

namespace testing_support {

// Saves, while it lives, what a test's set-up may change for the whole process: the public
// settings and flags, the program folder, the shared connection (open on which file, or
// closed), the clock, the prompter, the modal runner, the end-of-program hook, and whatever the
// programs that link more than the rules name with keepAlso (the start-up window's main-window
// hook). Its end puts every piece back as it was, the connection included.
class ProcessState {
public:
    ProcessState();
    ~ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    // A saver takes what it keeps when a ProcessState begins and returns what puts it back.
    using Saver = std::function<std::function<void()>()>;
    static void keepAlso(Saver saver);

private:
    core::Settings settings_;
    core::Flags flags_;
    QString programFolder_;
    QString dataFile_;  // empty: the connection was closed
    QDateTime clock_;
    ui::Prompter* prompter_;
    ui::ModalRunner modalRunner_;
    std::function<void(int)> endProgramHook_;
    std::vector<std::function<void()>> restorers_;
};

}  // namespace testing_support
