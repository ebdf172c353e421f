// Moving a day number to another year: the day, the time of day and the two
// rules for a 29 February that the new year lacks.
#include "DateSerial.h"

#include <gtest/gtest.h>

namespace {

using DateSerial::TLeapDay;

double Day(int y, int m, int d) { return DateSerial::RecognisedFromDate(QDate(y, m, d)); }

struct WithYearCase {
    const char* Name;
    double From;
    int Year;
    TLeapDay LeapDay;
    double Expected;
};

void PrintTo(const WithYearCase& c, std::ostream* os) { *os << c.Name; }

class WithYearTest : public ::testing::TestWithParam<WithYearCase> {};

TEST_P(WithYearTest, MovesTheDateAsItsRuleSays)
{
    const WithYearCase& c = GetParam();
    EXPECT_DOUBLE_EQ(DateSerial::WithYear(c.From, c.Year, c.LeapDay), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Dates, WithYearTest, ::testing::Values(
    WithYearCase{"later year keeps day and time", Day(2016, 3, 7), 2017, TLeapDay::KeepDate, Day(2017, 3, 7)},
    WithYearCase{"earlier year", Day(2017, 12, 31), 2016, TLeapDay::LastOfFebruary, Day(2016, 12, 31)},
    WithYearCase{"whole day stays whole", DateSerial::FromDate(QDate(2020, 1, 2)), 2021, TLeapDay::KeepDate,
                 DateSerial::FromDate(QDate(2021, 1, 2))},
    WithYearCase{"29 February into a leap year", Day(2016, 2, 29), 2020, TLeapDay::KeepDate, Day(2020, 2, 29)},
    WithYearCase{"29 February kept", Day(2016, 2, 29), 2017, TLeapDay::KeepDate, Day(2016, 2, 29)},
    WithYearCase{"29 February to the 28th", Day(2016, 2, 29), 2017, TLeapDay::LastOfFebruary, Day(2017, 2, 28)},
    WithYearCase{"no date stays none", 0, 2017, TLeapDay::KeepDate, 0},
    WithYearCase{"no date stays none either way", 0, 2017, TLeapDay::LastOfFebruary, 0}),
    [](const ::testing::TestParamInfo<WithYearCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
