#include "DateSerial.h"
#include "FormatSettings.h"
#include "ParsedTransaction.h"
#include "ParsedTransactionView.h"

#include <gtest/gtest.h>

namespace {

using View = TParsedTransactionView;

// Every test starts from English captions and the initial patterns, and
// leaves them so.
class TransactionViewTest : public ::testing::Test {
protected:
    void SetUp() override { View::Reset(); }
    void TearDown() override
    {
        View::Reset();
        SetSystemFormat(TFormatSettings::EnglishUS());
    }

    static double Day(int y, int m, int d) { return DateSerial::RecognisedFromDate(QDate(y, m, d)); }
};

TEST_F(TransactionViewTest, TenColumnsInTheirOrderWithNumbersRightAligned)
{
    EXPECT_EQ(View::ColumnCount(), 10);
    EXPECT_EQ(View::Header(), QStringList({"Row #", "Date", "Amount", "Withdrawal", "Deposit", "Payee",
                                           "Description", "Check #", "Reference", "Balance"}));
    EXPECT_EQ(View::RightColumns(),
              QStringList({"Row #", "Debit", "Credit", "Amount", "Price", "Quantity of Shares", "Commission",
                           "Withdrawal", "Deposit", "Balance", "Split 1", "Split 2", "Split 3", "Split 4"}));
    QList<int> right;
    for (int column = -1; column <= View::ColumnCount(); ++column)
        if (View::IsRightAligned(column))
            right << column;
    EXPECT_EQ(right, QList<int>({0, 2, 3, 4, 9}));
}

TEST_F(TransactionViewTest, CellTextsUnderTheDisplayPatterns)
{
    TParsedTransaction deposit;
    deposit.SetRow(7);
    deposit.SetDate(Day(2017, 3, 7));
    deposit.SetAmount(1234.5);
    deposit.SetBalance(-20001.5);
    deposit.SetPayee("ACME PAYROLL");
    deposit.SetMemo("SALARY MARCH");
    deposit.SetCheckNum("1043");
    deposit.SetReference2("R-77");
    EXPECT_EQ(View::Row(deposit, false),
              QStringList({"7", "2017-Mar-07", "1,234.50", "", "1,234.50", "ACME PAYROLL", "SALARY MARCH",
                           "1043", "R-77", "-20,001.50"}));

    // A withdrawal fills the withdrawal column; a missing balance shows a
    // formatted zero; a date of 0 (no date) shows the first day of the epoch.
    TParsedTransaction withdrawal;
    withdrawal.SetAmount(-12.5);
    EXPECT_EQ(View::Row(withdrawal, false),
              QStringList({"0", "1899-Dec-30", "-12.50", "12.50", "", "", "", "", "", "0.00"}));
}

TEST_F(TransactionViewTest, PositionsOutsideTheColumnsAreEmpty)
{
    TParsedTransaction t;
    t.SetAmount(5);
    for (int column : {-1, 10, 1000})
        EXPECT_EQ(View::ColumnValue(t, column), "") << column;
}

TEST_F(TransactionViewTest, OutputSetWritesSlashesAndPlainNumbers)
{
    TParsedTransaction t;
    t.SetDate(Day(2017, 3, 7));
    t.SetAmount(-1234.5);
    const QStringList output = View::Row(t, true);
    EXPECT_EQ(output.mid(1, 3), QStringList({"03/07/2017", "-1234.50", "1234.50"}));

    // The slashes are literal: a system date separator of "." leaves them.
    TFormatSettings dotted = TFormatSettings::EnglishUS();
    dotted.DateSeparator = '.';
    SetSystemFormat(dotted);
    EXPECT_EQ(View::Row(t, true).at(1), "03/07/2017");
    // Each Row call chooses its set again.
    EXPECT_EQ(View::Row(t, false).at(1), "2017-Mar-07");
}

TEST_F(TransactionViewTest, ReplacedPatternTakesEffectAtTheNextSetFormats)
{
    TParsedTransaction t;
    t.SetDate(Day(2021, 11, 5));
    t.SetAmount(-3);
    View::SetFormats(false);
    View::SetViewAmountFormat("0.00;(0.00)");
    View::SetViewDateFormat("DD.MM.YYYY");
    EXPECT_EQ(View::ColumnValue(t, View::AmountColumn), "-3.00");
    View::SetFormats(false);
    EXPECT_EQ(View::ColumnValue(t, View::AmountColumn), "(3.00)");
    EXPECT_EQ(View::ColumnValue(t, View::DateColumn), "05.11.2021");

    View::SetOutputAmountFormat("0");
    EXPECT_EQ(View::Row(t, true).at(View::AmountColumn), "-3");
    EXPECT_EQ(View::AmountFormat(), "0");
}

TEST_F(TransactionViewTest, AmountsUseTheSystemSeparators)
{
    TFormatSettings german = TFormatSettings::EnglishUS();
    german.DecimalSeparator = ',';
    german.ThousandSeparator = '.';
    SetSystemFormat(german);
    TParsedTransaction t;
    t.SetAmount(1234.5);
    t.SetBalance(1000000);
    const QStringList row = View::Row(t, false);
    EXPECT_EQ(row.at(View::DepositColumn), "1.234,50");
    EXPECT_EQ(row.at(View::BalanceColumn), "1.000.000,00");
}

TEST_F(TransactionViewTest, ExistingRowIsEmptiedAndFilled)
{
    TParsedTransaction t;
    t.SetPayee("SHOP");
    QStringList row{"stale", "cells", "of", "another", "row", "with", "more", "than", "ten", "entries", "!"};
    QStringList& result = View::Row(t, false, row);
    EXPECT_EQ(&result, &row);
    EXPECT_EQ(row.size(), 10);
    EXPECT_EQ(row.at(View::PayeeColumn), "SHOP");
    EXPECT_EQ(row.at(View::WithdrawalColumn), "");
}

TEST_F(TransactionViewTest, TranslatedCaptionsShowInTheNextHeader)
{
    EXPECT_TRUE(View::TranslateCaption(10072, QString::fromUtf8("Empfänger")));
    EXPECT_TRUE(View::TranslateCaption(10022, "Betrag"));
    EXPECT_TRUE(View::TranslateCaption(10081, "Anzahl"));
    // Keys of other captions, and key 0, change nothing.
    EXPECT_FALSE(View::TranslateCaption(10003, "Durchsuchen"));
    EXPECT_FALSE(View::TranslateCaption(0, "Withdrawal"));

    const QStringList header = View::Header();
    EXPECT_EQ(header.at(View::PayeeColumn), QString::fromUtf8("Empfänger"));
    EXPECT_EQ(header.at(View::AmountColumn), "Betrag");
    EXPECT_EQ(header.at(View::WithdrawalColumn), "Withdrawal");
    // The right-aligned captions follow, so the translated amount column stays right-aligned.
    EXPECT_TRUE(View::RightColumns().contains("Betrag"));
    EXPECT_TRUE(View::RightColumns().contains("Anzahl"));
    EXPECT_FALSE(View::RightColumns().contains("Amount"));
    EXPECT_TRUE(View::IsRightAligned(View::AmountColumn));
}

// A list's formatter keeps captions, patterns and row numbers of its own:
// translating it, changing the view's patterns or the transaction's Row
// changes nothing in the other.
TEST_F(TransactionViewTest, ARowFormatterHasCaptionsPatternsAndNumbersOfItsOwn)
{
    TRowFormatter formatter;
    EXPECT_EQ(formatter.Header(), View::Header());
    EXPECT_TRUE(formatter.TranslateCaption(10072, QString::fromUtf8("Empfänger")));
    EXPECT_FALSE(formatter.TranslateCaption(10081, "Anzahl"));   // no column of the list
    EXPECT_EQ(formatter.Header().at(View::PayeeColumn), QString::fromUtf8("Empfänger"));
    EXPECT_EQ(View::Header().at(View::PayeeColumn), "Payee");

    TParsedTransaction t;
    t.SetRow(99);
    t.SetDate(Day(2017, 3, 7));
    t.SetAmount(-1234.5);
    View::SetViewAmountFormat("0.00;(0.00)");
    View::SetFormats(true);
    EXPECT_EQ(formatter.Row(t, 4), QStringList({"4", "2017-Mar-07", "-1,234.50", "1,234.50", "", "", "", "", "",
                                                "0.00"}));
    EXPECT_EQ(formatter.Cell(t, 4, View::Columns), "");
    EXPECT_TRUE(TRowFormatter::IsRightAligned(View::BalanceColumn));
    EXPECT_FALSE(TRowFormatter::IsRightAligned(View::PayeeColumn));
}

}  // namespace
