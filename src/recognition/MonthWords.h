#pragma once

#include "TextTools.h"

#include <QString>

#include <array>
#include <string_view>

// Month words of date recognition: the English month names, the translations
// of other languages' month names into English, month look-up and the
// weekday names. The vocabularies of the statement parser take the English
// names from here too.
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

// Whether some month name of the translation table occurs in s, ignoring
// case. When none does, TDateHelper::MonthToEnglish changes nothing.
bool AnyTranslationOccurs(QStringView s);

// Whether s, translated into English, is exactly one of the twelve
// abbreviations as the keyword matcher compares (upper-cased, without blanks
// and the signs it removes).
bool IsAbbreviation(QStringView s);

// The month, 1 to 12, whose English or system name (short or long, upper
// case) begins with s translated into English, upper-cased and trimmed; 0
// for none or for fewer than three characters (TDateHelper::LocateMonth).
int MonthNumber(QStringView s);

// MonthNumber for a text whose month words are English already.
int MonthOfEnglish(QStringView english);

// Removes each weekday name and then its three-letter form (first
// occurrences, ignoring case), Monday to Sunday.
void RemoveWeekdays(TextTools::TFoldedText& text);

}  // namespace MonthWords
