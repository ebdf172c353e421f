#pragma once

#include "DateSerial.h"
#include "ParsedTransaction.h"
#include "StatementPrint.h"

#include <QList>
#include <QStringList>

// Whole one-page statements for tests: texts above a table, a heading and
// rows, in a few common layouts.
namespace StatementLayouts {

// A column of a table: its title, and for money columns the right edge the
// amounts are aligned on (0: text, left-aligned under the title).
struct TColumn {
    double TitleX;
    QString Title;
    double Right = 0;
};
using TLayout = QList<TColumn>;

// Date, Description, Withdrawals, Deposits, Balance.
inline const TLayout Checking = {
    {40, "Date"}, {95, "Description"}, {372, "Withdrawals", 420}, {450, "Deposits", 490}, {527, "Balance", 562}};
// Date, Description, one signed Amount, Balance.
inline const TLayout SignedWithBalance = {{40, "Date"}, {95, "Description"}, {450, "Amount", 490}, {527, "Balance", 562}};
// Date, Description, Amount.
inline const TLayout Plain = {{40, "Date"}, {95, "Description"}, {527, "Amount", 562}};

// A text printed above the table.
struct TPrinted {
    double X;
    double Y;
    QString Text;
};

struct TStatement {
    QString Bank;
    QList<TPrinted> Top;
    TLayout Layout;
    QList<QStringList> Rows;   // one cell per column; empty cells print nothing
};

// Prints the statement on one page: the bank's name, the texts above, the
// heading at y 150 and the rows 12 points apart.
inline void Print(PdfFixture& doc, const TStatement& s)
{
    using namespace StatementPrint;
    PdfFixture::Page& p = doc.AddPage();
    BankName(p, s.Bank);
    for (const TPrinted& t : s.Top)
        Text(p, t.X, t.Y, t.Text);
    double y = 150;
    for (const TColumn& c : s.Layout)
        Bold(p, c.TitleX, y, c.Title);
    for (const QStringList& row : s.Rows) {
        y += 12;
        for (int k = 0; k < row.size() && k < s.Layout.size(); ++k) {
            const TColumn& c = s.Layout.at(k);
            if (c.Right > 0)
                Amount(p, c.Right, y, row.at(k));
            else if (!row.at(k).isEmpty())
                Text(p, c.TitleX, y, row.at(k));
        }
    }
}

// One payment in March 2024, in a statement that prints its period.
inline const TStatement OnePaymentInMarch2024{
    "First Example Bank", {{40, 70, "Statement period 03/01/2024 to 03/31/2024"}}, Plain, {{"03/04", "PAYMENT 03/04", "-12.50"}}};

// A checking statement with a running balance whose third row disagrees:
// the third row prints a withdrawal of 45.00, but its balance drops by 54.00.
inline const TStatement RunningBalanceWithAWrongRow{
    "First Example Bank",
    {{40, 70, "Everyday Checking"}, {330, 70, "Statement Period: 03/01/2017 through 03/31/2017"}},
    Checking,
    {{"", "Beginning Balance", "", "", "1,000.00"},
     {"03/02", "COFFEE SHOP", "4.50", "", "995.50"},
     {"03/05", "ACME PAYROLL", "", "1,500.00", "2,495.50"},
     {"03/09", "ATM WITHDRAWAL", "45.00", "", "2,441.50"},
     {"03/12", "CHECK 1042", "120.00", "", "2,321.50"},
     {"03/15", "ONLINE TRANSFER", "200.00", "", "2,121.50"},
     {"03/23", "MOBILE DEPOSIT", "", "250.00", "2,371.50"}},
};

// "2017-06-02|1200.00|PAYROLL DEPOSIT": a transaction's date, amount and memo.
inline QStringList DatesAmountsMemos(const QList<TParsedTransaction*>& transactions)
{
    QStringList out;
    for (const TParsedTransaction* t : transactions)
        out << QStringLiteral("%1|%2|%3")
                   .arg(DateSerial::ToDate(t->Date()).toString(Qt::ISODate))
                   .arg(t->Amount(), 0, 'f', 2)
                   .arg(t->Memo());
    return out;
}

}  // namespace StatementLayouts
