#pragma once
// The peak resident memory of this benchmark so far, which each benchmark prints beside its target.

#include <sys/resource.h>

inline long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;  // kilobytes on Linux
}
