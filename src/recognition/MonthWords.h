#pragma once

#include <QString>

#include <array>
#include <string_view>

// Month words shared by date recognition and the statement vocabularies.
namespace MonthWords {

// The English month names, January first, upper-cased. Their first three
// letters are the month abbreviations.
inline constexpr std::array<std::string_view, 12> EnglishNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER",
};

// The abbreviation of month m (0 for January): "JAN" ... "DEC".
constexpr std::string_view Abbreviation(int m) { return EnglishNames[m].substr(0, 3); }

// "JAN","FEB",...,"DEC": the abbreviations in comma-list form.
QString AbbreviationList();
// "JANUARY",...,"DECEMBER": the full names in comma-list form.
QString FullNameList();

}  // namespace MonthWords
