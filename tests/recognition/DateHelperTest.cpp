#include "DateHelper.h"
#include "DateStateTest.h"
#include "DateSerial.h"
#include "FormatSettings.h"
#include "MockClock.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

using DateHelperTest = DateStateTest;

// Pins other system conventions for one test, under a recognition state
// started with them, and puts the shared conventions back.
class SystemFormatGuard {
public:
    explicit SystemFormatGuard(const TFormatSettings& fs) : FFormat(fs) {}

private:
    struct TPinnedFormat {
        explicit TPinnedFormat(const TFormatSettings& fs) { SetSystemFormat(fs); }
        ~TPinnedFormat() { SetSystemFormat(TFormatSettings::EnglishUS()); }
    } FFormat;
    TRecognitionStateGuard FRecognition{TRecognitionStateGuard::AsAtStart};
};

double Day(int y, int m, int d) { return DateSerial::RecognisedFromDate(QDate(y, m, d)); }

std::string Show(double dayNumber)
{
    if (dayNumber == 0)
        return "0";
    return DateSerial::ToDate(dayNumber).toString(Qt::ISODate).toStdString() + " (" + std::to_string(dayNumber) + ")";
}

const char* const kNothing = "nothing";  // marker: the confirmed order is left alone

struct DateCase {
    const char* text;
    bool isDate;
    double expected;       // 0 for a date recognised without a value
    const char* confirms;  // the order confirmed, or kNothing
};

// Runs ConvertDate the way text classification does (working year for dates
// without one, current order first) and checks date and confirmation.
void ExpectConverted(const DateCase& c)
{
    TDateHelper::SetConfirmedDateFormat(kNothing);
    double d = -1;
    const bool ok = TDateHelper::ConvertDate(QString::fromUtf8(c.text), d, 0);
    EXPECT_EQ(ok, c.isDate) << "input: " << c.text;
    EXPECT_EQ(d, c.expected) << "input: " << c.text << " gave " << Show(d) << ", expected " << Show(c.expected);
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat().toStdString(), c.confirms) << "input: " << c.text;
}

TEST_F(DateHelperTest, RecognisesTheDatesStatementsPrint)
{
    const DateCase cases[] = {
        {"03/07/2017", true, Day(2017, 3, 7), kNothing},
        {"25/03/2017", true, Day(2017, 3, 25), "d/m/y"},
        {"07-MAR-17", true, Day(2017, 3, 7), kNothing},
        {"7-Mar-2017", true, Day(2017, 3, 7), kNothing},
        {"7 mars 2017", true, Day(2017, 3, 7), kNothing},
        {"7. März 2017", true, Day(2017, 3, 7), kNothing},
        {"2017-03-07", true, Day(2017, 3, 7), kNothing},
        {"20170307", true, Day(2017, 3, 7), kNothing},
        {"Mar 7 2017", true, Day(2017, 3, 7), kNothing},
        {"March 7, 2017", true, Day(2017, 3, 7), kNothing},
        {"MARCH 7TH, 2017", true, Day(2017, 3, 7), kNothing},
        {"1ST JAN 2017", true, Day(2017, 1, 1), kNothing},
        {"15 JAN", true, Day(2017, 1, 15), "d/m/y"},
        {"JAN 15", true, Day(2017, 1, 15), "m/d/y"},
        {"150317", true, Day(2017, 3, 15), kNothing},
        {"03/07", true, Day(2017, 3, 7), kNothing},
        {"02/29/2017", true, 0, kNothing},
        {"02/29/2016", true, Day(2016, 2, 29), "m/d/y"},
        {"03/07/99", true, Day(1999, 3, 7), kNothing},
        {"MAR12/MAR14", true, Day(2017, 3, 12), kNothing},
        {"MAR1/MAR2", true, Day(2017, 3, 1), kNothing},
        {"7.3.2017", true, Day(2017, 7, 3), kNothing},
        // Times, time zones, weekdays and decorations around a date.
        {"03/07/2017 12:34", true, Day(2017, 3, 7), kNothing},
        {"2017-03-07T12:34", true, Day(2017, 3, 7), kNothing},
        {"03/07/2017 9:05 (UTC+01:00)", true, Day(2017, 3, 7), kNothing},
        {"03/07/2017 (UTC+1)", true, Day(2017, 3, 7), kNothing},
        {"Tue 03/07/2017", true, Day(2017, 3, 7), kNothing},
        {"#03/07/2017*", true, Day(2017, 3, 7), kNothing},
        {"03 / 07 / 2017", true, Day(2017, 3, 7), kNothing},
        {"03/07'17", true, Day(2017, 3, 7), kNothing},
        {"03072017", true, Day(2017, 3, 7), kNothing},
        {"15JAN2017", true, Day(2017, 1, 15), "d/m/y"},
        {"15 DE ENERO 2017", true, Day(2017, 1, 15), "d/m/y"},
        {"Jan. 15", true, Day(2017, 1, 15), "m/d/y"},
        {"MAR.07.2017", true, Day(2017, 3, 7), kNothing},
        {"7 Sept 2017", true, Day(2017, 9, 7), kNothing},
        {"AUGUST 17, 2017", true, Day(2017, 8, 17), "m/d/y"},
        // Forms statements print with commas, weekdays and ordinals.
        {"Mar 7, 2017", true, Day(2017, 3, 7), kNothing},
        {"Mar 17, 2017", true, Day(2017, 3, 17), "m/d/y"},
        {"Tuesday, March 7, 2017", true, Day(2017, 3, 7), kNothing},
        {"Tue, Mar 7, 2017", true, Day(2017, 3, 7), kNothing},
        {"AUGUST 21ST, 2017", true, Day(2017, 8, 21), "m/d/y"},
        {"MARCH 2ND, 2017", true, Day(2017, 3, 2), kNothing},
        {"13/12/2017", true, Day(2017, 12, 13), "d/m/y"},
        // Two-digit years: 00 to 46 are this century, 70 to 99 the last.
        {"03/07/46", true, Day(2046, 3, 7), kNothing},
        {"03/07/70", true, Day(1970, 3, 7), kNothing},
        {"03/07/1902", true, Day(1902, 3, 7), kNothing},
    };
    for (const DateCase& c : cases)
        ExpectConverted(c);
}

TEST_F(DateHelperTest, RefusesTextsThatAreNoDates)
{
    const char* const texts[] = {
        "March 7 2017",                // nothing splits the full month name from the day
        "1st Jan 2017",                // lower-case ordinals stay
        "03/07/50",                    // two-digit year too far ahead
        "03/07/47",
        "03/07/1901",
        "$1,234.56",
        "12.50 CR",
        "1.05 CR",                     // a year part that is no number refuses the date
        "12/05 COFFEE",
        "12/05 COFFEE SHOP",
        "OPENING BALANCE 03/07/2017",
        "balance 03/07/2017",
        "+03/07/2017",
        "£3/07/2017",
        "¥03/07/2017",
        "00/00/0000",                  // no significant digit
        "12:34",                       // a time alone
        "13/13/2017",
        "02/30/2017",
        "19000307",                    // not a year-first run: 1900 is too early
        "0307201",
        "1/2/3/4",
        "JAN. 2017",
        "",
        "   ",
        "Description",
        "WALMART STORE 1234",
        "Page 1 of 3",
    };
    for (const char* text : texts)
        ExpectConverted({text, false, 0, kNothing});
}

TEST_F(DateHelperTest, DotsSeparateDatesOnlyWhileAllowed)
{
    double d = 0;
    EXPECT_TRUE(TDateHelper::ConvertDate("7.3.2017", d, 0));
    EXPECT_EQ(d, Day(2017, 7, 3));

    TDateHelper::ConsiderDotAsSeparator(false);
    EXPECT_FALSE(DotCountsAsDateSeparator());
    // The flag decides the ambiguous forms with one dot ...
    EXPECT_FALSE(TDateHelper::ConvertDate("7.3", d, 0));
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(TDateHelper::IsDate("12.05"));
    // ... while a day, month and year joined by two dots stay dates.
    EXPECT_TRUE(TDateHelper::ConvertDate("7.3.2017", d, 0));
    EXPECT_EQ(d, Day(2017, 7, 3));
    EXPECT_TRUE(TDateHelper::IsDate("31.12.17"));
    EXPECT_TRUE(TDateHelper::IsDate("01.09.2017"));
    EXPECT_FALSE(TDateHelper::IsDate("1.234.567"));   // an amount, no date
    EXPECT_FALSE(TDateHelper::IsDate("32.13.2017"));   // no calendar date in any order
    EXPECT_FALSE(TDateHelper::IsDate("1.2.3.2017"));
    EXPECT_TRUE(TDateHelper::IsDate("03/07/2017"));
}

// A two-digit year confirms the order only when it is the clock's year.
TEST_F(DateHelperTest, TwoDigitYearsConfirmOnlyTheClockYear)
{
    struct Case {
        int clockYear;
        const char* text;
        double expected;
        const char* confirms;
    };
    const Case cases[] = {
        {2026, "31.12.26", Day(2026, 12, 31), "d/m/y"},
        {2026, "31.12.17", Day(2017, 12, 31), kNothing},
        {2017, "31.12.17", Day(2017, 12, 31), "d/m/y"},
        {2017, "31.12.16", Day(2016, 12, 31), kNothing},
    };
    for (const Case& c : cases) {
        const TMockClock clock(QDate(c.clockYear, 6, 1));
        TDateHelper::SetConfirmedDateFormat(kNothing);
        double d = 0;
        EXPECT_TRUE(TDateHelper::ConvertDate(c.text, d, 0)) << c.text << " in " << c.clockYear;
        EXPECT_EQ(d, c.expected) << c.text << " in " << c.clockYear;
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), c.confirms) << c.text << " in " << c.clockYear;
    }
}

// Without a separator in the text, only a year of this century confirms.
TEST_F(DateHelperTest, YearlessDatesConfirmOnlyThisCentury)
{
    TDateHelper::SetWorkingYear(1999);
    TDateHelper::SetConfirmedDateFormat(kNothing);
    double d = 0;
    EXPECT_TRUE(TDateHelper::ConvertDate("15 JAN", d, 0));
    EXPECT_EQ(d, Day(1999, 1, 15));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), kNothing);
}

TEST_F(DateHelperTest, AnUnambiguousDateAsksForARescan)
{
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    EXPECT_TRUE(TDateHelper::IsDate("03/07/2017"));
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    EXPECT_TRUE(TDateHelper::IsDate("25/03/2017"));
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), "d/m/y");
    EXPECT_TRUE(TDateHelper::RescanNeeded());

    TDateHelper::SetConfirmedAsPreferredDateFormat();
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), "d/m/y");
    EXPECT_FALSE(TDateHelper::RescanNeeded());
    double d = 0;
    EXPECT_TRUE(TDateHelper::ConvertDate("03/07/2017", d, 0));
    EXPECT_EQ(d, Day(2017, 7, 3));
}

TEST_F(DateHelperTest, TheOrderToTryFirstCanBeGiven)
{
    struct Case {
        const char* order;
        double expected;
    };
    const Case cases[] = {
        {"d/m/y", Day(2017, 7, 3)},
        {"D/M/Y", Day(2017, 7, 3)},
        {"m/d/y", Day(2017, 3, 7)},
        {"dd/mm/yyyy", Day(2017, 3, 7)},  // not one of the orders: the first is tried first
        {"", Day(2017, 3, 7)},            // the preferred order
    };
    for (const Case& c : cases) {
        double d = 0;
        EXPECT_TRUE(TDateHelper::ConvertDate("03/07/2017", d, c.order, 0)) << "order: " << c.order;
        EXPECT_EQ(d, c.expected) << "order: " << c.order;
    }
    // The orders wrap around: y/m/d first, then m/d/y.
    double d = 0;
    EXPECT_TRUE(TDateHelper::ConvertDate("03/07/2017", d, "y/m/d", 0));
    EXPECT_EQ(d, Day(2017, 3, 7));
}

TEST_F(DateHelperTest, YearToUseCompletesOrRefusesYearlessDates)
{
    double d = 0;
    EXPECT_TRUE(TDateHelper::ConvertDate("03/07", d, 2016));
    EXPECT_EQ(d, Day(2016, 3, 7));
    EXPECT_FALSE(TDateHelper::ConvertDate("03/07", d, -1));
    EXPECT_EQ(d, 0);
    TDateHelper::SetWorkingYear(2015);
    EXPECT_TRUE(TDateHelper::ConvertDate("03/07", d, 0));
    EXPECT_EQ(d, Day(2015, 3, 7));
    // A full date keeps its own year.
    EXPECT_TRUE(TDateHelper::ConvertDate("03/07/2017", d, 2016));
    EXPECT_EQ(d, Day(2017, 3, 7));
}

TEST_F(DateHelperTest, TheUsersYearBoundsTwoDigitYears)
{
    TDateHelper::SetCurrentYear(2030);
    double d = 0;
    EXPECT_TRUE(TDateHelper::ConvertDate("03/07/50", d, 0));
    EXPECT_EQ(d, Day(1950, 3, 7));  // accepted now, but 50 and above still mean the 1900s
    EXPECT_FALSE(TDateHelper::ConvertDate("03/07/60", d, 0));
}

TEST_F(DateHelperTest, FindDateSkipsLeadingWordsAndCompletesNoYear)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"PAID ON 03/07/2017", Day(2017, 3, 7)},
        {"STATEMENT DATE MARCH 7, 2017", Day(2017, 3, 7)},
        {"CLOSING DATE MAR 7 2017", Day(2017, 3, 7)},
        {"03/07", 0},
        {"DUE 03/07", 0},
        {"NO DATE HERE", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        double d = -1;
        EXPECT_EQ(TDateHelper::FindDate(c.text, d), c.expected != 0) << "input: " << c.text;
        EXPECT_EQ(d, c.expected) << "input: " << c.text << " gave " << Show(d);
    }
}

TEST_F(DateHelperTest, FindDateRangeReadsPeriods)
{
    struct Case {
        const char* text;
        double from;
        double to;
    };
    const Case cases[] = {
        {"STATEMENT PERIOD 01/01/2017 TO 01/31/2017", Day(2017, 1, 1), Day(2017, 1, 31)},
        {"01/01/2017 - 01/31/2017", Day(2017, 1, 1), Day(2017, 1, 31)},
        {"Period 01/01/2017 through 01/31/2017", Day(2017, 1, 1), Day(2017, 1, 31)},
        {"01/01/2017 THRU 01/31/2017", Day(2017, 1, 1), Day(2017, 1, 31)},
        {"PERIOD TO 01/31/2017", Day(2017, 1, 31), Day(2017, 1, 31)},
        {"FROM 01/01/2017 TO THE END", Day(2017, 1, 1), Day(2017, 1, 1)},
        {"Jan 1 2017 to Jan 31 2017", Day(2017, 1, 1), Day(2017, 1, 31)},
        {"Du 01/01/2017 au 31/01/2017", Day(2017, 1, 1), Day(2017, 1, 31)},
        {"01 janvier 2017 au 31 janvier 2017", Day(2017, 1, 1), Day(2017, 1, 31)},
        // A separator inside a word is none: "TO" in "HISTORY".
        {"ACCOUNT HISTORY 01/01/2017 TO 01/31/2017", Day(2017, 1, 1), Day(2017, 1, 31)},
        {"ACCOUNT HISTORY", 0, 0},
        // Dates written with dashes, joined by a dash: the dash with a date on
        // either side divides them.
        {"2017-01-01 - 2017-01-31", Day(2017, 1, 1), Day(2017, 1, 31)},
        {"Statement period: 2016-12-15 - 2017-01-14", Day(2016, 12, 15), Day(2017, 1, 14)},
        {"01-01-2017 - 31-01-2017", Day(2017, 1, 1), Day(2017, 1, 31)},
        {"NO PERIOD TO SPEAK OF", 0, 0},
        {"TO 01/31/2017", 0, 0},  // the word must not open the text
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        double d1 = -1;
        double d2 = -1;
        EXPECT_EQ(TDateHelper::FindDateRange(c.text, d1, d2), c.from != 0) << "input: " << c.text;
        EXPECT_EQ(d1, c.from) << "input: " << c.text << " gave " << Show(d1);
        EXPECT_EQ(d2, c.to) << "input: " << c.text << " gave " << Show(d2);
    }
}

TEST_F(DateHelperTest, MonthToEnglishTranslatesFirstOccurrences)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"7 janvier 2017", "7 January 2017"},
        {"MARS", "March"},
        {"Décembre", "December"},
        {"DÉC", "Dec"},
        {"dic", "Dec"},
        {"março", "March"},
        {"MARÇO", "March"},
        {"Maart", "March"},
        {"Mei", "May"},
        {"mayo", "May"},
        {"MYE", "May"},
        {"Januar 2017", "January 2017"},
        {"JANUARY", "JANUARY"},          // no Januar rule inside the English name
        {"Februarie", "February"},
        {"März", "March"},
        {"juin juin", "June Jun"},        // the full name, then the abbreviation
        {"juillet", "July"},
        {"juil", "Jul"},
        {"Oktober", "October"},
        {"mai mai", "May mai"},           // only the first occurrence
        {"03/07/2017", "03/07/2017"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDateHelper::MonthToEnglish(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << "input: " << c.text;
}

TEST_F(DateHelperTest, LocateMonthAcceptsBeginningsOfNames)
{
    struct Case {
        const char* text;
        int month;
    };
    const Case cases[] = {
        {"SEPT", 9}, {"AUGU", 8}, {"DECEMBER", 12}, {"dec", 12}, {" Mar ", 3}, {"janvier", 1}, {"März", 3},
        {"AUG 2017", 0}, {"JA", 0}, {"MARCHX", 0}, {"", 0}, {"12", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TDateHelper::LocateMonth(QString::fromUtf8(c.text)), c.month) << "input: " << c.text;
        EXPECT_EQ(TDateHelper::HasMonth(QString::fromUtf8(c.text)), c.month != 0) << "input: " << c.text;
    }
}

TEST_F(DateHelperTest, LocateMonthUsesTheSystemsMonthNames)
{
    TFormatSettings fs = TFormatSettings::EnglishUS();
    fs.ShortMonthNames = QStringList{"Tam", "Hel", "Maa", "Huh", "Tou", "Kes",
                                     "Hei", "Elo", "Syy", "Lok", "Mar", "Jou"};
    fs.LongMonthNames = QStringList{"Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Toukokuu", "Kesäkuu",
                                    "Heinäkuu", "Elokuu", "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu"};
    {
        SystemFormatGuard guard(fs);
        EXPECT_EQ(TDateHelper::LocateMonth("LOKAK"), 10);
        EXPECT_EQ(TDateHelper::LocateMonth("Kesäkuu"), 6);
        EXPECT_EQ(TDateHelper::LocateMonth("MARRAS"), 11);
        EXPECT_EQ(TDateHelper::LocateMonth("MAR"), 3);  // the English names come first
        double d = 0;
        EXPECT_TRUE(TDateHelper::ConvertDate("7 Lokakuu 2017", d, "d/m/y", 0));
        EXPECT_EQ(d, Day(2017, 10, 7));
    }
    EXPECT_EQ(TDateHelper::LocateMonth("LOKAK"), 0);
}

TEST_F(DateHelperTest, NormalizeDateFormatQuotesEverythingButTheDateLetters)
{
    EXPECT_EQ(TDateHelper::NormalizeDateFormat("MM/DD'YYYY"), "MM\"/\"DD\"'\"YYYY");
    EXPECT_EQ(TDateHelper::NormalizeDateFormat("\"dd\".mm.yy"), "dd\".\"mm\".\"yy");
    EXPECT_EQ(TDateHelper::NormalizeDateFormat("d, MMM"), "d\",\"\" \"MMM");
    EXPECT_EQ(TDateHelper::NormalizeDateFormat(""), "");
}

TEST_F(DateHelperTest, DateOrdersAreNamedByTheirFirstLetter)
{
    EXPECT_EQ(TDateHelper::GetDefaultDateFormats(), QStringList({"m/d/y", "d/m/y", "y/m/d"}));
    EXPECT_EQ(TDateHelper::GetDateFormatIndex("MM/dd/yyyy"), 0);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex("dd.MM.yyyy"), 1);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex("Y-M-D"), 2);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex("x"), -1);
    EXPECT_EQ(TDateHelper::GetDateFormatIndex(""), 0);  // the preferred order

    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(-3), "m/d/y");
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(2), "y/m/d");
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(3), "");
    const QStringList other{"a", "b"};
    EXPECT_EQ(TDateHelper::GetDateFormatByIndex(1, &other), "b");

    TDateHelper::SetPreferredDateFormat("DD/MM/YYYY");
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), "d/m/y");
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), "d/m/y");
    EXPECT_EQ(TDateHelper::GetCurrentDateFormat(), "d/m/y");
    TDateHelper::SetPreferredDateFormat("nonsense");
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), "m/d/y");
    TDateHelper::SetPreferredDateFormat("");
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), "m/d/y");

    TDateHelper::SetConfirmedDateFormat("Y.M.D");
    EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), "Y.M.D");  // kept as given
    EXPECT_TRUE(TDateHelper::RescanNeeded());
}

TEST_F(DateHelperTest, SeparatorListFollowsTheDotFlag)
{
    EXPECT_EQ(TDateHelper::GetDateSeparators(), QStringList({"/", "-", ".", "'"}));
    TDateHelper::ConsiderDotAsSeparator(false);
    EXPECT_EQ(TDateHelper::GetDateSeparators(), QStringList({"/", "-", "'"}));
    TDateHelper::ConsiderDotAsSeparator(true);
    EXPECT_EQ(TDateHelper::GetDateSeparators(), QStringList({"/", "-", ".", "'"}));
}

TEST(DateHelperStartTest, TheSystemsShortDateFormatChoosesTheFirstOrder)
{
    struct Case {
        const char* shortFormat;
        QChar separator;
        const char* preferred;
        QStringList separators;
    };
    const Case cases[] = {
        {"M/d/yyyy", '/', "m/d/y", {"/", "-", ".", "'"}},
        {"dd.MM.yyyy", '.', "d/m/y", {".", "/", "-", "'"}},
        {"yyyy-MM-dd", '-', "m/d/y", {"-", "/", ".", "'"}},  // year first starts month first
        {"", '/', "m/d/y", {"/", "-", ".", "'"}},
    };
    const TMockClock clock(QDate(2031, 3, 1));
    for (const Case& c : cases) {
        TFormatSettings fs = TFormatSettings::EnglishUS();
        fs.ShortDateFormat = c.shortFormat;
        fs.DateSeparator = c.separator;
        SystemFormatGuard guard(fs);
        EXPECT_EQ(TDateHelper::PreferredDateFormat().toStdString(), c.preferred) << "format: " << c.shortFormat;
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat().toStdString(), c.preferred) << "format: " << c.shortFormat;
        EXPECT_EQ(TDateHelper::GetDateSeparators(), c.separators) << "format: " << c.shortFormat;
        EXPECT_EQ(TDateHelper::CurrentYear(), 2031);
        EXPECT_EQ(TDateHelper::WorkingYear(), TDateHelper::CurrentYear());
        EXPECT_TRUE(DotCountsAsDateSeparator());
    }
}

// A system that writes dates with dots keeps "." in the separator list even
// while dots are not allowed, but a date with one dot is still refused.
TEST(DateHelperStartTest, ADotSystemStillRefusesDotsWhileNotAllowed)
{
    TFormatSettings fs = TFormatSettings::EnglishUS();
    fs.ShortDateFormat = "dd.MM.yyyy";
    fs.DateSeparator = '.';
    SystemFormatGuard guard(fs);
    TDateHelper::ConsiderDotAsSeparator(false);
    EXPECT_EQ(TDateHelper::GetDateSeparators(), QStringList({".", "/", "-", "'"}));
    double d = 0;
    EXPECT_FALSE(TDateHelper::ConvertDate("07.03", d, 0));
    EXPECT_TRUE(TDateHelper::ConvertDate("07/03/2017", d, 0));
    EXPECT_EQ(d, Day(2017, 3, 7));  // day first on this system
}

}  // namespace
