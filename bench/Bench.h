#pragma once
// What every benchmark shares: its windows run offscreen, as the tests' do, and it prints its peak
// resident memory beside its target.

#include "platform/ui/Program.h"

#include <QByteArray>
#include <QtGlobal>
#include <sys/resource.h>

// Before the application object: the offscreen platform unless one is named, and the runtime
// folder Qt asks for.
inline void prepareOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::prepareRuntimeDirectory();
}

inline long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;  // kilobytes on Linux
}
