// Statements from PDF file to transactions: generated statements in common
// layouts, read by TPDFStatementParser::Parse.
#include "ParserTestSupport.h"

#include "PDFExtractor.h"
#include "PDFStatementParser.h"
#include "PasswordPrompt.h"
#include "PdfFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <thread>

namespace {

using Page = PdfFixture::Page;

// Text runs as statements print them: 9-point Helvetica, amounts right-aligned
// in 9-point Courier (5.4 points a character).
void Text(Page& p, double x, double y, const QString& text) { p.Text(x, y, text, 9); }
void Bold(Page& p, double x, double y, const QString& text) { p.Text(x, y, text, 9, "Helvetica-Bold"); }
void Amount(Page& p, double right, double y, const QString& text)
{
    if (!text.isEmpty())
        p.Text(right - 5.4 * text.size(), y, text, 9, "Courier");
}

class StatementConversion : public ParserFixture {
protected:
    QStringList Convert(const PdfFixture& doc, IPasswordPrompt* prompt = nullptr)
    {
        const QString path = dir.filePath(QStringLiteral("statement%1.pdf").arg(++files));
        doc.Save(path, prompt ? QStringLiteral("secret") : QString());
        TPDFStatementParser parser;
        parser.SetPasswordPrompt(prompt);
        TParsedStatement statement =
            parser.Parse(path, PinnedSettings(), [this, &path](int stage, const QString& text, const TParseProgress& progress) {
                EXPECT_EQ(progress.File, path);
                if (stage == psPageRead) {
                    EXPECT_EQ(text, "page");
                    pagesRead << QStringLiteral("%1/%2").arg(progress.Page).arg(progress.PageCount);
                    return;
                }
                ++callbacks;
                EXPECT_EQ(stage, 1);
                EXPECT_EQ(text, "extract");
            });
        EXPECT_EQ(statement.FileName, path);
        kind = statement.Kind;
        dateOrder = statement.DateOrder;
        Keep(std::move(statement));
        return Describe(transactions);
    }

    QTemporaryDir dir;
    int files = 0;
    int callbacks = 0;       // once per file: every page is read
    QStringList pagesRead;   // page n of m, as each is read
    int kind = skUnknown;    // the statement kind the last parse found
    QString dateOrder;       // and the date order its rows were read in
};

// Checking account: Date, Description, Withdrawals, Deposits, Balance over two
// pages; the heading is printed again on page 2.
void CheckingHeading(Page& p, double y)
{
    Bold(p, 40, y, "Date");
    Bold(p, 95, y, "Description");
    Bold(p, 372, y, "Withdrawals");
    Bold(p, 450, y, "Deposits");
    Bold(p, 527, y, "Balance");
}

void CheckingRow(Page& p, double y, const char* date, const char* text, const char* out, const char* in,
                 const char* balance)
{
    Text(p, 40, y, date);
    Text(p, 95, y, text);
    Amount(p, 420, y, out);
    Amount(p, 490, y, in);
    Amount(p, 562, y, balance);
}

TEST_F(StatementConversion, CheckingAccountOverTwoPages)
{
    PdfFixture doc;
    Page& one = doc.AddPage();
    one.Text(40, 50, "First Example Bank", 14, "Helvetica-Bold");
    Text(one, 40, 70, "Everyday Checking");
    Text(one, 40, 83, "Account Number: 000123456789");
    Text(one, 40, 96, "Statement Period: 01/01/2017 through 01/31/2017");
    Text(one, 40, 130, "Beginning Balance");
    Amount(one, 562, 130, "1,000.00");
    CheckingHeading(one, 170);
    CheckingRow(one, 184, "01/03", "CHECK CARD PURCHASE COFFEE SHOP", "4.50", "", "995.50");
    CheckingRow(one, 196, "01/05", "DIRECT DEPOSIT ACME PAYROLL", "", "1,500.00", "2,495.50");
    CheckingRow(one, 208, "01/09", "ATM WITHDRAWAL MAIN ST", "60.00", "", "2,435.50");
    CheckingRow(one, 220, "01/12", "CHECK 1042", "120.00", "", "2,315.50");
    CheckingRow(one, 232, "01/15", "ONLINE TRANSFER TO SAVINGS", "200.00", "", "2,115.50");
    Text(one, 40, 750, "Page 1 of 2");

    Page& two = doc.AddPage();
    two.Text(40, 50, "First Example Bank", 14, "Helvetica-Bold");
    Text(two, 40, 66, "Everyday Checking - continued");
    CheckingHeading(two, 100);
    CheckingRow(two, 114, "01/18", "GROCERY MARKET", "82.15", "", "2,033.35");
    CheckingRow(two, 126, "01/23", "MOBILE DEPOSIT", "", "250.00", "2,283.35");
    CheckingRow(two, 138, "01/27", "ELECTRIC COMPANY AUTOPAY", "95.40", "", "2,187.95");
    Text(two, 40, 160, "Ending Balance");
    Amount(two, 562, 160, "2,187.95");
    Text(two, 40, 750, "Page 2 of 2");

    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-01-03|-4.50|CHECK COFFEE SHOP|CHECK CARD PURCHASE COFFEE SHOP|",
                                "2017-01-05|1500.00|DIRECT ACME PAYROLL|DIRECT DEPOSIT ACME PAYROLL|",
                                "2017-01-09|-60.00|ATM WITHDRAWAL MAIN ST|ATM WITHDRAWAL MAIN ST|",
                                "2017-01-12|-120.00|CHECK 1042|CHECK 1042|1042",
                                "2017-01-15|-200.00|SAVINGS|ONLINE TRANSFER TO SAVINGS|",
                                "2017-01-18|-82.15|GROCERY MARKET|GROCERY MARKET|",
                                "2017-01-23|250.00|MOBILE DEPOSIT|MOBILE DEPOSIT|",
                                "2017-01-27|-95.40|ELECTRIC COMPANY AUTOPAY|ELECTRIC COMPANY AUTOPAY|",
                            }));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(pagesRead, QStringList({"1/2", "2/2"}));
    EXPECT_EQ(transactions.at(7)->Balance(), 2187.95);
}

// Every statement has an account of its own, labelled Default, that holds its
// transactions; no process-wide account is made.
TEST_F(StatementConversion, EveryStatementHasItsOwnAccount)
{
    PdfFixture january, february;
    for (auto [doc, date] : {std::pair{&january, "01/18"}, std::pair{&february, "02/18"}}) {
        Page& p = doc->AddPage();
        CheckingHeading(p, 100);
        CheckingRow(p, 114, date, "GROCERY MARKET", "82.15", "", "1,000.00");
        Convert(*doc);
    }
    ASSERT_EQ(statements.size(), 2u);
    ASSERT_EQ(transactions.size(), 2);
    EXPECT_EQ(AccountRegistry().Count(), 0);
    for (int i = 0; i < 2; ++i) {
        const TParsedAccount* account = statements[i].Account();
        EXPECT_EQ(account->AccountLabel(), "Default");
        EXPECT_EQ(account->Transactions(), QList<TParsedTransaction*>{transactions.at(i)});
        EXPECT_EQ(transactions.at(i)->Account(), account);
    }
}

// Every transaction keeps where it was read: its page and the boxes of its
// date, its description lines and its amount, as printed (9-point type: a box
// nine points tall whose text stands on the baseline printed).
TEST_F(StatementConversion, EveryTransactionKeepsWhereItWasRead)
{
    PdfFixture doc;
    Page& one = doc.AddPage();
    CheckingHeading(one, 100);
    CheckingRow(one, 114, "01/03", "COFFEE SHOP", "4.50", "", "995.50");
    Page& two = doc.AddPage();
    CheckingHeading(two, 100);
    CheckingRow(two, 114, "01/18", "GROCERY MARKET", "82.15", "", "913.35");
    Text(two, 95, 126, "MAIN STREET STORE");
    CheckingRow(two, 140, "01/23", "MOBILE DEPOSIT", "", "250.00", "1,163.35");
    ASSERT_EQ(Convert(doc), (QStringList{
                                "2017-01-03|-4.50|COFFEE SHOP|COFFEE SHOP|",
                                "2017-01-18|-82.15|GROCERY MARKET MAIN STREET STORE|GROCERY MARKET MAIN STREET STORE|",
                                "2017-01-23|250.00|MOBILE DEPOSIT|MOBILE DEPOSIT|",
                            }));
    using TRole = TTransactionSource::TRole;
    // A box printed at x on the baseline y: it starts at x and holds the
    // text's middle, three points above the baseline.
    const auto printedAt = [](const QRect& box, int x, int y) {
        return box.left() == x && box.height() == 9 && box.contains(x + 1, y - 3) && !box.contains(x + 1, y - 10)
               && !box.contains(x + 1, y + 3);
    };
    const TTransactionSource& coffee = transactions.at(0)->Source();
    EXPECT_EQ(coffee.Page, 1);
    ASSERT_EQ(coffee.BoxesOf(TRole::Date).size(), 1);
    EXPECT_TRUE(printedAt(coffee.BoxesOf(TRole::Date).at(0), 40, 114));

    const TTransactionSource& grocery = transactions.at(1)->Source();
    EXPECT_EQ(grocery.Page, 2);
    const QList<QRect> lines = grocery.BoxesOf(TRole::Description);
    ASSERT_EQ(lines.size(), 2);   // one box per description line
    EXPECT_TRUE(printedAt(lines.at(0), 95, 114));
    EXPECT_TRUE(printedAt(lines.at(1), 95, 126));
    ASSERT_EQ(grocery.BoxesOf(TRole::Amount).size(), 1);
    // "82.15" right-aligned at 420 in Courier (5.4 points a character).
    const QRect amount = grocery.BoxesOf(TRole::Amount).at(0);
    EXPECT_TRUE(printedAt(amount, 393, 114));
    EXPECT_NEAR(amount.left() + amount.width(), 420, 1);

    const TTransactionSource& deposit = transactions.at(2)->Source();
    EXPECT_EQ(deposit.Page, 2);
    ASSERT_EQ(deposit.BoxesOf(TRole::Amount).size(), 1);
    EXPECT_NEAR(deposit.BoxesOf(TRole::Amount).at(0).left(), 490 - 5.4 * 6, 1);   // "250.00" under Deposits
}

// Lines that hold a date and an amount but give no transaction keep why, page
// by page; the trace names them.
TEST_F(StatementConversion, DroppedLinesKeepWhy)
{
    PdfFixture doc;
    Page& one = doc.AddPage();
    Text(one, 40, 70, "Opening balance");
    Text(one, 200, 70, "01/01/2017");
    Amount(one, 562, 70, "1,000.00");
    CheckingHeading(one, 100);
    CheckingRow(one, 114, "01/01", "BALANCE FORWARD", "", "", "1,000.00");
    CheckingRow(one, 126, "01/03", "COFFEE SHOP", "4.50", "", "995.50");
    CheckingRow(one, 138, "01/31", "SUBTOTAL", "4.50", "", "");
    Page& two = doc.AddPage();
    Bold(two, 40, 60, "Daily Balance Summary");
    CheckingHeading(two, 80);
    CheckingRow(two, 94, "01/03", "END OF DAY", "", "", "995.50");
    TraceRecorder trace;
    EXPECT_EQ(Convert(doc), QStringList{"2017-01-03|-4.50|COFFEE SHOP|COFFEE SHOP|"});
    QStringList dropped;
    for (const TDroppedLine& line : statements.back().Dropped)
        dropped << QStringLiteral("%1: %2 (%3)").arg(line.Page).arg(line.Text, DropReasonText(line.Reason));
    const QStringList expected = {
        "1: 01/01 BALANCE FORWARD 1,000.00 (balance line)",
        "1: 01/31 SUBTOTAL 4.50 (amount in a total row)",
        "1: Opening balance 01/01/2017 1,000.00 (outside any table)",
        "2: 01/03 END OF DAY 995.50 (section without transactions)",
    };
    EXPECT_EQ(dropped, expected);
    QStringList traced;
    for (const QString& line : trace.lines)
        if (line.startsWith("dropped: "))
            traced << line;
    ASSERT_EQ(traced.size(), expected.size());
    EXPECT_EQ(traced.first(), "dropped: p. 1: 01/01 BALANCE FORWARD 1,000.00 (balance line)");
}

// Deposits, Checks paid and Withdrawals sections, each closed by its total.
void SectionHeading(Page& p, double y, const char* first, const char* second)
{
    Bold(p, 40, y, first);
    Bold(p, 95, y, second);
    Bold(p, 527, y, "Amount");
}

void SectionRow(Page& p, double y, const char* first, const char* second, const char* amount)
{
    Text(p, 40, y, first);
    Text(p, 95, y, second);
    Amount(p, 562, y, amount);
}

TEST_F(StatementConversion, SectionsWithTotals)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Example Savings Bank", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Business Checking");
    Text(p, 40, 83, "Statement Period 03/01/2017 to 03/31/2017");

    p.Text(40, 130, "DEPOSITS AND ADDITIONS", 10, "Helvetica-Bold");
    SectionHeading(p, 146, "Date", "Description");
    SectionRow(p, 160, "03/02", "REMOTE DEPOSIT", "1,250.00");
    SectionRow(p, 172, "03/16", "WIRE TRANSFER FROM CLIENT CO", "2,000.00");
    Bold(p, 40, 188, "Total Deposits and Additions");
    Amount(p, 562, 188, "$3,250.00");

    p.Text(40, 220, "CHECKS PAID", 10, "Helvetica-Bold");
    SectionHeading(p, 236, "Check", "Date Paid");
    SectionRow(p, 250, "1042", "03/07", "120.00");
    SectionRow(p, 262, "1043", "03/21", "75.25");
    Bold(p, 40, 278, "Total Checks Paid");
    Amount(p, 562, 278, "$195.25");

    p.Text(40, 310, "ELECTRONIC WITHDRAWALS", 10, "Helvetica-Bold");
    SectionHeading(p, 326, "Date", "Description");
    SectionRow(p, 340, "03/10", "ONLINE PAYMENT TO CITY WATER", "45.00");
    SectionRow(p, 352, "03/28", "CARD PURCHASE HARDWARE STORE", "89.99");
    Bold(p, 40, 368, "Total Electronic Withdrawals");
    Amount(p, 562, 368, "$134.99");

    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-03-02|1250.00|REMOTE DEPOSIT|REMOTE DEPOSIT|",
                                "2017-03-16|2000.00|WIRE TRANSFER FROM CLIENT CO|WIRE TRANSFER FROM CLIENT CO|",
                                "2017-03-07|-120.00||Check #1042|1042",
                                "2017-03-21|-75.25||Check #1043|1043",
                                "2017-03-10|-45.00|ONLINE TO CITY WATER|ONLINE PAYMENT TO CITY WATER|",
                                "2017-03-28|-89.99|HARDWARE STORE|CARD PURCHASE HARDWARE STORE|",
                            }));
}

// One signed amount column; a description wrapped onto a second row.
TEST_F(StatementConversion, SignedAmountColumn)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Example Credit Union", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Share Savings   Statement date 05/31/2017");
    Bold(p, 40, 120, "Date");
    Bold(p, 95, 120, "Description");
    Bold(p, 450, 120, "Amount");
    Bold(p, 527, 120, "Balance");
    const auto row = [&](double y, const char* date, const char* text, const char* amount, const char* balance) {
        Text(p, 40, y, date);
        Text(p, 95, y, text);
        Amount(p, 490, y, amount);
        Amount(p, 562, y, balance);
    };
    row(134, "05/02", "DIVIDEND", "1.25", "501.25");
    row(146, "05/08", "ONLINE TRANSFER TO", "-45.00", "456.25");
    Text(p, 95, 157, "CHECKING XXXX1234");
    row(169, "05/19", "CASH DEPOSIT", "100.00", "556.25");
    row(181, "05/30", "SERVICE FEE", "-2.50", "553.75");

    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-05-02|1.25|DIVIDEND|DIVIDEND|",
                                "2017-05-08|-45.00|CHECKING XXXX1234|ONLINE TRANSFER TO CHECKING XXXX1234|",
                                "2017-05-19|100.00|CASH DEPOSIT|CASH DEPOSIT|",
                                "2017-05-30|-2.50|SERVICE FEE|SERVICE FEE|",
                            }));
}

// Descriptions over two rows with the amount printed on the lower row, and
// the other money columns empty: the amount stays in its own column.
TEST_F(StatementConversion, AmountOnTheLastRowOfAWrappedDescription)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Example Bank UK", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Your Bank Account details");
    Bold(p, 40, 120, "Date");
    Bold(p, 100, 120, "Payment type and details");
    Bold(p, 340, 120, "Paid out");
    Bold(p, 430, 120, "Paid in");
    Bold(p, 515, 120, "Balance");
    Text(p, 40, 134, "14 Apr 25");
    Text(p, 100, 134, "BP");
    Text(p, 125, 134, "Grace Kelly");
    Text(p, 125, 145, "Jason Gaol n Grub");
    Amount(p, 385, 145, "30.00");
    Text(p, 125, 157, "INTERNET TRANSFER");
    Amount(p, 385, 157, "26.40");
    Amount(p, 560, 157, "543.60");
    Text(p, 40, 169, "22 Apr 25");
    Text(p, 100, 169, "CR");
    Text(p, 125, 169, "STILLS/NASH");
    Amount(p, 470, 169, "50.00");
    Amount(p, 560, 169, "593.60");

    const QStringList found = Convert(doc);
    ASSERT_EQ(found.size(), 3);
    EXPECT_TRUE(found[0].startsWith("2025-04-14|-30.00|"));
    EXPECT_TRUE(found[1].startsWith("2025-04-14|-26.40|"));
    EXPECT_TRUE(found[2].startsWith("2025-04-22|50.00|"));
    EXPECT_EQ(transactions.at(0)->Memo(), "BP Grace Kelly Jason Gaol n Grub");
    EXPECT_EQ(transactions.at(2)->Balance(), 593.6);
}

// A credit card whose statement period runs across a year end.
PdfFixture CardStatement()
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Example Card Services", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Platinum Visa Credit Card");
    Text(p, 40, 83, "Statement period Dec 15 2016 to Jan 14 2017");
    Bold(p, 40, 120, "Trans Date");
    Bold(p, 95, 120, "Post Date");
    Bold(p, 150, 120, "Description");
    Bold(p, 527, 120, "Amount");
    const auto row = [&](double y, const char* trans, const char* post, const char* text, const char* amount) {
        Text(p, 40, y, trans);
        Text(p, 95, y, post);
        Text(p, 150, y, text);
        Amount(p, 562, y, amount);
    };
    row(134, "12/18", "12/19", "ONLINE MERCHANT SEATTLE WA", "25.99");
    row(146, "12/28", "12/29", "PAYMENT THANK YOU", "-300.00");
    row(158, "01/02", "01/03", "CORNER RESTAURANT", "48.20");
    row(170, "01/10", "01/11", "INTEREST CHARGE ON PURCHASES", "3.12");
    return doc;
}

// Dates without a year belong to the year of the period they fall in.
TEST_F(StatementConversion, CreditCardAcrossAYearEnd)
{
    // The right-hand date column, Post Date, gives the date.
    EXPECT_EQ(Convert(CardStatement()), (QStringList{
                                "2016-12-19|-25.99|ONLINE MERCHANT SEATTLE WA|ONLINE MERCHANT SEATTLE WA|",
                                "2016-12-29|300.00|THANK YOU|PAYMENT THANK YOU|",
                                "2017-01-03|-48.20|CORNER RESTAURANT|CORNER RESTAURANT|",
                                "2017-01-11|-3.12|INTEREST CHARGE ON PURCHASES|INTEREST CHARGE ON PURCHASES|",
                            }));
    EXPECT_EQ(kind, skCreditCard);
}

// Day-first dates and decimal commas, read while the user's date order is
// month first and the year box says 2017. The rows print no year: the
// statement period gives it, but only read day first is 05/01/2016 04/02/2016
// a period (month first the second date lies before the first). The first
// reading learns the order from 15/01 and the statement is read again.
PdfFixture DayFirstStatement()
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Example Bank Europe", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Current Account");
    Text(p, 40, 83, "Statement period");
    Text(p, 120, 83, "05/01/2016");
    Text(p, 180, 83, "04/02/2016");
    Bold(p, 40, 120, "Date");
    Bold(p, 105, 120, "Description");
    Bold(p, 390, 120, "Debit");
    Bold(p, 460, 120, "Credit");
    Bold(p, 527, 120, "Balance");
    const auto row = [&](double y, const char* date, const char* text, const char* out, const char* in,
                         const char* balance) {
        Text(p, 40, y, date);
        Text(p, 105, y, text);
        Amount(p, 420, y, out);
        Amount(p, 490, y, in);
        Amount(p, 562, y, balance);
    };
    row(134, "06/01", "CARD PAYMENT SUPERMARKET", "45,20", "", "954,80");
    row(146, "15/01", "SALARY ACME GMBH", "", "2.500,00", "3.454,80");
    row(158, "01/02", "RENT FEBRUARY", "850,00", "", "2.604,80");
    row(170, "03/02", "BAKERY", "3,40", "", "2.601,40");
    return doc;
}

const QStringList DayFirstTransactions = {
    "2016-01-06|-45.20|SUPERMARKET|CARD PAYMENT SUPERMARKET|",
    "2016-01-15|2500.00|SALARY ACME GMBH|SALARY ACME GMBH|",
    "2016-02-01|-850.00|RENT FEBRUARY|RENT FEBRUARY|",
    "2016-02-03|-3.40|BAKERY|BAKERY|",
};

TEST_F(StatementConversion, DayFirstStatementIsReadAgainInItsOwnOrder)
{
    EXPECT_EQ(Convert(DayFirstStatement()), DayFirstTransactions);
    EXPECT_EQ(dateOrder, "d/m/y");
    EXPECT_TRUE(statements.back().ReadTwice);
    EXPECT_EQ(statements.back().Year, 2016);
    EXPECT_EQ(callbacks, 1);   // once, although the statement was read twice
    // The caller's own date state is neither read nor changed.
    EXPECT_EQ(TDateHelper::PreferredDateFormat(), "m/d/y");
    EXPECT_EQ(TDateHelper::WorkingYear(), 2017);
}

// The kept pages read again under another order give the statement that
// order gives, without the file.
TEST_F(StatementConversion, KeptPagesAreReadAgainWithoutTheFile)
{
    const QString path = dir.filePath(QStringLiteral("day-first.pdf"));
    DayFirstStatement().Save(path, QString());
    TParseSettings dayFirst = PinnedSettings();
    dayFirst.DateOrder = QStringLiteral("D/M/Y");
    TPDFStatementParser parser;
    TParsedStatement first = parser.Parse(path, dayFirst);
    EXPECT_FALSE(first.ReadTwice);
    ASSERT_TRUE(QFile::remove(path));
    TParsedStatement again = TPDFStatementParser().Read(first.Pages, PinnedSettings());
    EXPECT_EQ(again.FileName, path);
    EXPECT_EQ(again.Pages, first.Pages);
    EXPECT_TRUE(again.ReadTwice);   // month first, then the order 15/01 confirms
    EXPECT_EQ(Describe(again.Transactions()), Describe(first.Transactions()));
    EXPECT_EQ(Describe(Keep(std::move(again))), DayFirstTransactions);
}

// Two statements parsed at once on two threads give what they give one after
// the other: each parse has recognition state of its own.
TEST_F(StatementConversion, TwoParsesAtOnceGiveWhatTheyGiveOneAfterTheOther)
{
    const QString dayFirst = dir.filePath(QStringLiteral("day-first.pdf"));
    DayFirstStatement().Save(dayFirst, QString());
    const QString card = dir.filePath(QStringLiteral("card.pdf"));
    CardStatement().Save(card, QString());
    const auto parse = [](const QString& path) { return TPDFStatementParser().Parse(path, PinnedSettings()); };
    const auto describe = [](const TParsedStatement& s) {
        return QStringList{s.DateOrder, QString::number(s.Kind), QString::number(s.BankCode),
                           QString::number(s.Year)}
               + Describe(s.Transactions());
    };
    const QStringList firstAlone = describe(parse(dayFirst));
    const QStringList secondAlone = describe(parse(card));
    for (int round = 0; round < 3; ++round) {
        TParsedStatement a, b;
        std::thread one([&] { a = parse(dayFirst); });
        std::thread two([&] { b = parse(card); });
        one.join();
        two.join();
        EXPECT_EQ(describe(a), firstAlone);
        EXPECT_EQ(describe(b), secondAlone);
    }
    EXPECT_EQ(firstAlone.mid(4), DayFirstTransactions);
    EXPECT_EQ(secondAlone.at(1), QString::number(skCreditCard));
}

// Answers with the fixture's password and counts the questions.
class CountingPrompt : public IPasswordPrompt {
public:
    std::optional<QString> AskPassword(const QString&) override
    {
        ++asked;
        return QStringLiteral("secret");
    }
    int asked = 0;
};

TEST_F(StatementConversion, RescanOfAnEncryptedStatementAsksOnce)
{
    CountingPrompt prompt;
    EXPECT_EQ(Convert(DayFirstStatement(), &prompt), DayFirstTransactions);
    EXPECT_EQ(prompt.asked, 1);
}

TEST_F(StatementConversion, UnreadableFileLeavesTheListAlone)
{
    TPDFStatementParser parser;
    EXPECT_THROW(parser.Parse(dir.filePath("missing.pdf"), PinnedSettings()), EPDFError);

    PdfFixture blank;
    blank.AddPage();
    EXPECT_TRUE(Convert(blank).isEmpty());
}

}  // namespace
