#pragma once

#include <QDate>

// Dates throughout Tarnwick are day numbers: days counted from 30 December 1899
// (day 0, which also means "no date"). Recognised dates carry the time of day
// 13:00 as a fraction so that rounding never moves them to a neighbouring day.
namespace DateSerial {

constexpr double RecognisedTimeOfDay = 13.0 / 24.0;

QDate Epoch();

// Whole day number of a calendar date (0 for an invalid date).
double FromDate(const QDate& date);

// The day number of a recognised date: whole days plus 13:00.
double RecognisedFromDate(const QDate& date);

// The calendar date of a day number; the fraction (time of day) is ignored.
QDate ToDate(double dayNumber);

// What becomes of 29 February when it moves to a year without one.
enum class TLeapDay {
    KeepDate,         // the date stays as it was, in its old year
    LastOfFebruary,   // the date becomes 28 February of the new year
};

// The same month and day in another year, keeping the time of day; 0 (no
// date) stays 0.
double WithYear(double dayNumber, int year, TLeapDay leapDay);

}  // namespace DateSerial
