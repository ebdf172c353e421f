// The balance check of whole statements: a running balance with a row that
// does not agree, opening and closing balances, and statements that print no
// balance. The transactions stay as printed whatever the check says.
#include "CommandLineConversion.h"
#include "ConversionSession.h"
#include "FakeToolkit.h"
#include "RecognitionStateGuard.h"
#include "StatementLayouts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace StatementLayouts;

class BalanceCheckStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        AccountRegistry().DestroyAll();
        session.YearChanged(2017);
    }
    void TearDown() override
    {
        session.ClearListView();
        AccountRegistry().DestroyAll();
    }

    QString Save(const TStatement& statement, const QString& name)
    {
        PdfFixture doc;
        Print(doc, statement);
        const QString path = dir.filePath(name);
        doc.Save(path);
        return path;
    }
    QString Marks() const
    {
        QString marks;
        for (const TReviewRow& row : session.Rows())
            marks += row.Balance == TBalanceMark::Agrees ? u'A' : row.Balance == TBalanceMark::Disagrees ? u'D' : u'-';
        return marks;
    }

    TRecognitionStateGuard recognition{TRecognitionStateGuard::AsAtStart};
    QTemporaryDir dir;
    TFakeToolkit toolkit;
    TConversionSession session{toolkit};
    TCommandLineConversion conversion{session};
};

// No balance column: a summary prints the opening and closing balances.
TStatement OpeningAndClosing(const QString& closing)
{
    return {"Example Credit Union",
            {{40, 70, "Share Savings"},
             {400, 70, "Statement date 05/31/2017"},
             {40, 95, "Opening balance"},
             {180, 95, "2,000.00"},
             {40, 108, "Closing balance"},
             {180, 108, closing}},
            Plain,
            {{"05/02", "DIVIDEND", "1.25"},
             {"05/08", "ONLINE TRANSFER", "-45.00"},
             {"05/19", "CASH DEPOSIT", "400.00"},
             {"05/30", "SERVICE FEE", "-10.65"}}};
}

TEST_F(BalanceCheckStatements, ARowWhoseBalanceDisagreesIsNamedAndKeptAsPrinted)
{
    const QString path = Save(RunningBalanceWithAWrongRow, "running.pdf");
    ASSERT_TRUE(conversion.LoadFromCommandLine({path, dir.filePath("out.qif")}));
    EXPECT_EQ(DatesAmountsMemos(session.Transactions()),
              QStringList({"2017-03-02|-4.50|COFFEE SHOP", "2017-03-05|1500.00|ACME PAYROLL",
                           "2017-03-09|-45.00|ATM WITHDRAWAL", "2017-03-12|-120.00|CHECK 1042",
                           "2017-03-15|-200.00|ONLINE TRANSFER", "2017-03-23|250.00|MOBILE DEPOSIT"}));
    EXPECT_EQ(conversion.Report().BalanceChecks, QStringList({"balance check: 1 row disagrees: row 3"}));
    EXPECT_EQ(Marks(), "AADAAA");

    // The marks follow the rows when they are sorted (by amount, largest first).
    ASSERT_TRUE(session.SortByColumn(TParsedTransactionView::AmountColumn));
    ASSERT_TRUE(session.SortByColumn(TParsedTransactionView::AmountColumn));
    EXPECT_EQ(session.Rows().first().Transaction->Amount(), 1500.00);
    EXPECT_EQ(Marks(), "AAADAA");
}

TEST_F(BalanceCheckStatements, OpeningAndClosingBalances)
{
    const QString agreeing = Save(OpeningAndClosing("2,345.60"), "agreeing.pdf");
    const QString offByTen = Save(OpeningAndClosing("2,345.70"), "off.pdf");

    ASSERT_TRUE(conversion.LoadFromCommandLine({agreeing, dir.filePath("out.qif")}));
    EXPECT_EQ(session.Transactions().size(), 4);
    EXPECT_EQ(conversion.Report().BalanceChecks, QStringList({"balance check: 4 rows agree"}));
    EXPECT_EQ(Marks(), "AAAA");

    ASSERT_TRUE(conversion.LoadFromCommandLine({offByTen, dir.filePath("out.qif")}));
    EXPECT_EQ(conversion.Report().BalanceChecks,
              QStringList({"balance check: the transactions do not add up from the opening balance 2000.00 to the "
                           "closing balance 2345.70 (they come to 2345.60)"}));
    EXPECT_EQ(Marks(), "----");
}

TEST_F(BalanceCheckStatements, SeveralStatementsAreNamedAndOnlyThoseWithBalancesSpeak)
{
    const QString running = Save(RunningBalanceWithAWrongRow, "running.pdf");
    const QString plain =
        Save({"Example Savings Bank", {{40, 70, "Statement period 03/01/2017 to 03/31/2017"}}, Plain,
              {{"03/04", "PAYMENT", "-12.50"}, {"03/05", "DEPOSIT", "100.00"}}},
             "plain.pdf");
    ASSERT_TRUE(conversion.LoadFromCommandLine({plain, running, dir.filePath("out.qif")}));
    EXPECT_EQ(session.Transactions().size(), 8);
    // Rows are numbered through the whole list: the wrong row is the fifth.
    EXPECT_EQ(conversion.Report().BalanceChecks,
              QStringList({running + ": balance check: 1 row disagrees: row 5"}));
    EXPECT_EQ(Marks(), "--AADAAA");

    ASSERT_TRUE(conversion.LoadFromCommandLine({plain, dir.filePath("out.qif")}));
    EXPECT_TRUE(conversion.Report().BalanceChecks.isEmpty());
    EXPECT_TRUE(session.BalanceChecks().isEmpty());
}

// A clear, a new load or a re-reading forgets the checks of the rows it
// replaced.
TEST_F(BalanceCheckStatements, ANewLoadStartsWithoutMarks)
{
    const QString running = Save(RunningBalanceWithAWrongRow, "running.pdf");
    session.LoadInputFile(running);
    ASSERT_EQ(session.BalanceChecks().size(), 1);
    EXPECT_EQ(session.BalanceChecks().first().File, running);
    EXPECT_EQ(session.BalanceSummary(session.BalanceChecks().first().Result), "balance check: 1 row disagrees: row 3");
    session.ClearListView();
    EXPECT_TRUE(session.BalanceChecks().isEmpty());

    session.Options().FileBox = running;
    ASSERT_TRUE(session.InputDateFormatChanged("M/D/Y"));   // reads the file again
    ASSERT_EQ(session.BalanceChecks().size(), 1);
    EXPECT_EQ(Marks(), "AADAAA");

    session.LoadInputFile(Save(OpeningAndClosing("2,345.60"), "agreeing.pdf"));
    ASSERT_EQ(session.BalanceChecks().size(), 1);
    EXPECT_EQ(Marks(), "AAAA");
}

}  // namespace
