// The year of rows printed without one. With no year chosen, it comes from
// the statement's own closing or period date near its top; a year the user
// chose wins.
#include "ConversionSession.h"
#include "FakeToolkit.h"
#include "MockClock.h"
#include "RecognitionStateGuard.h"
#include "StatementLayouts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace StatementLayouts;

class StatementYear : public ::testing::Test {
protected:
    void SetUp() override
    {
        AccountRegistry().DestroyAll();
    }
    void TearDown() override
    {
        session.ClearListView();
        AccountRegistry().DestroyAll();
    }

    QStringList Load(const TStatement& statement)
    {
        PdfFixture doc;
        Print(doc, statement);
        const QString path = dir.filePath(QStringLiteral("statement%1.pdf").arg(++files));
        doc.Save(path);
        session.LoadInputFile(path);
        return DatesAmountsMemos(session.Transactions());
    }

    QTemporaryDir dir;
    int files = 0;
    TMockClock clock{QDate(2026, 12, 15)};   // first: the session and the state take its year
    TRecognitionStateGuard recognition{TRecognitionStateGuard::AsAtStart};
    TFakeToolkit toolkit;
    TConversionSession session{toolkit};
};

// Date, Description, Debit, Credit, Balance.
const TLayout DebitCredit = {
    {40, "Date"}, {95, "Description"}, {372, "Debit", 420}, {450, "Credit", 490}, {527, "Balance", 562}};

// A checking account whose statement date has a two-digit year.
const TStatement StatementDateShortYear{
    "Lakeside Federal Credit Union",
    {{40, 70, "Share Draft Account 0012345"}, {400, 70, "Statement date 06/30/17"}},
    SignedWithBalance,
    {{"06/02", "PAYROLL DEPOSIT", "1,200.00", "1,700.00"},
     {"06/15", "RENT PAYMENT", "-850.00", "850.00"},
     {"06/29", "GROCERY MARKET", "-62.40", "787.60"}},
};

// A January statement with December rows: the December rows belong to the
// year before.
const TStatement JanuaryWithDecemberRows{
    "First Example Bank",
    {{40, 70, "Everyday Checking"}, {400, 70, "Statement date 01/15/18"}},
    Checking,
    {{"12/18", "COFFEE SHOP", "4.50", "", "995.50"},
     {"12/29", "ACME PAYROLL", "", "1,500.00", "2,495.50"},
     {"01/04", "ATM WITHDRAWAL", "60.00", "", "2,435.50"},
     {"01/12", "ELECTRIC COMPANY", "120.00", "", "2,315.50"}},
};

TEST_F(StatementYear, ComesFromTheStatementsOwnDate)
{
    struct TCase {
        const char* Name;
        TStatement Statement;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"statement date with a two-digit year",
         StatementDateShortYear,
         {"2017-06-02|1200.00|PAYROLL DEPOSIT", "2017-06-15|-850.00|RENT PAYMENT",
          "2017-06-29|-62.40|GROCERY MARKET"}},
        {"a card's closing date in words, and a due date in the next month",
         {"Example Rewards Card",
          {{40, 70, "Statement Closing Date: March 19, 2018"}, {330, 70, "Payment Due Date: April 13, 2018"}},
          Plain,
          {{"Feb 20", "GROCERY OUTLET", "45.12"},
           {"Mar 02", "PAYMENT THANK YOU", "-500.00"},
           {"Mar 15", "ONLINE BOOKS", "12.99"}}},
         {"2018-02-20|-45.12|GROCERY OUTLET", "2018-03-02|500.00|PAYMENT THANK YOU",
          "2018-03-15|-12.99|ONLINE BOOKS"}},
        {"a date beside the page number, without a label",
         {"Harbor Savings Bank",
          {{40, 30, "May 31, 2017 | Page 1 of 3"}, {40, 70, "Checking Account Statement"}},
          Checking,
          {{"05/03", "CARD PURCHASE BOOKSTORE", "23.10", "", "476.90"},
           {"05/17", "MOBILE DEPOSIT", "", "250.00", "726.90"},
           {"05/28", "WATER UTILITY", "41.75", "", "685.15"}}},
         {"2017-05-03|-23.10|CARD PURCHASE BOOKSTORE", "2017-05-17|250.00|MOBILE DEPOSIT",
          "2017-05-28|-41.75|WATER UTILITY"}},
        {"a period of day.month.year dates joined by a dash, rows of day and month",
         {"Alpenbank AG",
          {{40, 70, "Account statement"}, {330, 70, QStringLiteral("Period 01.03.2017 \u2013 31.03.2017")}},
          DebitCredit,
          {{"02 Mar", "CARD PAYMENT MIGROS", "45.50", "", "954.50"},
           {"15 Mar", "SALARY", "", "850.00", "1804.50"},
           {"30 Mar", "RENT", "720.00", "", "1084.50"}}},
         {"2017-03-02|-45.50|CARD PAYMENT MIGROS", "2017-03-15|850.00|SALARY", "2017-03-30|-720.00|RENT"}},
        {"a period across a year end joined by an en dash",
         {"Alpenbank AG",
          {{40, 70, "Account statement"}, {330, 70, QStringLiteral("Period 15.12.2016 \u2013 14.01.2017")}},
          DebitCredit,
          {{"20 Dec", "CARD PAYMENT COOP", "12.00", "", "988.00"}, {"05 Jan", "SALARY", "", "850.00", "1838.00"}}},
         {"2016-12-20|-12.00|CARD PAYMENT COOP", "2017-01-05|850.00|SALARY"}},
        {"a January statement with December rows",
         JanuaryWithDecemberRows,
         {"2017-12-18|-4.50|COFFEE SHOP", "2017-12-29|1500.00|ACME PAYROLL", "2018-01-04|-60.00|ATM WITHDRAWAL",
          "2018-01-12|-120.00|ELECTRIC COMPANY"}},
        {"a period across a year end in words",
         {"Example Savings Bank",
          {{40, 70, "ACCOUNT HISTORY 12/15/2016 TO 01/14/2017"}},
          Plain,
          {{"12/20", "HARDWARE STORE", "-89.99"}, {"01/05", "REMOTE DEPOSIT", "1,250.00"}}},
         {"2016-12-20|-89.99|HARDWARE STORE", "2017-01-05|1250.00|REMOTE DEPOSIT"}},
        {"a period of a whole year: its January rows stay in it",
         {"Example Savings Bank",
          {{40, 70, "Annual statement 01/01/2017 to 12/31/2017"}},
          Plain,
          {{"01/03", "INTEREST", "0.42"}, {"12/20", "INTEREST", "0.44"}}},
         {"2017-01-03|0.42|INTEREST", "2017-12-20|0.44|INTEREST"}},
        {"a period of year-first dates",
         {"Example Savings Bank",
          {{40, 70, "Statement period: 2016-12-15 - 2017-01-14"}},
          Plain,
          {{"12/20", "HARDWARE STORE", "-89.99"}, {"01/05", "REMOTE DEPOSIT", "1,250.00"}}},
         {"2016-12-20|-89.99|HARDWARE STORE", "2017-01-05|1250.00|REMOTE DEPOSIT"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList rows = Load(c.Statement);
        EXPECT_EQ(rows, c.Expected);
        EXPECT_FALSE(session.Options().YearChosen);
        // The year box shows the year of the latest row.
        EXPECT_EQ(session.ShownYear(), c.Expected.last().left(4).toInt());
    }
}

// Without any date printed, rows are taken as recent: a row dated after
// today belongs to the year before.
TEST_F(StatementYear, WithoutADatePrintedRowsAreNotInTheFuture)
{
    clock.SetToday(QDate(2027, 1, 10));
    TConversionSession january(toolkit);
    const TStatement undated{"Example Savings Bank", {}, Plain,
                             {{"12/28", "HARDWARE STORE", "-89.99"}, {"01/05", "REMOTE DEPOSIT", "1,250.00"}}};
    PdfFixture doc;
    Print(doc, undated);
    const QString path = dir.filePath("undated.pdf");
    doc.Save(path);
    january.LoadInputFile(path);
    EXPECT_EQ(DatesAmountsMemos(january.Transactions()),
              QStringList({"2026-12-28|-89.99|HARDWARE STORE", "2027-01-05|1250.00|REMOTE DEPOSIT"}));
    january.ClearListView();
}

TEST_F(StatementYear, AYearTheUserChoseWins)
{
    EXPECT_EQ(session.ShownYear(), 2026);   // nothing loaded: this year
    ASSERT_TRUE(session.YearChanged(2016));
    EXPECT_TRUE(session.Options().YearChosen);
    EXPECT_EQ(Load(StatementDateShortYear),
              QStringList({"2016-06-02|1200.00|PAYROLL DEPOSIT", "2016-06-15|-850.00|RENT PAYMENT",
                           "2016-06-29|-62.40|GROCERY MARKET"}));
    EXPECT_EQ(session.ShownYear(), 2016);
}

// Each statement of a load gets its own year: the year one statement found
// is not handed to the next.
TEST_F(StatementYear, EveryStatementReadsItsOwnYear)
{
    EXPECT_EQ(Load(JanuaryWithDecemberRows).first(), "2017-12-18|-4.50|COFFEE SHOP");
    const TStatement undated{"Example Savings Bank", {}, Plain, {{"03/02", "REMOTE DEPOSIT", "1,250.00"}}};
    EXPECT_EQ(Load(undated), QStringList({"2026-03-02|1250.00|REMOTE DEPOSIT"}));
}

}  // namespace
