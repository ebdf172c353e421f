#pragma once

#include <QDate>

// Today's date as the program sees it. Everything that asks for the current
// date or year goes through here, so that a test can stand a clock of its own
// in for the system's (see MockClock.h in the tests' support).
class TClock {
public:
    // Today, from the clock standing in or else from the system clock.
    static QDate CurrentDate();
    // The year of CurrentDate(). Date recognition asks it for many texts:
    // the system clock's year is read once per second.
    static int CurrentYear();

protected:
    TClock() = default;
    virtual ~TClock() = default;
    TClock(const TClock&) = delete;
    TClock& operator=(const TClock&) = delete;

    virtual QDate Today() const = 0;

    // Makes `clock` answer for every thread until Withdraw(clock).
    static void StandIn(const TClock* clock);
    static void Withdraw(const TClock* clock);
};
