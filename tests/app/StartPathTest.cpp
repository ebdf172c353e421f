// How the program starts: the path chosen from the arguments, and the run
// without a window from arguments to exit status and messages.
#include "CommandLine.h"
#include "CountryStatements.h"
#include "PdfFixture.h"
#include "QuietConversion.h"
#include "RecognitionStateGuard.h"
#include "StartPath.h"
#include "StatementLayouts.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(StartPath, ChosenFromTheArgumentsAlone)
{
    struct Case {
        QStringList args;
        TStartPath path;
    };
    const Case cases[] = {
        {{}, TStartPath::Windowed},
        {{"stmt.pdf"}, TStartPath::Windowed},
        {{"out.qif"}, TStartPath::Windowed},
        {{"--year", "2016", "stmt.pdf"}, TStartPath::Windowed},
        {{"setup", "a", "b.qif"}, TStartPath::Quiet},   // only exactly two arguments are setup mode
        {{"setup", "/opt/tarnwick/tarnwick"}, TStartPath::Setup},
        {{"setup", "out.qif"}, TStartPath::Setup},
        {{"stmt.pdf", "out.QIF"}, TStartPath::Quiet},
        {{"--target", "YNAB", "a.pdf", "b.pdf", "out.qif"}, TStartPath::Quiet},
        {{"--help"}, TStartPath::Quiet},
        {{"--version"}, TStartPath::Quiet},
        {{"--check-for-updates"}, TStartPath::Quiet},
        {{"--frobnicate", "stmt.pdf"}, TStartPath::Quiet},   // a usage error is answered on the console
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseStartPath(c.args), c.path) << c.args.join(' ').toStdString();
    EXPECT_EQ(QCoreApplication::instance(), nullptr);   // deciding made no application object
}

TEST(StartPath, ArgumentsLeaveOutTheProgramName)
{
    char program[] = "tarnwick", first[] = "stmt.pdf", second[] = "out.qif";
    char* argv[] = {program, first, second, nullptr};
    EXPECT_EQ(ProgramArguments(3, argv), QStringList({"stmt.pdf", "out.qif"}));
}

class QuietRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
    }
    int Run(const QStringList& args)
    {
        out.clear();
        err.clear();
        QTextStream outStream(&out), errStream(&err);
        char program[] = "tarnwick";
        char* argv[] = {program, nullptr};
        int argc = 1;
        const int status = RunQuietConversion(argc, argv, args, outStream, errStream);
        EXPECT_EQ(QCoreApplication::instance(), nullptr);   // the run's application object is gone
        return status;
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    TTempHome home;  // the run reads and writes settings there
    TRecognitionStateGuard recognition{TRecognitionStateGuard::AsAtStart};
    QTemporaryDir dir;
    QString out, err;
};

TEST_F(QuietRun, ConvertsAndSaysWhatItWrote)
{
    PdfFixture doc;
    StatementLayouts::Print(doc, StatementLayouts::OnePaymentInMarch2024);
    doc.Save(Path("march.pdf"));

    EXPECT_EQ(Run({"--year", "2024", Path("march.pdf"), Path("out.qif")}), ExitConverted);
    EXPECT_EQ(out, "Wrote 1 transaction to " + Path("out.qif") + "\n");
    EXPECT_EQ(err, "");
}

TEST_F(QuietRun, FailuresGoToStandardErrorWithTheirCause)
{
    QFile damaged(Path("damaged.pdf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("%PDF-1.4\nthis is not a PDF body");
    damaged.close();

    EXPECT_EQ(Run({Path("damaged.pdf"), Path("out.qif")}), ExitInputOrOutput);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(err.contains("damaged.pdf")) << err.toStdString();
    EXPECT_TRUE(err.contains("No statement could be read")) << err.toStdString();
    EXPECT_FALSE(err.contains("Wrote"));

    EXPECT_EQ(Run({Path("damaged.pdf"), Path("missing/out.qif")}), ExitInputOrOutput);
    EXPECT_TRUE(err.contains("Cannot save to this file: " + Path("missing/out.qif"))) << err.toStdString();

    EXPECT_EQ(Run({"--frobnicate"}), ExitUsage);
    EXPECT_TRUE(err.contains("Unknown option --frobnicate"));
    EXPECT_EQ(Run({"--help"}), ExitConverted);
    EXPECT_TRUE(out.startsWith("Usage: tarnwick"));
}

// The balance check speaks on standard error, beside the closing line.
TEST_F(QuietRun, TheBalanceCheckSaysWhichRowsDisagree)
{
    using namespace StatementLayouts;
    const TStatement statement{
        "First Example Bank",
        {{40, 70, "Statement Period: 03/01/2017 through 03/31/2017"}},
        Checking,
        {{"", "Beginning Balance", "", "", "1,000.00"},
         {"03/02", "COFFEE SHOP", "4.50", "", "995.50"},
         {"03/09", "ATM WITHDRAWAL", "45.00", "", "941.50"},
         {"03/12", "CHECK 1042", "120.00", "", "821.50"}},
    };
    PdfFixture doc;
    Print(doc, statement);
    doc.Save(Path("march.pdf"));

    EXPECT_EQ(Run({Path("march.pdf"), Path("out.qif")}), ExitConverted);
    EXPECT_EQ(out, "Wrote 3 transactions to " + Path("out.qif") + "\n");
    EXPECT_EQ(err, "balance check: 1 row disagrees: row 2\n");

    // The rows are written as printed, the one that disagrees included.
    QFile qif(Path("out.qif"));
    ASSERT_TRUE(qif.open(QIODevice::ReadOnly));
    QStringList datesAndAmounts;
    for (const QString& line : QString::fromLatin1(qif.readAll()).split(QStringLiteral("\r\n")))
        if (line.contains(QRegularExpression(QStringLiteral("^[DT][-0-9]"))))
            datesAndAmounts << line;
    EXPECT_EQ(datesAndAmounts, QStringList({"D03/02'2017", "T-4.50", "D03/09'2017", "T-45.00", "D03/12'2017",
                                            "T-120.00"}));
}

// Letters the chosen code page lacks are written without their accents, and
// standard error names the rows that hold them and the target that keeps
// them; a "*" in a payee stays as printed.
TEST_F(QuietRun, CharactersTheCodePageCannotHoldAreNamed)
{
    using namespace CountryStatements;
    const TCountryCase& poland = Cases().at(3);
    ASSERT_EQ(QString::fromUtf8(poland.Country.Name), "Poland");
    QList<TMovement> movements = poland.Movements;
    movements << TMovement{March(29), QStringLiteral("UBER *TRIP"), -31.20};
    PdfFixture doc;
    Print(doc, CountryStatement(poland.Country, poland.Opening, movements));
    doc.Save(Path("marzec.pdf"));

    EXPECT_EQ(Run({Path("marzec.pdf"), Path("out.qif")}), ExitConverted);
    EXPECT_EQ(err, QStringLiteral("balance check: 5 rows agree\n"
                                  "Tarnwick: Rows 1, 2, 3 hold characters the Western code page cannot hold "
                                  "(\u0104\u0141\u015a\u0106): they were written without their accents or as "
                                  "\"?\". The YNAB target writes UTF-8 and keeps every character.\n"));
    QFile qif(Path("out.qif"));
    ASSERT_TRUE(qif.open(QIODevice::ReadOnly));
    const QString written = QString::fromLatin1(qif.readAll());
    EXPECT_TRUE(written.contains("PLATNOSC KARTA BIEDRONKA")) << written.toStdString();
    EXPECT_TRUE(written.contains("PUBER *TRIP")) << written.toStdString();
    EXPECT_FALSE(written.contains(u'?'));

    EXPECT_EQ(Run({"--target", "YNAB", Path("marzec.pdf"), Path("ynab.qif")}), ExitConverted);
    EXPECT_EQ(err, "balance check: 5 rows agree\n");
    QFile ynab(Path("ynab.qif"));
    ASSERT_TRUE(ynab.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(ynab.readAll()).contains(QStringLiteral("P\u0141ATNO\u015a\u0106 KART\u0104")));
}

}  // namespace
