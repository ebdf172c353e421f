// The session with real statement files: loading by extension, the message for
// a statement without text, several statements gathered by the command line,
// and unreadable inputs.
#include "CommandLineConversion.h"
#include "ConversionSession.h"
#include "DateHelper.h"
#include "DateSerial.h"
#include "FakeToolkit.h"
#include "RecognitionStateGuard.h"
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

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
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
        session.Options().Year = 2024;
    }
    void TearDown() override
    {
        session.ClearListView();
        AccountRegistry().DestroyAll();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QStringList Amounts() const
    {
        QStringList amounts;
        for (const TParsedTransaction* t : session.Transactions())
            amounts << QString::number(t->Amount(), 'f', 2);
        return amounts;
    }

    TRecognitionStateGuard recognition{TRecognitionStateGuard::AsAtStart};
    QTemporaryDir dir;
    TFakeToolkit toolkit;
    TConversionSession session{toolkit};
    TCommandLineConversion conversion{session};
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
    ASSERT_TRUE(conversion.LoadFromCommandLine({Path("a.pdf"), Path("b.pdf"), Path("out.qif")}));
    EXPECT_EQ(Amounts(), QStringList({"-12.50", "40.00", "-3.00"}));
    const TCommandLineReport& report = conversion.Report();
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
    ASSERT_TRUE(conversion.LoadFromCommandLine({Path("damaged.pdf"), Path("good.pdf"), Path("notes.txt"),
                                             Path("out.qif")}));
    EXPECT_EQ(Amounts(), QStringList({"-12.50"}));
    const TCommandLineReport& report = conversion.Report();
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
    ASSERT_TRUE(conversion.LoadFromCommandLine({Path("empty.pdf"), Path("out.qif")}));
    EXPECT_EQ(ReadAll(Path("out.qif")), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(conversion.Report().TransactionsWritten, 0);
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

TEST_F(SessionStatements, ProgressIsShownPageByPageAndTheWindowKeptAlive)
{
    PdfFixture doc;
    for (int page = 0; page < 3; ++page)
        doc.AddPage().Text(40, 60, QStringLiteral("Page %1").arg(page + 1), 9);
    doc.Save(Path("three.pdf"));
    QList<int> shownAtEvents;   // how many pages were shown each time events were processed
    toolkit.OnProcessEvents = [&] { shownAtEvents << toolkit.Progress.size(); };
    session.LoadInputFile(Path("three.pdf"));
    const QString file = Path("three.pdf");
    EXPECT_EQ(toolkit.Progress, QStringList({file + ": page 1 of 3", file + ": page 2 of 3", file + ": page 3 of 3"}));
    EXPECT_EQ(shownAtEvents, QList<int>({1, 2, 3, 3}));   // after each page, and before the statement run
}

// A damaged, an encrypted (no password at hand) and a text file named .pdf,
// each met by every command that loads a file: the command reports the error
// with the error icon, names the file, leaves an empty list, does not load
// the files after it, and the session takes commands again.
TEST_F(SessionStatements, UnreadableStatementsAreReportedByEveryLoadingCommand)
{
    WriteStatement(Path("good.pdf"), {{"03/04", "-12.50"}});
    WriteFile(Path("damaged.pdf"), "%PDF-1.4\nthis is not a PDF body");
    WriteFile(Path("notes.pdf"), "01/02/2017 COFFEE 3.50\n");
    PdfFixture locked;
    locked.AddPage().Text(40, 60, "Statement period 03/01/2024 to 03/31/2024", 9);
    locked.Save(Path("locked.pdf"), "secret");

    enum Command { Browse, Enter, DateOrder };
    for (const char* name : {"damaged.pdf", "locked.pdf", "notes.pdf"}) {
        for (Command command : {Browse, Enter, DateOrder}) {
            const QString file = Path(name);
            TFakeToolkit tk;
            TConversionSession s(tk);
            s.Options().Year = 2024;
            s.LoadInputFile(Path("good.pdf"));
            ASSERT_EQ(s.Rows().size(), 1);
            bool ran = true;
            switch (command) {
            case Browse:
                tk.OpenAnswer = {file, Path("good.pdf")};
                ran = s.Browse();
                break;
            case Enter:
                s.Options().FileBox = file;
                ran = s.EnterInFileBox();
                break;
            case DateOrder:
                s.Options().FileBox = file;
                ran = s.InputDateFormatChanged("D/M/Y");
                break;
            }
            const std::string what = std::string(name) + " through command " + std::to_string(command);
            EXPECT_FALSE(ran) << what;
            ASSERT_EQ(tk.Messages.size(), 1) << what;
            EXPECT_EQ(tk.Icons.at(0), ISessionToolkit::Icon::Error) << what;
            EXPECT_TRUE(tk.Messages.at(0).contains(name)) << what << ": " << tk.Messages.at(0).toStdString();
            EXPECT_TRUE(s.Rows().isEmpty()) << what;
            EXPECT_TRUE(s.Transactions().isEmpty()) << what;
            EXPECT_FALSE(tk.Busy) << what;
            EXPECT_FALSE(s.IsBusy()) << what;
            EXPECT_TRUE(s.SelectAll(true)) << what;
        }
    }
}

// While a load reads (on a window's worker thread), every command is refused
// and changes nothing; once the load is over, commands run again.
TEST_F(SessionStatements, CommandsArrivingDuringALoadAreRefused)
{
    WriteStatement(Path("march.pdf"), {{"03/04", "-12.50"}, {"03/05", "100.00"}});
    toolkit.HoldWork = true;
    toolkit.OpenAnswer = {Path("march.pdf")};
    toolkit.SaveAnswer = Path("out.qif");
    ASSERT_TRUE(session.Browse());
    ASSERT_TRUE(session.IsLoading());
    EXPECT_TRUE(session.IsBusy());
    EXPECT_TRUE(toolkit.Busy);

    bool windowCommandRan = false;
    const QList<bool> answers = {session.TargetChanged(4), session.SetRowChecked(0, false),
                                 session.SetRowOrder({1, 0}), session.SortByColumn(2), session.YearChanged(2020),
                                 session.InputDateFormatChanged("D/M/Y"), session.Browse(), session.EnterInFileBox(),
                                 session.Convert(), session.ToggleRowSign(0), session.ChangeSigns(),
                                 session.SelectAll(false), session.LoadFiles({Path("march.pdf")}),
                                 session.RunWindowCommand([&] { windowCommandRan = true; })};
    EXPECT_FALSE(answers.contains(true));
    EXPECT_FALSE(windowCommandRan);

    toolkit.FinishWork();
    EXPECT_FALSE(session.IsLoading());
    EXPECT_FALSE(session.IsBusy());
    EXPECT_FALSE(toolkit.Busy);
    const TSessionOptions& o = session.Options();
    EXPECT_EQ(o.Target, 0);
    EXPECT_EQ(o.InputDateFormat, "M/D/Y");
    EXPECT_EQ(o.Year, 2024);
    EXPECT_EQ(o.FileBox, Path("march.pdf"));
    EXPECT_EQ(Amounts(), QStringList({"-12.50", "100.00"}));
    ASSERT_EQ(session.Rows().size(), 2);
    EXPECT_EQ(session.Rows().at(0).Transaction, session.Transactions().at(0));
    EXPECT_TRUE(session.Rows().at(0).Checked && session.Rows().at(1).Checked);
    EXPECT_EQ(toolkit.OpenDialogs.size(), 1);
    EXPECT_TRUE(toolkit.SaveDialogs.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("out.qif")));
    EXPECT_TRUE(toolkit.Messages.isEmpty());

    EXPECT_TRUE(session.TargetChanged(4));
    EXPECT_EQ(o.Target, 4);
    EXPECT_TRUE(session.RunWindowCommand([&] { windowCommandRan = true; }));
    EXPECT_TRUE(windowCommandRan);
}

// A cancelled load stops within a page and leaves the session as it was:
// the rows, their marks, the file box and the date order.
TEST_F(SessionStatements, ACancelledLoadLeavesTheListAsItWas)
{
    WriteStatement(Path("march.pdf"), {{"03/04", "-12.50"}, {"03/05", "100.00"}});
    PdfFixture doc;
    for (int page = 0; page < 3; ++page)
        doc.AddPage().Text(40, 60, QStringLiteral("03/0%1 PAGE %1 1.00").arg(page + 1), 9);
    doc.Save(Path("three.pdf"));
    ASSERT_TRUE(session.LoadFiles({Path("march.pdf")}));
    ASSERT_TRUE(session.SetRowChecked(1, false));
    const QList<TReviewRow> before = session.Rows();

    // Cancelled after the first page of three: the reading goes no further.
    toolkit.Progress.clear();
    toolkit.OnProgress = [&] { session.CancelLoad(); };
    EXPECT_TRUE(session.LoadFiles({Path("three.pdf")}));
    EXPECT_EQ(toolkit.Progress, QStringList{Path("three.pdf") + ": page 1 of 3"});
    EXPECT_EQ(toolkit.Statuses.last(), session.Texts().Text(TSessionTexts::LoadCancelled));
    EXPECT_EQ(Amounts(), QStringList({"-12.50", "100.00"}));
    ASSERT_EQ(session.Rows().size(), before.size());
    EXPECT_EQ(session.Rows().at(0).Transaction, before.at(0).Transaction);
    EXPECT_FALSE(session.Rows().at(1).Checked);
    EXPECT_EQ(session.Options().FileBox, Path("march.pdf"));
    EXPECT_FALSE(session.IsBusy());
    EXPECT_FALSE(toolkit.Busy);

    // A date order change cancelled keeps the order the list was read in.
    toolkit.OnProgress = nullptr;
    toolkit.HoldWork = true;
    EXPECT_TRUE(session.InputDateFormatChanged("D/M/Y"));
    session.CancelLoad();
    toolkit.FinishWork();
    EXPECT_EQ(session.Options().InputDateFormat, "M/D/Y");
    EXPECT_EQ(session.Rows().size(), 2);
    EXPECT_TRUE(toolkit.Messages.isEmpty());
}

}  // namespace
