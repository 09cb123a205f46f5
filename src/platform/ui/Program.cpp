#include "platform/ui/Program.h"

#include <cstdlib>

namespace ui {

namespace {
std::function<void(int)> hook;
}

void endProgram(int code) {
    if (hook) {
        hook(code);
        return;
    }
    std::exit(code);
}

void setEndProgramHook(std::function<void(int)> h) { hook = std::move(h); }
std::function<void(int)> endProgramHook() { return hook; }

}  // namespace ui
