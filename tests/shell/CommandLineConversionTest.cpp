// The command-line conversion without statement files: the grammar, the file
// box, profiles, missing inputs, and what the report tells the user.
#include "CommandLine.h"
#include "CommandLineConversion.h"
#include "ConversionSession.h"
#include "FakeToolkit.h"
#include "RecognitionStateGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class CommandLineConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AccountRegistry().DestroyAll();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        session.ClearListView();
        AccountRegistry().DestroyAll();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    TRecognitionStateGuard recognition{TRecognitionStateGuard::AsAtStart};
    QTemporaryDir dir;
    TFakeToolkit toolkit;
    TConversionSession session{toolkit};
    TCommandLineConversion conversion{session};
};

struct QuietCase {
    QStringList args;
    bool quiet;
};

TEST(CommandLineGrammar, QuietWhenTheLastOfTwoOrMoreArgumentsIsQif)
{
    const QuietCase cases[] = {
        {{"stmt.pdf", "out.QIF"}, true},
        {{"profile", "stmt.pdf", "out.qif"}, true},
        {{"profile", "out.qif"}, true},
        {{"stmt.pdf"}, false},
        {{"out.qif"}, false},
        {{"stmt.pdf", "out.txt"}, false},
        {{}, false},
    };
    for (const QuietCase& c : cases)
        EXPECT_EQ(TCommandLineConversion::isCommandLineQuiet(c.args), c.quiet) << c.args.join(' ').toStdString();
    EXPECT_FALSE(TCommandLineConversion::isCommandLineQuiet({"stmt.pdf", "out.qif"}, /*setupMode*/ true));
}

TEST_F(CommandLineConversionTest, WithoutOutputOnlyFillsTheFileBox)
{
    const QString statement = Path("stmt.txt");
    QFile f(statement);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(conversion.LoadFromCommandLine({statement}));
    EXPECT_EQ(session.Options().FileBox, statement);
    EXPECT_TRUE(session.Rows().isEmpty());
    EXPECT_FALSE(conversion.LoadFromCommandLine({}));
    EXPECT_FALSE(conversion.LoadFromCommandLine({statement, Path("out.qif")}, /*setupMode*/ true));
    EXPECT_FALSE(QFile::exists(Path("out.qif")));
}

TEST_F(CommandLineConversionTest, ProfileFollowedOnlyByOutputWritesNothing)
{
    session.ProfilesFolder = dir.path() + "/";
    QFile profile(Path("Bank A.csvmap"));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.close();
    EXPECT_FALSE(conversion.LoadFromCommandLine({"Bank A", Path("out.qif")}));
    EXPECT_EQ(session.SelectedProfile, "Bank A");
    EXPECT_FALSE(QFile::exists(Path("out.qif")));

    // A name that leads out of the profiles folder is not a profile.
    ASSERT_TRUE(QDir(dir.path()).mkdir("inner"));
    session.ProfilesFolder = Path("inner") + "/";
    session.SelectedProfile.clear();
    EXPECT_TRUE(conversion.LoadFromCommandLine({"../Bank A", Path("out.qif")}));
    EXPECT_TRUE(session.SelectedProfile.isEmpty());
}

TEST_F(CommandLineConversionTest, MissingInputWritesAnEmptyFileAndSaysSo)
{
    EXPECT_TRUE(conversion.LoadFromCommandLine({Path("missing.pdf"), Path("out.qif")}));
    EXPECT_EQ(ReadAll(Path("out.qif")), QByteArray());
    const TCommandLineReport& report = conversion.Report();
    EXPECT_TRUE(report.Saved);
    EXPECT_EQ(report.TransactionsWritten, 0);
    ASSERT_EQ(report.Problems.size(), 1);
    EXPECT_TRUE(report.Problems.at(0).contains("missing.pdf"));
    // Nothing could be read: the run does not announce a conversion.
    EXPECT_FALSE(report.Summary().contains("Wrote"));
    EXPECT_TRUE(report.Summary().contains("No statement could be read")) << report.Summary().toStdString();
    EXPECT_EQ(report.ExitStatus(), ExitInputOrOutput);
}

// The closing line and the exit status for the outcomes a run can have.
TEST(CommandLineReport, SummaryAndExitStatusSayWhatHappened)
{
    struct Case {
        bool conversion, saved;
        int named, read, written;
        const char* summary;   // "" when the save message says it all
        int status;
    };
    const Case cases[] = {
        {true, true, 2, 2, 3, "Wrote 3 transactions to /out.qif", ExitConverted},
        {true, true, 1, 1, 1, "Wrote 1 transaction to /out.qif", ExitConverted},
        {true, true, 1, 1, 0, "Wrote 0 transactions to /out.qif", ExitNoTransactions},
        {true, true, 3, 1, 2, "Wrote 2 transactions to /out.qif; 2 of 3 statements could not be read",
         ExitInputOrOutput},
        {true, true, 2, 0, 0, "No statement could be read; /out.qif holds no transactions", ExitInputOrOutput},
        {true, false, 1, 1, 4, "", ExitInputOrOutput},
        {false, false, 0, 0, 0, "No statement named before the output file", ExitUsage},
    };
    for (const Case& c : cases) {
        TCommandLineReport report;
        report.Conversion = c.conversion;
        report.Output = "/out.qif";
        report.Saved = c.saved;
        report.InputsNamed = c.named;
        report.InputsRead = c.read;
        report.TransactionsWritten = c.written;
        for (int i = c.read; i < c.named; ++i)
            report.Problems << QStringLiteral("Cannot read input %1").arg(i);
        EXPECT_EQ(report.Summary(), c.summary);
        EXPECT_EQ(report.ExitStatus(), c.status) << c.summary;
    }
}

}  // namespace
