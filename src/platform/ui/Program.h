#pragma once
// Ending the program at once (the forms' End): no window is unloaded, nothing is written. And
// the process's runtime directory, which Qt asks for before any window opens.

#include <functional>

namespace ui {

// Ends the process; under a test hook it only calls the hook, and the caller returns.
void endProgram(int code = 0);
void setEndProgramHook(std::function<void(int)> hook);
std::function<void(int)> endProgramHook();

// Outside a desktop session (a console, a build step, a test run) XDG_RUNTIME_DIR is not set,
// and Qt warns "QStandardPaths: XDG_RUNTIME_DIR not set" as it falls back to a folder of its
// own. This sets it to a private folder of the user's in the temporary folder (made with
// owner-only rights, as Qt requires) before the application object is created; nothing changes
// when it is set already or the folder cannot be made.
void prepareRuntimeDirectory();

}  // namespace ui
