#pragma once
// Ending the program at once (the forms' End): no window is unloaded, nothing is written.

#include <functional>

namespace ui {

// Ends the process; under a test hook it only calls the hook, and the caller returns.
void endProgram(int code = 0);
void setEndProgramHook(std::function<void(int)> hook);
std::function<void(int)> endProgramHook();

}  // namespace ui
