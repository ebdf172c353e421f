#pragma once

#include <QString>

// The clean-up of date recognition: from the text as given to the text whose
// parts are read as a date.
namespace DateCleanUp {

// Times, weekdays, ordinals, month words and stray signs go, month names
// become English and digit runs are set apart (15JAN2017 becomes 15/JAN/2017).
// False, and t undefined, when s is certainly no date.
bool CleanUp(const QString& s, QString& t);

// Whether t is a day, a month and a year joined by two dots (7.3.17,
// 01.03.2017): such a text is read as a date even while dots separate no
// dates, since no amount is written that way.
bool IsDottedNumericDate(QStringView t);

}  // namespace DateCleanUp
