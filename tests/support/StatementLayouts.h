#pragma once

#include "DateSerial.h"
#include "ParsedTransaction.h"
#include "StatementPrint.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <cmath>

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

// ---- Statements of many countries from one generator ----
//
// A country's statement is its words (the language), its number form and its
// column layout; CountryStatement prints a list of movements with them, with
// an opening and a closing balance row and the statement's date above.

// How amounts are written.
struct TNumberForm {
    QChar Decimal = u'.';
    QString Group = QStringLiteral(",");   // between groups of three digits
    int Decimals = 2;                      // 0: a currency without minor units
    bool IndianGroups = false;             // 1,20,000.00: twos above the thousands
    QString Minus = QStringLiteral("-");
    bool MinusAfter = false;               // 12,50-
    QString Currency{};                    // printed with every amount
    bool CurrencyAfter = false;
    QString Space = QStringLiteral(" ");   // between an amount and its currency
    QString CreditBalanceMark{};           // after a balance in credit ("CR")
};

// The digits of a non-negative value in a number form, without sign or currency.
inline QString FormatDigits(double value, const TNumberForm& f)
{
    const QString fixed = QString::number(value, 'f', f.Decimals);
    const qsizetype point = fixed.indexOf(u'.');
    const QString whole = point < 0 ? fixed : fixed.left(point);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const qsizetype after = whole.size() - i;   // digits from here to the end of the whole part
        const bool groupStarts = f.IndianGroups ? after == 3 || (after > 3 && (after - 3) % 2 == 0) : after % 3 == 0;
        if (i > 0 && groupStarts)
            grouped += f.Group;
        grouped += whole.at(i);
    }
    return point < 0 ? grouped : grouped + f.Decimal + fixed.mid(point + 1);
}

// A signed amount in a number form: "-1.234,56 zł", "$1,234.56", "12,50-".
inline QString FormatAmount(double value, const TNumberForm& f)
{
    QString t = FormatDigits(std::fabs(value), f);
    if (!f.Currency.isEmpty())
        t = f.CurrencyAfter ? t + f.Space + f.Currency : f.Currency + f.Space + t;
    if (value < 0)
        t = f.MinusAfter ? t + f.Minus : f.Minus + t;
    return t;
}

// The words a statement prints.
struct TWords {
    QString Date{}, Text{}, Out{}, In{}, Amount{}, Balance{};   // column titles
    QString Opening{}, Closing{};     // labels of the balance rows (empty: none)
    QString StatementDate{};          // before the statement's date at the top
    QStringList Months{};             // full month names, January first
    QString LongDate = QStringLiteral("%1 %2 %3");  // %1 day, %2 month name, %3 year
    QString MarkerTitle{}, OutMarker{}, InMarker{};   // a direction column
};

enum class TColumns {
    OutAndIn,   // date, text, money out, money in, balance
    InAndOut,   // date, text, money in, money out, balance
    Signed,     // date, text, a signed amount, balance
    Marked,     // date, text, an unsigned amount and its direction marker
};

struct TCountry {
    const char* Name;
    QString Bank;
    TWords Words;
    TNumberForm Numbers;
    QString DateForm;   // QDate::toString pattern of the rows' dates
    TColumns Columns;
};

// One row of a generated statement.
struct TMovement {
    QDate Date;
    QString Text;
    double Amount;
};

// The statement's date as the country writes it in words: "31 marzo 2024".
inline QString LongDate(const TCountry& c, QDate d)
{
    return c.Words.LongDate.arg(d.day()).arg(c.Words.Months.value(d.month() - 1)).arg(d.year());
}

// A money column whose title ends over the right edge of its amounts, as
// banks print them (5 points a character of the bold heading type).
inline TColumn MoneyColumn(const QString& title, double right)
{
    return {right - 5.0 * title.size(), title, right};
}

inline TLayout CountryLayout(const TCountry& c)
{
    const TWords& w = c.Words;
    switch (c.Columns) {
    case TColumns::OutAndIn:
        return {{40, w.Date}, {105, w.Text}, MoneyColumn(w.Out, 380), MoneyColumn(w.In, 460),
                MoneyColumn(w.Balance, 562)};
    case TColumns::InAndOut:
        return {{40, w.Date}, {105, w.Text}, MoneyColumn(w.In, 380), MoneyColumn(w.Out, 460),
                MoneyColumn(w.Balance, 562)};
    case TColumns::Signed:
        return {{40, w.Date}, {105, w.Text}, MoneyColumn(w.Amount, 460), MoneyColumn(w.Balance, 562)};
    case TColumns::Marked:
        break;
    }
    return {{40, w.Date}, {105, w.Text}, MoneyColumn(w.Amount, 470), {480, w.MarkerTitle}};
}

// The cells of a row that prints `amount` (0: none) and `balance`.
inline QStringList CountryRow(const TCountry& c, const QString& date, const QString& text, double amount,
                              double balance)
{
    const TNumberForm& f = c.Numbers;
    const QString money = amount != 0 ? FormatAmount(std::fabs(amount), f) : QString();
    QString balanceText = FormatAmount(balance, f);
    if (!f.CreditBalanceMark.isEmpty() && balance > 0)
        balanceText = FormatAmount(balance, f) + u' ' + f.CreditBalanceMark;
    switch (c.Columns) {
    case TColumns::OutAndIn:
        return {date, text, amount < 0 ? money : QString(), amount > 0 ? money : QString(), balanceText};
    case TColumns::InAndOut:
        return {date, text, amount > 0 ? money : QString(), amount < 0 ? money : QString(), balanceText};
    case TColumns::Signed:
        return {date, text, amount != 0 ? FormatAmount(amount, f) : QString(), balanceText};
    case TColumns::Marked:
        break;
    }
    const double shown = amount != 0 ? amount : balance;
    return {date, text, FormatAmount(std::fabs(shown), f), shown < 0 ? c.Words.OutMarker : c.Words.InMarker};
}

// The statement of `movements` in the country's words, number form and
// layout: its date in words above the table, the opening balance, one row per
// movement and the closing balance.
inline TStatement CountryStatement(const TCountry& c, double opening, const QList<TMovement>& movements)
{
    TStatement s{c.Bank, {}, CountryLayout(c), {}};
    const QDate last = movements.isEmpty() ? QDate() : movements.last().Date;
    s.Top << TPrinted{40, 70, c.Words.StatementDate + u' ' + LongDate(c, last)};
    double balance = opening;
    if (!c.Words.Opening.isEmpty())
        s.Rows << CountryRow(c, QString(), c.Words.Opening, 0, balance);
    for (const TMovement& m : movements) {
        balance += m.Amount;
        s.Rows << CountryRow(c, m.Date.toString(c.DateForm), m.Text, m.Amount, balance);
    }
    if (!c.Words.Closing.isEmpty())
        s.Rows << CountryRow(c, QString(), c.Words.Closing, 0, balance);
    return s;
}

// "2024-03-04|-12.50|TEXT" for each movement, as DatesAmountsMemos describes
// the transactions read.
inline QStringList DatesAmountsMemos(const QList<TMovement>& movements)
{
    QStringList out;
    for (const TMovement& m : movements)
        out << QStringLiteral("%1|%2|%3").arg(m.Date.toString(Qt::ISODate)).arg(m.Amount, 0, 'f', 2).arg(m.Text);
    return out;
}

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
