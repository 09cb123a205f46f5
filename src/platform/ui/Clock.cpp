/*
 * Answers with one process-wide fixed moment while that is valid, otherwise with the system time.
 */
#include "platform/ui/Clock.h"

namespace ui {

namespace {
QDateTime fixed;
}

QDate Clock::today() { return now().date(); }
QDateTime Clock::now() { return fixed.isValid() ? fixed : QDateTime::currentDateTime(); }
void Clock::set(const QDateTime& at) { fixed = at; }
QDateTime Clock::fixedAt() { return fixed; }

}  // namespace ui
