#include "ConversionSession.h"
#include "DateHelper.h"
#include "DateSerial.h"
#include "FakeToolkit.h"
#include "RecognitionStateGuard.h"
#include "QIFParser.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

double Day(int y, int m, int d) { return DateSerial::RecognisedFromDate(QDate(y, m, d)); }

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AccountRegistry().DestroyAll();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        session.ClearListView();  // the session's transactions go before their accounts
        AccountRegistry().DestroyAll();
    }

    // A transaction in the given account, or in the account every statement
    // transaction lands in.
    TParsedTransaction* Add(double amount, const QString& payee, TParsedAccount* account = nullptr,
                            double date = 0)
    {
        auto* t = account ? new TParsedTransaction(account) : new TParsedTransaction("Default", "");
        t->SetAmount(amount);
        t->SetPayee(payee);
        t->SetDate(date == 0 ? Day(2021, 3, 15) : date);
        session.AddTransactions({t});
        return t;
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    TRecognitionStateGuard recognition{TRecognitionStateGuard::AsAtStart};
    QTemporaryDir dir;
    TFakeToolkit toolkit;
    TConversionSession session{toolkit};
};

TEST_F(SessionTest, RowsFollowTransactionsAllChecked)
{
    auto* a = Add(-1, "A");
    auto* b = Add(2, "B");
    session.UpdateTransactionsView();
    ASSERT_EQ(session.Rows().size(), 2);
    EXPECT_EQ(session.Rows().at(0).Transaction, a);
    EXPECT_EQ(session.Rows().at(1).Number, 2);
    session.SetRowChecked(0, false);
    EXPECT_EQ(session.PrepareTransactionList(), QList<TParsedTransaction*>({b}));

    // Sorting reorders rows only; the list for conversion follows row order.
    session.SetRowChecked(0, true);
    session.SetRowOrder({1, 0});
    EXPECT_EQ(session.PrepareTransactionList(), QList<TParsedTransaction*>({b, a}));
    EXPECT_EQ(session.Transactions(), QList<TParsedTransaction*>({a, b}));
}

TEST_F(SessionTest, ClearDestroysEveryTransaction)
{
    auto* t = Add(-1, "A");
    TParsedAccount* account = t->Account();
    Add(-2, "B");  // not yet shown in the list: it is destroyed too
    session.UpdateTransactionsView();
    Add(-3, "C");
    session.ClearListView();
    EXPECT_TRUE(session.Rows().isEmpty());
    EXPECT_TRUE(session.Transactions().isEmpty());
    EXPECT_FALSE(account->HasTransactions());
}

TEST_F(SessionTest, YearChangeMovesEveryDateAndRechecksRows)
{
    Add(-5, "A", nullptr, Day(2021, 3, 15));
    auto* flipped = Add(7, "B", nullptr, Day(2021, 12, 1));
    auto* leap = Add(1, "C", nullptr, Day(2020, 2, 29));
    auto* undated = Add(1, "D");
    undated->SetDate(0);
    session.UpdateTransactionsView();
    session.SetRowChecked(0, false);
    session.ToggleRowSign(1);

    session.YearChanged(2020);
    EXPECT_EQ(DateSerial::ToDate(session.Transactions().at(0)->Date()), QDate(2020, 3, 15));
    EXPECT_EQ(DateSerial::ToDate(flipped->Date()), QDate(2020, 12, 1));
    EXPECT_EQ(flipped->Amount(), -7);
    EXPECT_TRUE(session.Rows().at(0).Checked);
    // The next parse is told the year; the date state of the thread is not touched.
    EXPECT_EQ(session.ParseSettings().WorkingYear, 2020);
    EXPECT_EQ(session.ParseSettings().UserYear, 2020);
    EXPECT_FALSE(session.ParseSettings().YearFromStatement);
    // The time of day stays; 29 February becomes the 28th in a year without one.
    EXPECT_DOUBLE_EQ(session.Transactions().at(0)->Date(), Day(2020, 3, 15));
    session.YearChanged(2019);
    EXPECT_EQ(DateSerial::ToDate(leap->Date()), QDate(2019, 2, 28));
    EXPECT_EQ(undated->Date(), 0);
}

TEST_F(SessionTest, SignChangesUndoThemselves)
{
    auto* a = Add(-12.5, "A");
    auto* b = Add(3, "B");
    session.UpdateTransactionsView();
    session.ToggleRowSign(0);
    EXPECT_EQ(a->Amount(), 12.5);
    session.ToggleRowSign(0);
    EXPECT_EQ(a->Amount(), -12.5);
    session.ChangeSigns();
    EXPECT_EQ(a->Amount(), 12.5);
    EXPECT_EQ(b->Amount(), -3);
    session.ChangeSigns();
    EXPECT_EQ(a->Amount(), -12.5);
    EXPECT_EQ(b->Amount(), 3);
    session.ToggleRowSign(7);  // no such row: nothing happens
}

TEST_F(SessionTest, SelectAllSetsEveryCheckMark)
{
    Add(1, "A");
    Add(2, "B");
    session.UpdateTransactionsView();
    session.SelectAll(false);
    EXPECT_TRUE(session.PrepareTransactionList().isEmpty());
    session.SelectAll(true);
    EXPECT_EQ(session.PrepareTransactionList().size(), 2);
}

TEST_F(SessionTest, AccountHeadersFollowAccountChanges)
{
    auto* A = new TParsedAccount("");
    auto* B = new TParsedAccount("");
    Add(1, "a1", A);
    Add(2, "a2", A);
    Add(3, "b1", B);
    Add(4, "a3", A);
    session.UpdateTransactionsView();
    const QString out = Path("out.qif");
    session.TargetChanged(TQIFParser::Quicken2015);
    ASSERT_TRUE(session.SaveQIFFile(out));
    const QList<QByteArray> lines = ReadAll(out).split('\n');
    QStringList headerBefore;  // the payee of the record after each header
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith("!Type:"))
            for (int j = i; j < lines.size(); ++j)
                if (lines.at(j).startsWith("P")) {
                    headerBefore << QString::fromLatin1(lines.at(j).mid(1)).trimmed();
                    break;
                }
    EXPECT_EQ(headerBefore, QStringList({"a1", "b1", "a3"}));

    session.TargetChanged(TQIFParser::NetSuite);
    ASSERT_TRUE(session.SaveQIFFile(out));
    EXPECT_EQ(ReadAll(out).count("!Type:Bank\r\n"), 4);
}

TEST_F(SessionTest, SavedFileUsesTheOptionsAndCrLf)
{
    TParsedTransaction* t = Add(-45.1, "Caf\u00e9", nullptr, Day(2017, 3, 7));
    t->SetReference("+12");
    session.UpdateTransactionsView();
    session.Options().AccountName = "Main";
    session.Options().AmountFormat = "0.00";
    const QString out = Path("out.qif");
    ASSERT_TRUE(session.SaveQIFFile(out));
    EXPECT_EQ(ReadAll(out), QByteArray("!ACCOUNT\r\nNMain\r\nTBank\r\n^\r\n!Type:Bank\r\n"
                                       "D03/07'2017\r\nT-45.10\r\nC*\r\nPCaf\xE9\r\n^\r\n"));

    // YNAB: UTF-8 with a byte-order mark whatever the encoding option, and the
    // user's QIF date format.
    session.Options().Encoding = "Hebrew";
    session.Options().QIFDateFormat = "YYYY-MM-DD";
    session.TargetChanged(TQIFParser::YNAB);
    ASSERT_TRUE(session.SaveQIFFile(out));
    EXPECT_EQ(ReadAll(out), QByteArray("\xEF\xBB\xBF!Type:Bank\r\nD2017-03-07\r\nT-45.10\r\nC*\r\n"
                                       "PCaf\xC3\xA9\r\n^\r\n"));
    // The written transactions lose the "+" of their references; the writer's
    // default date pattern stays as it was.
    EXPECT_EQ(t->Reference(), "12");
    EXPECT_EQ(TQIFParser::DateFormat(), "MM/DD'YYYY");

    // Choosing a Quicken target puts the Quicken date format back.
    session.TargetChanged(TQIFParser::Quicken2014);
    EXPECT_EQ(session.Options().QIFDateFormat, "MM/DD'YYYY");
}

// The status line names the rows written with letters the code page lacks;
// a save that needs no such note shows none and forgets the last one.
TEST_F(SessionTest, SaveNamesTheRowsTheCodePageCannotHold)
{
    Add(-12.5, "Caf\u00e9");
    Add(-9.99, QStringLiteral("P\u0141ATNO\u015a\u0106 KART\u0104"));
    Add(-1.0, QStringLiteral("\u0141\u00d3D\u0179"));
    session.UpdateTransactionsView();
    ASSERT_TRUE(session.SaveQIFFile(Path("out.qif")));
    const QString note = QStringLiteral("Rows 2, 3 hold characters the Western code page cannot hold "
                                        "(\u0141\u015a\u0106\u0104\u0179): they were written without their "
                                        "accents or as \"?\". The YNAB target writes UTF-8 and keeps every character.");
    EXPECT_EQ(session.SaveNote(), note);
    ASSERT_FALSE(toolkit.Statuses.isEmpty());
    EXPECT_EQ(toolkit.Statuses.last(), note);
    EXPECT_TRUE(ReadAll(Path("out.qif")).contains("PPLATNOSC KARTA\r\n"));

    session.TargetChanged(TQIFParser::YNAB);
    const qsizetype shown = toolkit.Statuses.size();
    ASSERT_TRUE(session.SaveQIFFile(Path("out.qif")));
    EXPECT_EQ(session.SaveNote(), "");
    EXPECT_EQ(toolkit.Statuses.size(), shown);
}

TEST_F(SessionTest, FailedSaveIsReportedAndLeavesNoFile)
{
    Add(1, "A");
    session.UpdateTransactionsView();
    QFile blocker(Path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(session.SaveQIFFile(Path("file/out.qif")));
    // The message names the file and the cause.
    ASSERT_EQ(toolkit.Messages.size(), 1);
    EXPECT_TRUE(toolkit.Messages.at(0).startsWith("Cannot save to this file: " + Path("file/out.qif") + " ("))
        << toolkit.Messages.at(0).toStdString();
    EXPECT_GT(toolkit.Messages.at(0).size(), QString("Cannot save to this file: " + Path("file/out.qif") + " ()").size());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"file"}));
}

TEST_F(SessionTest, ConvertProposesANameBesideTheStatement)
{
    Add(1, "A");
    session.UpdateTransactionsView();
    session.Options().FileBox = Path("May.pdf");
    session.Options().OpenAfterSave = true;
    toolkit.SaveAnswer = Path("out.txt");
    session.Convert();
    ASSERT_EQ(toolkit.SaveDialogs.size(), 1);
    EXPECT_EQ(toolkit.SaveDialogs.at(0).initialFolder, dir.path() + "/");
    EXPECT_EQ(toolkit.SaveDialogs.at(0).fileName, "May.qif");
    EXPECT_TRUE(QFile::exists(Path("out.qif")));
    EXPECT_FALSE(QFile::exists(Path("out.txt")));
    EXPECT_EQ(toolkit.Opened, QStringList({Path("out.qif")}));
    EXPECT_EQ(session.LastSavedPath(), Path("out.qif"));

    // The next save starts in the folder of the last one; a cancelled dialog saves nothing.
    QDir(dir.path()).mkdir("qif");
    toolkit.SaveAnswer = Path("qif/June.qif");
    session.Convert();
    toolkit.SaveAnswer.clear();
    session.Convert();
    ASSERT_EQ(toolkit.SaveDialogs.size(), 3);
    EXPECT_EQ(toolkit.SaveDialogs.at(2).initialFolder, Path("qif") + "/");
    EXPECT_EQ(session.LastSavedPath(), Path("qif/June.qif"));

    EXPECT_EQ(TConversionSession::QIFFileNameFor("/a.b/out"), "/a.b/out.qif");
    EXPECT_EQ(TConversionSession::QIFFileNameFor("out.QIF"), "out.qif");
}

TEST_F(SessionTest, ConvertWithNothingCheckedDoesNothing)
{
    Add(1, "A");
    session.UpdateTransactionsView();
    session.SelectAll(false);
    toolkit.SaveAnswer = Path("out.qif");
    session.Convert();
    EXPECT_TRUE(toolkit.SaveDialogs.isEmpty());
    EXPECT_TRUE(toolkit.Messages.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("out.qif")));

    // Without a file in the box the proposed name is file1.qif.
    session.SelectAll(true);
    toolkit.SaveAnswer.clear();
    session.Convert();
    ASSERT_EQ(toolkit.SaveDialogs.size(), 1);
    EXPECT_EQ(toolkit.SaveDialogs.at(0).fileName, "file1.qif");
}

TEST_F(SessionTest, OnlyPdfFilesAreLoaded)
{
    const QString text = Path("notes.txt");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("01/02/2017 COFFEE 3.50\n");
    f.close();
    Add(1, "kept");
    session.UpdateTransactionsView();
    session.LoadInputFile(text);
    EXPECT_TRUE(toolkit.Messages.isEmpty());
    EXPECT_EQ(session.Rows().size(), 1);  // nothing was cleared or added
    session.LoadInputFile(Path("missing.pdf"));
    EXPECT_EQ(session.Rows().size(), 1);
}

TEST_F(SessionTest, BrowseOpensInDownloadsOrBesideTheFileBox)
{
    toolkit.OpenAnswer.clear();
    session.Browse();
    ASSERT_EQ(toolkit.OpenDialogs.size(), 1);
    EXPECT_TRUE(toolkit.OpenDialogs.at(0).multiSelect);
    EXPECT_EQ(toolkit.OpenDialogs.at(0).title, "Select a transaction file(s)");

    TFakeToolkit other;
    TConversionSession second(other);
    second.Options().FileBox = Path("June.pdf");
    second.Browse();
    ASSERT_EQ(other.OpenDialogs.size(), 1);
    EXPECT_EQ(other.OpenDialogs.at(0).initialFolder, dir.path() + "/");
    EXPECT_EQ(other.OpenDialogs.at(0).fileName, "June.pdf");
}

TEST_F(SessionTest, TextsAreLookedUpByTheirLanguageKeys)
{
    TSessionTexts& texts = session.Texts();
    EXPECT_EQ(texts.Text(TSessionTexts::FileBoxPlaceholder), "Type a file name here or browse and load...");
    EXPECT_EQ(texts.LoadedMessage(3), "The file is loaded and 3 bank or credit card transactions are found.");
    EXPECT_EQ(texts.LoadedMessage(0), "The file is loaded, but no bank or credit card transactions are found.");

    EXPECT_TRUE(texts.Translate(10043, "Kontoauszug w\u00e4hlen"));
    EXPECT_TRUE(texts.Translate(10066, "Alle Dateien"));
    EXPECT_TRUE(texts.Translate(10211, "Dateiname eingeben..."));
    EXPECT_TRUE(texts.Translate(10028, "%d Buchungen gefunden."));
    EXPECT_FALSE(texts.Translate(10003, "Durchsuchen"));   // a caption, not a text of the session
    EXPECT_EQ(texts.LoadedMessage(2), "2 Buchungen gefunden.");

    // The translated placeholder is no more a file name than the English one.
    session.Options().FileBox = "Dateiname eingeben...";
    EXPECT_FALSE(session.FileBoxNamesFile());
    session.Browse();
    ASSERT_EQ(toolkit.OpenDialogs.size(), 1);
    EXPECT_EQ(toolkit.OpenDialogs.at(0).title, "Kontoauszug w\u00e4hlen");
    EXPECT_EQ(toolkit.OpenDialogs.at(0).filter, "(PDF Files)|*.PDF|Alle Dateien (*.*)|*.*");
    EXPECT_EQ(toolkit.OpenDialogs.at(0).fileName, "");
}

}  // namespace
