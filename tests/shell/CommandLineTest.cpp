#include "CommandLine.h"
#include "ConversionSession.h"
#include "DateHelper.h"
#include "FakeToolkit.h"
#include "MockClock.h"
#include "RecognitionStateGuard.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineOptions, PositionalArgumentsKeepTheirOrder)
{
    const TCommandLine cl = TCommandLine::Parse({"--target", "YNAB", "a.pdf", "--year=2016", "b.pdf", "out.qif"});
    EXPECT_TRUE(cl.Error.isEmpty());
    EXPECT_EQ(cl.Arguments, QStringList({"a.pdf", "b.pdf", "out.qif"}));
    EXPECT_EQ(cl.Target, 4);
    EXPECT_EQ(cl.Year, 2016);
    // After "--" everything is a file name.
    EXPECT_EQ(TCommandLine::Parse({"--", "--odd.pdf", "o.qif"}).Arguments, QStringList({"--odd.pdf", "o.qif"}));
}

TEST(CommandLineOptions, ValuesAreChecked)
{
    struct Case {
        QStringList args;
        bool error;
    };
    const Case cases[] = {
        {{"--target", "netsuite"}, false},
        {{"--target", "11"}, false},
        {{"--target", "12"}, true},
        {{"--target", "Quicken"}, true},
        {{"--input-date-format", "d/m/y"}, false},
        {{"--input-date-format", "DMY"}, true},
        {{"--year", "1899"}, true},
        {{"--year", "abc"}, true},
        {{"--encoding", "hebrew"}, false},
        {{"--encoding", "Latin"}, true},
        {{"--year"}, true},
        {{"--frobnicate"}, true},
        {{"--help=1"}, true},
        {{"--help", "--version", "--trace"}, false},
        {{"--check-for-updates"}, false},
        {{"--check-for-updates=yes"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!TCommandLine::Parse(c.args).Error.isEmpty(), c.error) << c.args.join(' ').toStdString();
}

TEST(CommandLineOptions, OverridesGoThroughTheSessionCommands)
{
    TRecognitionStateGuard recognition(TRecognitionStateGuard::AsAtStart);
    TFakeToolkit toolkit;
    TConversionSession session(toolkit);
    session.Options().QIFDateFormat = "DD/MM/YYYY";
    const TCommandLine cl = TCommandLine::Parse({"--target=Quicken 2014 or earlier", "--year", "2016",
                                                 "--input-date-format", "d/m/y", "--encoding", "japanese",
                                                 "--account-name", "Visa", "--account-type", "CCard"});
    ASSERT_TRUE(cl.Error.isEmpty()) << cl.Error.toStdString();
    cl.ApplyTo(session);
    const TSessionOptions& o = session.Options();
    EXPECT_EQ(o.Target, 2);
    EXPECT_EQ(o.QIFDateFormat, "MM/DD'YYYY");  // a Quicken target brings its own
    EXPECT_EQ(o.Year, 2016);
    EXPECT_EQ(session.ParseSettings().WorkingYear, 2016);
    EXPECT_EQ(session.ParseSettings().DateOrder, "D/M/Y");
    EXPECT_EQ(o.InputDateFormat, "D/M/Y");
    EXPECT_EQ(o.Encoding, "Japanese");
    EXPECT_EQ(o.AccountName, "Visa");
    EXPECT_EQ(o.AccountType, "CCard");
}

TEST(CommandLineOptions, HelpListsTargetsAndExitStatuses)
{
    const QString help = TCommandLine::HelpText();
    EXPECT_TRUE(help.contains("Quicken French before 2015-16"));
    EXPECT_TRUE(help.contains("64  usage error"));
}

// The latest year accepted is a hundred years after today's.
TEST(CommandLineOptions, YearsUpToACenturyAfterTodayAreAccepted)
{
    const TMockClock clock(QDate(2030, 7, 1));
    EXPECT_EQ(TCommandLine::Parse({"--year", "2130"}).Year.value_or(0), 2130);
    EXPECT_FALSE(TCommandLine::Parse({"--year", "2131"}).Error.isEmpty());
}

}  // namespace
