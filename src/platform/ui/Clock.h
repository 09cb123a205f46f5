#pragma once
// "Today" for every rule of the system; tests set it.

#include <QDate>
#include <QDateTime>

namespace ui {

class Clock {
public:
    static QDate today();
    static QDateTime now();
    // Fixes the clock at this moment (tests); an invalid date restores the system clock.
    static void set(const QDateTime& at);
    static void set(const QDate& day) { set(QDateTime(day, QTime(9, 0))); }
    static void reset() { set(QDateTime()); }
    // The moment the clock is fixed at; invalid while it follows the system clock.
    static QDateTime fixedAt();
};

}  // namespace ui
