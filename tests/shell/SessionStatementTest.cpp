// The session with real statement files: loading by extension, the message for
// a statement without text, several statements gathered by the command line,
// and unreadable inputs.
#include "ConversionSession.h"
#include "DateHelper.h"
#include "DateSerial.h"
#include "FakeToolkit.h"
#include "PdfFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A one-page statement: Date / Description / Amount, one row per entry.
void WriteStatement(const QString& path, const QList<std::pair<QString, QString>>& rows)
{
    PdfFixture doc;
    auto& p = doc.AddPage();
    p.Text(40, 60, "Statement period 03/01/2024 to 03/31/2024", 9);
    p.Text(40, 100, "Date", 9, "Helvetica-Bold");
    p.Text(100, 100, "Description", 9, "Helvetica-Bold");
    p.Text(450, 100, "Amount", 9, "Helvetica-Bold");
    double y = 116;
    for (const auto& [date, amount] : rows) {
        p.Text(40, y, date, 9);
        p.Text(100, y, "PAYMENT " + date, 9);
        p.Text(480 - 5.4 * amount.size(), y, amount, 9, "Courier");
        y += 13;
    }
    doc.Save(path);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class SessionStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        AccountRegistry().DestroyAll();
        TDateHelper::ResetState();
        session.Options().Year = 2024;
    }
    void TearDown() override
    {
        session.ClearListView();
        AccountRegistry().DestroyAll();
        TDateHelper::ResetState();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QStringList Amounts() const
    {
        QStringList amounts;
        for (const TParsedTransaction* t : session.Transactions())
            amounts << QString::number(t->Amount(), 'f', 2);
        return amounts;
    }

    QTemporaryDir dir;
    TFakeToolkit toolkit;
    TConversionSession session{toolkit};
};

TEST_F(SessionStatements, UpperAndLowerCaseExtensionsLoadAlike)
{
    WriteStatement(Path("march.PDF"), {{"03/04", "-12.50"}, {"03/05", "100.00"}});
    QFile::copy(Path("march.PDF"), Path("copy.pdf"));
    session.LoadInputFile(Path("march.PDF"));
    EXPECT_EQ(Amounts(), QStringList({"-12.50", "100.00"}));
    EXPECT_EQ(session.Rows().size(), 2);
    EXPECT_EQ(toolkit.Statuses,
              QStringList({"The file is loaded and 2 bank or credit card transactions are found."}));
    session.LoadInputFile(Path("copy.pdf"));   // a load starts from an empty list
    EXPECT_EQ(Amounts(), QStringList({"-12.50", "100.00"}));
    EXPECT_TRUE(toolkit.Messages.isEmpty());
}

TEST_F(SessionStatements, AStatementWithoutTextSaysSoAndLeavesTheListEmpty)
{
    PdfFixture blank;
    blank.AddPage();
    blank.Save(Path("scan.pdf"));
    session.LoadInputFile(Path("scan.pdf"));
    EXPECT_TRUE(session.Rows().isEmpty());
    EXPECT_EQ(toolkit.Messages, QStringList({TConversionSession::NoTextDataMessage}));
}

TEST_F(SessionStatements, CommandLineGathersSeveralStatementsInOrder)
{
    WriteStatement(Path("a.pdf"), {{"03/04", "-12.50"}});
    WriteStatement(Path("b.pdf"), {{"03/09", "40.00"}, {"03/10", "-3.00"}});
    ASSERT_TRUE(session.LoadFromCommandLine({Path("a.pdf"), Path("b.pdf"), Path("out.qif")}));
    EXPECT_EQ(Amounts(), QStringList({"-12.50", "40.00", "-3.00"}));
    const TCommandLineReport& report = session.CommandLineReport();
    EXPECT_TRUE(report.Saved);
    EXPECT_EQ(report.TransactionsWritten, 3);
    EXPECT_TRUE(report.Problems.isEmpty());
    EXPECT_EQ(ReadAll(Path("out.qif")).count("\r\nD03/"), 3);
    EXPECT_EQ(session.Options().FileBox, Path("b.pdf"));
}

TEST_F(SessionStatements, CommandLineReportsUnreadableInputsAndConvertsTheRest)
{
    WriteStatement(Path("good.pdf"), {{"03/04", "-12.50"}});
    QFile damaged(Path("damaged.pdf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("%PDF-1.4\nthis is not a PDF body");
    damaged.close();
    ASSERT_TRUE(session.LoadFromCommandLine({Path("damaged.pdf"), Path("good.pdf"), Path("notes.txt"),
                                             Path("out.qif")}));
    EXPECT_EQ(Amounts(), QStringList({"-12.50"}));
    const TCommandLineReport& report = session.CommandLineReport();
    ASSERT_EQ(report.Problems.size(), 2);
    EXPECT_TRUE(report.Problems.at(0).contains("damaged.pdf"));
    EXPECT_TRUE(report.Problems.at(1).contains("notes.txt"));
    EXPECT_EQ(report.TransactionsWritten, 1);
}

TEST_F(SessionStatements, QuietRunWithoutTransactionsWritesOnlyTheByteOrderMarkForYnab)
{
    PdfFixture blank;
    blank.AddPage().Text(40, 60, "Nothing to see here", 9);
    blank.Save(Path("empty.pdf"));
    session.TargetChanged(4);   // YNAB
    ASSERT_TRUE(session.LoadFromCommandLine({Path("empty.pdf"), Path("out.qif")}));
    EXPECT_EQ(ReadAll(Path("out.qif")), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(session.CommandLineReport().TransactionsWritten, 0);
    ASSERT_EQ(toolkit.Messages.size(), 1);
    EXPECT_TRUE(toolkit.Messages.at(0).contains(TConversionSession::NoTextDataMessage));
}

TEST_F(SessionStatements, ChangingTheInputDateFormatReadsTheFileAgain)
{
    WriteStatement(Path("march.pdf"), {{"03/04", "-12.50"}});
    session.Options().FileBox = Path("march.pdf");
    session.LoadInputFile(Path("march.pdf"));
    session.ToggleRowSign(0);
    EXPECT_EQ(Amounts(), QStringList({"12.50"}));
    EXPECT_EQ(DateSerial::ToDate(session.Transactions().at(0)->Date()), QDate(2024, 3, 4));
    session.InputDateFormatChanged("D/M/Y");
    ASSERT_EQ(session.Rows().size(), 1);
    EXPECT_EQ(Amounts(), QStringList({"-12.50"}));   // the sign change is gone
    // The period 03/01/2024 to 03/31/2024 can only be read month first, so the
    // statement is read again in that order: the row stays on 4 March.
    EXPECT_EQ(DateSerial::ToDate(session.Transactions().at(0)->Date()), QDate(2024, 3, 4));
}

}  // namespace
