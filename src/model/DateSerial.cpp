#include "DateSerial.h"

#include <cmath>

namespace DateSerial {

QDate Epoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

double FromDate(const QDate& date)
{
    if (!date.isValid())
        return 0;
    return static_cast<double>(Epoch().daysTo(date));
}

double RecognisedFromDate(const QDate& date)
{
    if (!date.isValid())
        return 0;
    return FromDate(date) + RecognisedTimeOfDay;
}

QDate ToDate(double dayNumber)
{
    return Epoch().addDays(static_cast<qint64>(std::floor(dayNumber)));
}

double WithYear(double dayNumber, int year, TLeapDay leapDay)
{
    if (dayNumber == 0)
        return 0;
    const QDate date = ToDate(dayNumber);
    QDate moved(year, date.month(), date.day());
    if (!moved.isValid()) {
        if (leapDay == TLeapDay::KeepDate)
            return dayNumber;
        moved = QDate(year, date.month(), QDate(year, date.month(), 1).daysInMonth());
    }
    return FromDate(moved) + (dayNumber - std::floor(dayNumber));
}

}  // namespace DateSerial
