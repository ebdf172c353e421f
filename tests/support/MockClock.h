#pragma once

#include "Clock.h"

// A clock that tells the date it is given, standing in for the system clock
// while it lives.
class TMockClock : public TClock {
public:
    explicit TMockClock(const QDate& today) : FToday(today) { StandIn(this); }
    ~TMockClock() override { Withdraw(this); }

    void SetToday(const QDate& today) { FToday = today; }

protected:
    QDate Today() const override { return FToday; }

private:
    QDate FToday;
};
