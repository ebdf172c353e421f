// Statements from PDF file to transactions: layouts and forms that real
// statements print and that were once misread (heading words wrapped in
// their column, a check list that repeats the activity list, balance words
// inside a merchant's name, dates with commas and weekdays, markers in front
// of amounts).
#include "GeneratedStatementSupport.h"
#include "StatementLayouts.h"

namespace {

using namespace GeneratedStatement;
using StatementLayout = GeneratedStatementFixture;

// The title "Credits" printed over two rows of a narrow column.
TEST_F(StatementLayout, HeadingWordWrappedInItsColumn)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Example Checking", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Statement Period 01/01/2017 to 01/31/2017");
    Bold(p, 40, 120, "Date");
    Bold(p, 95, 120, "Description");
    Bold(p, 380, 120, "Debits");
    Bold(p, 462, 120, "Cre");
    Bold(p, 462, 131, "dits");
    Bold(p, 527, 120, "Balance");
    const auto row = [&](double y, const char* date, const char* text, const char* out, const char* in,
                         const char* balance) {
        Text(p, 40, y, date);
        Text(p, 95, y, text);
        Amount(p, 420, y, out);
        Amount(p, 490, y, in);
        Amount(p, 562, y, balance);
    };
    row(146, "01/03", "GROCERY MARKET", "45.00", "", "955.00");
    row(158, "01/05", "PAYROLL ACME INC", "", "1,200.00", "2,155.00");
    row(170, "01/09", "ELECTRIC COMPANY", "80.25", "", "2,074.75");

    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-01-03|-45.00|GROCERY MARKET|GROCERY MARKET|",
                                "2017-01-05|1200.00|PAYROLL ACME INC|PAYROLL ACME INC|",
                                "2017-01-09|-80.25|ELECTRIC COMPANY|ELECTRIC COMPANY|",
                            }));
}

// An activity list that holds the checks, followed by a list of the checks
// paid under a heading of its own: each check is one transaction.
TEST_F(StatementLayout, CheckListAfterAnActivityListIsNotReadTwice)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Example Checking", 14, "Helvetica-Bold");
    Text(p, 40, 70, "Statement Period 01/01/2017 to 01/31/2017");
    p.Text(40, 100, "ACCOUNT ACTIVITY", 10, "Helvetica-Bold");
    Bold(p, 40, 116, "Date");
    Bold(p, 95, 116, "Description");
    Bold(p, 372, 116, "Withdrawals");
    Bold(p, 450, 116, "Deposits");
    Bold(p, 527, 116, "Balance");
    const auto row = [&](double y, const char* date, const char* text, const char* out, const char* in,
                         const char* balance) {
        Text(p, 40, y, date);
        Text(p, 95, y, text);
        Amount(p, 420, y, out);
        Amount(p, 490, y, in);
        Amount(p, 562, y, balance);
    };
    row(130, "01/04", "CHECK PAID #1042", "120.00", "", "880.00");
    row(142, "01/06", "PAYROLL ACME INC", "", "1,000.00", "1,880.00");
    row(154, "01/12", "CHECK PAID #1043", "75.25", "", "1,804.75");
    row(166, "01/20", "CHECK PAID #1047", "10.00", "", "1,794.75");
    Text(p, 40, 182, "Ending Balance");
    Amount(p, 562, 182, "1,794.75");

    p.Text(40, 200, "CHECKS PAID", 10, "Helvetica-Bold");
    Bold(p, 40, 216, "Check");
    Bold(p, 95, 216, "Date Paid");
    Bold(p, 527, 216, "Amount");
    const auto check = [&](double y, const char* number, const char* date, const char* amount) {
        Text(p, 40, y, number);
        Text(p, 95, y, date);
        Amount(p, 562, y, amount);
    };
    check(230, "1042", "01/04", "120.00");
    check(242, "1043", "01/12", "75.25");
    check(254, "1047", "01/20", "10.00");

    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-01-04|-120.00|CHECK PAID 1042|CHECK PAID  1042|",
                                "2017-01-06|1000.00|PAYROLL ACME INC|PAYROLL ACME INC|",
                                "2017-01-12|-75.25|CHECK PAID 1043|CHECK PAID  1043|",
                                "2017-01-20|-10.00|CHECK PAID 1047|CHECK PAID  1047|",
                            }));
}

// A continued activity page in the layout of one brokerage bank: the section
// title "(continued)" in large type beside the heading, the account number
// printed down the right margin beside the titles, the Credits column so
// narrow that its title and its amounts wrap, and a list of the checks paid
// after the activity list.
TEST_F(StatementLayout, NarrowCreditColumnOnAContinuedPage)
{
    PdfFixture doc;
    Page& p = doc.AddPage();
    p.Text(40, 50, "Example Investor Checking", 14, "Helvetica-Bold");
    Text(p, 40, 66, "Statement Period 11/01/2017 to 11/30/2017");
    p.Text(40, 100, "Activity", 10, "Helvetica-Bold");
    p.Text(78, 117, "(continued)", 28, "Helvetica");
    Bold(p, 40, 119, "Date");
    Bold(p, 40, 126, "Posted Description");
    Bold(p, 461, 126, "Debits");
    Bold(p, 588, 126, "Cre");
    Bold(p, 588, 138, "dits");
    Text(p, 568, 102, "Acct");
    Text(p, 568, 126, "82947");
    Text(p, 568, 138, "56290");
    Text(p, 40, 140, "11/03");
    Text(p, 81, 140, "Electronic Withdrawal MORTGAGE PAYMENT");
    Amount(p, 501, 140, "$1,111.11");
    Text(p, 40, 164, "11/13");
    Text(p, 81, 164, "Electronic Deposit PAYMENT APP");
    Text(p, 588, 164, "$30");
    Text(p, 588, 176, "4.24");
    Text(p, 40, 188, "11/18");
    Text(p, 81, 188, "Check Paid #1202");
    Amount(p, 501, 188, "$12.00");
    Text(p, 40, 200, "11/30");
    Text(p, 81, 200, "Interest Paid");
    Text(p, 597, 200, "$");
    Text(p, 597, 212, "0.");
    Text(p, 597, 224, "3");
    Text(p, 597, 236, "7");

    p.Text(40, 260, "Checks Paid", 10, "Helvetica-Bold");
    Bold(p, 44, 276, "Number");
    Bold(p, 159, 276, "Date Paid");
    Bold(p, 354, 276, "Amount");
    Text(p, 44, 290, "1202");
    Text(p, 159, 290, "11/18/2017");
    Amount(p, 399, 290, "$12.00");

    EXPECT_EQ(Convert(doc), (QStringList{
                                "2017-11-03|-1111.11|Electronic Withdrawal MORTGAGE PAYMENT|"
                                "Electronic Withdrawal MORTGAGE PAYMENT|",
                                "2017-11-13|304.24|Electronic APP|Electronic Deposit PAYMENT APP|",
                                "2017-11-18|-12.00|Check Paid 1202|Check Paid  1202|",
                                "2017-11-30|0.37|Interest Paid|Interest Paid|",
                            }));
}

// One-table statements printing forms that were once misread: a card
// statement whose merchant's name holds the word BALANCE (a transaction)
// among its balance lines and total due (none); dates written with commas, an
// ordinal and a weekday, and a merchant whose name begins with a number joined
// to a word by a hyphen; debits carrying DR in front of their amounts.
TEST_F(StatementLayout, FormsOnceMisread)
{
    using namespace StatementLayouts;
    struct TCase {
        const char* Name;
        TStatement Statement;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"balance words inside a description",
         {"Example Card Services",
          {{40, 70, "Platinum Visa Credit Card"}},
          {{40, "Trans Date"}, {110, "Description"}, {527, "Amount", 562}},
          {{"03/01", "PREVIOUS BALANCE", "512.40"},
           {"03/04", "PAYMENT THANK YOU", "-512.40"},
           {"03/09", "BALANCE PROTECTION PREMIUM", "6.15"},
           {"03/20", "HARDWARE STORE", "42.10"},
           {"03/31", "NEW BALANCE", "48.25"},
           {"", "TOTAL AMOUNT DUE", "48.25"}}},
         {"2017-03-04|512.40|THANK YOU|PAYMENT THANK YOU|",
          "2017-03-09|-6.15|BALANCE PROTECTION PREMIUM|BALANCE PROTECTION PREMIUM|",
          "2017-03-20|-42.10|HARDWARE STORE|HARDWARE STORE|"}},
        {"dates with commas and numbered merchant names",
         {"Example Bank",
          {{40, 70, "Everyday Account"}},
          {{40, "Date"}, {150, "Description"}, {450, "Amount", 490}, {527, "Balance", 562}},
          {{"Mar 7, 2017", "7-ELEVEN 1234 DALLAS TX", "-4.25", "995.75"},
           {"MARCH 15TH, 2017", "DIRECT DEPOSIT ACME", "1,500.00", "2,495.75"},
           {"Tue, Mar 28, 2017", "HARDWARE STORE", "-19.99", "2,475.76"}}},
         {"2017-03-07|-4.25|7-ELEVEN DALLAS TX|7-ELEVEN 1234 DALLAS TX|",
          "2017-03-15|1500.00|DIRECT ACME|DIRECT DEPOSIT ACME|",
          "2017-03-28|-19.99|HARDWARE STORE|HARDWARE STORE|"}},
        {"markers in front of amounts",
         {"Example Bank",
          {{40, 70, "Savings Account"}},
          {{40, "Date"}, {110, "Details"}, {490, "Amount", 562}},
          {{"03/02/2017", "ACCOUNT FEE", "DR 12.50"},
           {"03/10/2017", "INTEREST", "3.20"},
           {"03/21/2017", "TRANSFER TO CHECKING", "DR 250.00"}}},
         {"2017-03-02|-12.50|ACCOUNT FEE|ACCOUNT FEE|", "2017-03-10|3.20|INTEREST|INTEREST|",
          "2017-03-21|-250.00|TRANSFER TO CHECKING|TRANSFER TO CHECKING|"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PdfFixture doc;
        Print(doc, c.Statement);
        EXPECT_EQ(Convert(doc), c.Expected);
    }
}

}  // namespace
