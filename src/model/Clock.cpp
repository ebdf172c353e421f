#include "Clock.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<const TClock*> StandingIn{nullptr};

// The system clock's year. Reading the local date is slow next to the rest of
// date recognition, so each thread keeps the year for the second it was read in.
int SystemYear()
{
    thread_local std::time_t second = -1;
    thread_local int year = 0;
    const std::time_t now = std::time(nullptr);
    if (now != second) {
        second = now;
        year = QDate::currentDate().year();
    }
    return year;
}

}  // namespace

QDate TClock::CurrentDate()
{
    if (const TClock* clock = StandingIn.load(std::memory_order_acquire))
        return clock->Today();
    return QDate::currentDate();
}

int TClock::CurrentYear()
{
    if (const TClock* clock = StandingIn.load(std::memory_order_acquire))
        return clock->Today().year();
    return SystemYear();
}

void TClock::StandIn(const TClock* clock) { StandingIn.store(clock, std::memory_order_release); }

void TClock::Withdraw(const TClock* clock)
{
    const TClock* expected = clock;
    StandingIn.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}
