/*
 * Ends the process or hands the exit code to a hook, and prepares a runtime directory, setting the
 * environment variable last so that a failed step leaves it untouched.
 */
#include "platform/ui/Program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <unistd.h>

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

void prepareRuntimeDirectory() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString dir = QDir::tempPath() + QStringLiteral("/runtime-%1").arg(::getuid());
    if (!QDir().mkpath(dir))
        return;
    const QFileInfo info(dir);
    // mkpath also succeeds on an existing folder, which another user may have made under this
    // name.
    if (info.ownerId() != ::getuid())
        return;
    if (!QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}

}  // namespace ui
