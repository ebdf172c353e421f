// The recognisers' shortcuts (early rejections, quick tests, kept tables) must
// give exactly the results of the full steps. Every recogniser runs on many
// generated statement texts twice, with the shortcuts on and off, from the
// same state, under several system conventions; the results must agree.
#include "AmountHelper.h"
#include "DateHelper.h"
#include "FormatSettings.h"
#include "NarrativeHelper.h"
#include "RecognitionStateGuard.h"
#include "Shortcuts.h"
#include "StatementTextMaker.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

namespace {

// Runs the full steps for its lifetime.
class TFullSteps {
public:
    TFullSteps() { Shortcuts::SetEnabled(false); }
    ~TFullSteps() { Shortcuts::SetEnabled(true); }
    TFullSteps(const TFullSteps&) = delete;
    TFullSteps& operator=(const TFullSteps&) = delete;
};

// Puts the system conventions back when it ends.
class TFormatGuard {
public:
    explicit TFormatGuard(const TFormatSettings& fs) : FSaved(SystemFormat()) { SetSystemFormat(fs); }
    ~TFormatGuard() { SetSystemFormat(FSaved); }
    TFormatGuard(const TFormatGuard&) = delete;
    TFormatGuard& operator=(const TFormatGuard&) = delete;

private:
    TFormatSettings FSaved;
};

// Every test runs under a recognition state of its own.
class RecognitionShortcuts : public ::testing::Test {
protected:
    TRecognitionStateGuard recognition;
};

std::string Shown(const QString& s) { return s.toUtf8().toStdString(); }

QString Number(double d) { return QString::number(d, 'g', 17); }

// The date state a recognition starts from.
struct TDateStart {
    const char* Preferred;
    bool Dots;
    int WorkingYear;
    int YearToUse;   // 0: the working year; negative: no year completion
};

constexpr TDateStart DateStarts[] = {
    {"m/d/y", true, 2017, 0},
    {"d/m/y", false, 2017, 0},
    {"y/m/d", true, 1999, -1},
    {"m/d/y", false, 2030, 2016},
};

void Start(const TDateStart& start)
{
    TDateHelper::ResetState();
    TDateHelper::SetCurrentYear(2017);
    TDateHelper::SetWorkingYear(start.WorkingYear);
    TDateHelper::SetPreferredDateFormat(start.Preferred);
    TDateHelper::ConsiderDotAsSeparator(start.Dots);
}

// Everything date recognition tells about s, from each start: the result, the
// date, the confirmed order it leaves, and the dates and periods found in s.
QString DateOutcome(const QString& s)
{
    QString out;
    for (const TDateStart& start : DateStarts) {
        Start(start);
        double d = -1;
        const bool ok = TDateHelper::ConvertDate(s, d, start.YearToUse);
        out += QStringLiteral("%1 %2 %3; ").arg(ok).arg(Number(d), TDateHelper::ConfirmedDateFormat());
        double found = -1;
        const bool f = TDateHelper::FindDate(s, found);
        double d1 = -1;
        double d2 = -1;
        const bool range = TDateHelper::FindDateRange(s, d1, d2);
        out += QStringLiteral("%1 %2 %3 %4 %5; ").arg(f).arg(Number(found)).arg(range).arg(Number(d1), Number(d2));
    }
    out += TDateHelper::MonthToEnglish(s) + QStringLiteral("; ") + QString::number(TDateHelper::LocateMonth(s));
    return out;
}

QString AmountOutcome(const QString& s)
{
    double strict = -1;
    double loose = -1;
    const bool ok = TryParseAmount(s, strict, true);
    const bool looseOk = TryParseAmount(s, loose, false);
    return QStringLiteral("%1 %2 %3 %4").arg(ok).arg(Number(strict)).arg(looseOk).arg(Number(loose));
}

QString NarrativeOutcome(const QString& s)
{
    Start(DateStarts[0]);
    return CleanNarrative(s) + QStringLiteral("; ") + ExtractPayee(s) + QStringLiteral("; ") + ExtractCheckNumber(s);
}

QString Outcome(const QString& s)
{
    return DateOutcome(s) + QStringLiteral(" | ") + AmountOutcome(s) + QStringLiteral(" | ") + NarrativeOutcome(s);
}

void ExpectSameWithFullSteps(const QString& s)
{
    const QString quick = Outcome(s);
    QString full;
    {
        TFullSteps off;
        full = Outcome(s);
    }
    EXPECT_EQ(Shown(quick), Shown(full)) << "text: '" << Shown(s) << "'";
}

void ExpectSameOnGeneratedTexts(unsigned seed, int count)
{
    TStatementTextMaker texts(seed);
    for (int i = 0; i < count; ++i) {
        ExpectSameWithFullSteps(texts.Next());
        if (::testing::Test::HasFailure())
            return;
    }
}

TFormatSettings WithDateSeparator(QChar separator)
{
    TFormatSettings fs = TFormatSettings::EnglishUS();
    fs.DateSeparator = separator;
    return fs;
}

TEST_F(RecognitionShortcuts, GiveTheResultsOfTheFullStepsOnStatementTexts)
{
    ExpectSameOnGeneratedTexts(20170307, 6000);
}

TEST_F(RecognitionShortcuts, GiveTheResultsOfTheFullStepsUnderOtherConventions)
{
    const TFormatSettings formats[] = {
        TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany)),   // "." dates, "," decimals
        TFormatSettings::FromLocale(QLocale(QLocale::French, QLocale::France)),    // month names with dots
        WithDateSeparator(u'-'), WithDateSeparator(u'\''), WithDateSeparator(u' '), WithDateSeparator(u';'),
        WithDateSeparator(u'x'),   // a letter and a digit as date separators: no shortcut may assume
        WithDateSeparator(u'7'),   // that the separator is neither
    };
    unsigned seed = 1;
    for (const TFormatSettings& fs : formats) {
        TFormatGuard guard(fs);
        SCOPED_TRACE("date separator '" + Shown(QString(fs.DateSeparator)) + "', decimal separator '" +
                     Shown(QString(fs.DecimalSeparator)) + "'");
        ExpectSameOnGeneratedTexts(seed++, 1500);
        if (HasFailure())
            return;
    }
}

// Texts at the edges of the shortcuts: month words before and after digits
// (which a cut at the first "/" may keep or drop), dots next to letters and
// times, plain numbers next to almost plain ones.
TEST_F(RecognitionShortcuts, GiveTheResultsOfTheFullStepsAtTheirEdges)
{
    const char16_t* const texts[] = {
        u"JUL5 JUL",     u"JUL5/JUL",   u"MARC5/MAR Z", u"MARC5 MAR",   u"JAN12/JAN14 B", u"B 12 C",
        u"JAN 12 X",     u"X 12 JAN",   u"12 JAN X",    u"JAN5/JANB",   u"Page 1 of 4",   u"1ST JAN 2017 B",
        u"B1 JAN",       u"(JAN) (JA 5", u"DEC 7 2017 Q", u"MAR.7.2017",  u"7.MAR.2017",    u"MAR.07 B",
        u"12.50",        u"12.50 CR",   u"1.5 MAR",     u"12:30.5",     u"7.3.2017",      u"7.3.2017 12:30",
        u"12.5 (UTC)",   u"0.99",       u"-1,234.56",   u"1,234",       u"1,,234.5",      u"1,234.",
        u"-",            u"-.5",        u"12,5",        u"1 234,56",    u"+12.50",        u"12.50-",
        u"07-MAR-17",    u"7 mars 2017", u"7. März 2017", u"MARCH 7TH, 2017", u"150317",  u"20170307",
        u"03/07",        u"25/03/2017", u"02/29/2017",  u"MON 03/07",   u"Monday, 7 March", u"JAN 15",
        u"Statement Period 01/01/2024 - 01/31/2024",    u"POS PURCHASE 1234 STARBUCKS #1234 SEATTLE WA",
        u"févr. 7 2017", u"7 déc. 2017", u"juillet 7", u"ſep 7 2017", u"7 \u212Aan",
        u"03/07/2017 .5:30", u"03/07/2017 1.:30", u"SEPTEMBER", u"september 7", u"7 SEPTEMBERS", u"Septembe",
    };
    for (const char16_t* text : texts)
        ExpectSameWithFullSteps(QString::fromUtf16(text));
}

// The separator list is kept while the dot flag is set to its own value, but
// not when the system's date separator changed in between.
TEST_F(RecognitionShortcuts, DateSeparatorsFollowTheSystemSeparator)
{
    TFormatGuard guard(TFormatSettings::EnglishUS());
    auto separatorsAfterChange = [] {
        TDateHelper::ResetState();
        TDateHelper::ConsiderDotAsSeparator(false);
        TDateHelper::GetDateSeparators();
        SetSystemFormat(WithDateSeparator(u'-'));
        TDateHelper::ConsiderDotAsSeparator(false);
        const QStringList first = TDateHelper::GetDateSeparators();
        SetSystemFormat(WithDateSeparator(u'.'));
        TDateHelper::ConsiderDotAsSeparator(false);
        const QStringList second = TDateHelper::GetDateSeparators();
        SetSystemFormat(TFormatSettings::EnglishUS());
        return first.join(u' ') + QStringLiteral(" | ") + second.join(u' ');
    };
    const QString quick = separatorsAfterChange();
    QString full;
    {
        TFullSteps off;
        full = separatorsAfterChange();
    }
    EXPECT_EQ(Shown(quick), "- / ' | . / - '");
    EXPECT_EQ(Shown(quick), Shown(full));
}

}  // namespace
