// The table pass: column roles from header titles, signs, and transactions
// from table lines, on tables built by hand.
#include "ParserTestSupport.h"

#include "TablePass.h"

#include <memory>

namespace {

class TablePass : public ParserFixture {
protected:
    // Titles and cells get no geometry: the table pass reads them by position.
    void Titles(const char* bar)
    {
        for (const QString& t : SplitBar(bar))
            table.Header.AddText(pool.Create(t));
    }
    void Row(const char* bar)
    {
        auto line = std::make_unique<TLine>();
        for (const QString& t : SplitBar(bar))
            line->AddText(pool.Create(t));
        table.AddLine(std::move(line));
    }
    QStringList Read()
    {
        TTableReader().ReadTable(table, transactions);
        return Describe(transactions);
    }
};

TEST_F(TablePass, ColumnRoles)
{
    Titles("Date|Description|Withdrawals|Deposits|Balance");
    const TTableColumns c = TTableReader::MapColumns(table);
    EXPECT_EQ(c.Date, 0);
    EXPECT_EQ(c.Description, 1);
    EXPECT_EQ(c.Debit, 2);    // starts-with pass: WITHDRAWAL
    EXPECT_EQ(c.Credit, 3);   // starts-with pass: DEPOSIT
    EXPECT_EQ(c.Balance, 4);
    EXPECT_EQ(c.Amount, -1);  // no amount column beside debit and credit
    EXPECT_EQ(c.PostDate, -1);
    EXPECT_EQ(c.Second.Date, -1);
}

// A German heading: booking date, value date, purpose, amount and a
// direction column. The value date gives way to the booking date.
TEST_F(TablePass, DirectionColumnAndValueDate)
{
    Titles("Buchungstag|Wert|Verwendungszweck|Betrag EUR|S/H");
    const TTableColumns c = TTableReader::MapColumns(table);
    EXPECT_EQ(c.Date, 0);
    EXPECT_EQ(c.PostDate, -1);
    EXPECT_EQ(c.Description, 2);
    EXPECT_EQ(c.Amount, 3);
    EXPECT_EQ(c.Direction, 4);

    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    Row("01.03.2017|02.03.2017|Lastschrift Stadtwerke|85,00|S");
    Row("03.03.2017|03.03.2017|Gehalt|2.500,00|H");   // the marker wins over the section
    Row("07.03.2017|07.03.2017|Ohne Kennzeichen|7,00|");
    table.debits = true;
    EXPECT_EQ(Read(), (QStringList{
                          "2017-03-01|-85.00|Lastschrift Stadtwerke|Lastschrift Stadtwerke|",
                          "2017-03-03|2500.00|Gehalt|Gehalt|",
                          "2017-03-07|-7.00|Ohne Kennzeichen|Ohne Kennzeichen|",
                      }));
}

// A value date alone is the date column.
TEST_F(TablePass, ValueDateAloneIsTheDate)
{
    Titles("Valuta|Text|Betrag");
    const TTableColumns c = TTableReader::MapColumns(table);
    EXPECT_EQ(c.Date, 0);
    EXPECT_EQ(c.Amount, 2);
}

// A marker decides the sign also against a credit card's reversal and a
// printed sign.
TEST_F(TablePass, DirectionMarkerWinsOverReversalAndSign)
{
    TBankRules::SetStatementKind(skCreditCard);
    Titles("Date|Description|Amount|D/C");
    Row("01/05|CASHBACK|46.00|C");
    Row("01/06|TAXI|-306.00|D");
    Row("01/07|REFUND|-5.00|Bij");
    EXPECT_EQ(Read(), (QStringList{
                          "2017-01-05|46.00|CASHBACK|CASHBACK|",
                          "2017-01-06|-306.00|TAXI|TAXI|",
                          "2017-01-07|5.00|REFUND|REFUND|",
                      }));
}

TEST_F(TablePass, PostingDateFirstIsThePostDate)
{
    Titles("Posting Date|Trans Date|Description|Amount");
    const TTableColumns c = TTableReader::MapColumns(table);
    EXPECT_EQ(c.PostDate, 0);
    EXPECT_EQ(c.Date, 1);
    EXPECT_EQ(c.Amount, 3);

    // The right-hand date decides when both columns hold one.
    Row("01/04|01/03|COFFEE|4.50");
    EXPECT_EQ(Read(), QStringList{"2017-01-03|4.50|COFFEE|COFFEE|"});
}

TEST_F(TablePass, ExcludedTitlesServeNoRole)
{
    Titles("Date|Debit Card No.|Description|Amount");
    const TTableColumns c = TTableReader::MapColumns(table);
    EXPECT_EQ(c.Debit, -1);
    EXPECT_EQ(c.Amount, 3);
}

TEST_F(TablePass, TwoColumnGroupsGiveTwoTransactionsPerLine)
{
    Titles("Date|Description|Amount|Date #3|Description #4|Amount #5");
    const TTableColumns c = TTableReader::MapColumns(table);
    EXPECT_EQ(c.Second.Date, 3);
    EXPECT_EQ(c.Second.Description, 4);
    EXPECT_EQ(c.Second.Amount, 5);

    Row("01/05|GROCERY|12.50|01/06|FUEL|30.00");
    EXPECT_EQ(Read(), (QStringList{"2017-01-05|12.50|GROCERY|GROCERY|", "2017-01-06|30.00||FUEL|"}));
}

// How the amount of a signed amount column is read, by section and statement kind.
TEST_F(TablePass, SignsOfAnAmountColumn)
{
    struct Case {
        const char* name;
        int kind;
        bool debits, credits;
        const char* amounts;   // one line per amount
        const char* expected;  // the amounts read
    };
    const Case cases[] = {
        {"withdrawals section", skUnknown, true, false, "25.00", "-25.00"},
        {"withdrawal marked CR", skUnknown, true, false, "25.00 CR", "-25.00"},
        {"deposits section", skUnknown, false, true, "-25.00", "25.00"},
        {"no section", skUnknown, false, false, "-25.00|10.00", "-25.00|10.00"},
        {"signed column in a withdrawals section", skUnknown, true, false, "10.00|-5.00", "10.00|-5.00"},
        {"credit card", skCreditCard, false, false, "25.00|-25.00", "-25.00|25.00"},
        {"credit card purchases", skCreditCard, true, false, "25.00", "-25.00"},
        {"credit card payments", skCreditCard, false, true, "-25.00", "25.00"},
    };
    for (const Case& c : cases) {
        TElementPool cellPool;
        TCompleteTable t(cellPool);
        for (const char* title : {"Date", "Description", "Amount"})
            t.Header.AddText(cellPool.Create(title));
        t.debits = c.debits;
        t.credits = c.credits;
        for (const QString& amount : SplitBar(c.amounts)) {
            auto line = std::make_unique<TLine>();
            for (const QString& cell : {QStringLiteral("01/05"), QStringLiteral("STORE"), amount})
                line->AddText(cellPool.Create(cell));
            t.AddLine(std::move(line));
        }
        TBankRules::SetStatementKind(c.kind);
        QList<TParsedTransaction*> found;
        TTableReader().ReadTable(t, found);
        QStringList amounts;
        for (const TParsedTransaction* q : found)
            amounts << QString::number(q->Amount(), 'f', 2);
        EXPECT_EQ(amounts.join(u'|'), QString::fromUtf8(c.expected)) << c.name;
        qDeleteAll(found);
    }
}

TEST_F(TablePass, DebitAndCreditColumns)
{
    Titles("Date|Description|Withdrawals|Deposits|Balance");
    Row("01/05|ATM WITHDRAWAL|60.00||940.00");
    Row("01/06|PAYROLL||500.00|1,440.00");
    Row("01/07|FEE|(3.00)||1,437.00");   // a money column takes the size only
    const QStringList found = Read();
    ASSERT_EQ(found.size(), 3);
    EXPECT_TRUE(found[0].startsWith("2017-01-05|-60.00|"));
    EXPECT_TRUE(found[1].startsWith("2017-01-06|500.00|"));
    EXPECT_TRUE(found[2].startsWith("2017-01-07|-3.00|"));
    EXPECT_EQ(transactions[1]->Balance(), 1440.0);
}

TEST_F(TablePass, ContinuationLinesExtendTheMemoAbove)
{
    Titles("Date|Description|Amount");
    Row("01/05|CARD PURCHASE|-4.50");
    Row("|COFFEE SHOP SEATTLE|");   // takes the last date, no amount
    Row("|SECOND LINE|");           // not appended: the line above was discarded
    Row("01/06|DEPOSIT|100.00");
    Row("|ENDING BALANCE|");        // a balance line continues nothing
    const QStringList found = Read();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(transactions[0]->Memo(), "CARD PURCHASE COFFEE SHOP SEATTLE");
    EXPECT_TRUE(found[1].startsWith("2017-01-06|100.00|"));
    EXPECT_EQ(transactions[1]->Memo(), "DEPOSIT");
}

TEST_F(TablePass, BalanceTotalAndEmptyLinesYieldNothing)
{
    Titles("Date|Description|Amount");
    Row("01/01|OPENING BALANCE|1,000.00");
    Row("01/02|TOTAL|5.00");
    Row("01/03|INTEREST ON CREDIT BALANCE|0.12");   // kept: a credit balance is no balance line
    Row("01/04|NO AMOUNT|");
    Row("|NO DATE ANYWHERE|7.00");                 // inherits the date of the line above
    Row("||3.00");                                 // inherited date, no text
    Row("13/45|BAD DATE|2.00");                    // an unreadable date: the last date read
    const QStringList found = Read();
    ASSERT_EQ(found.size(), 3);
    EXPECT_TRUE(found[0].startsWith("2017-01-03|0.12|"));
    EXPECT_TRUE(found[1].startsWith("2017-01-04|7.00|"));
    EXPECT_TRUE(found[2].startsWith("2017-01-04|2.00|"));
}

// Balance transfers and balance protection are charges of a card, not
// balance lines, though they name the balance.
TEST_F(TablePass, CardProductsNamedAfterTheBalanceAreTransactions)
{
    Titles("Date|Description|Amount");
    Row("03/01|PREVIOUS BALANCE|512.40");
    Row("03/09|BALANCE PROTECTION PREMIUM|6.15");
    Row("03/10|BALANCE TRANSFER|500.00");
    Row("03/11|Balance insurance|1.20");
    Row("03/31|NEW BALANCE|48.25");
    Row("03/31|BALANCE|48.25");
    EXPECT_EQ(Read(), (QStringList{
                          "2017-03-09|6.15|BALANCE PROTECTION PREMIUM|BALANCE PROTECTION PREMIUM|",
                          "2017-03-10|500.00|BALANCE TRANSFER|BALANCE TRANSFER|",
                          "2017-03-11|1.20|Balance insurance|Balance insurance|",
                      }));
}

TEST_F(TablePass, LinesWithoutAnyDateYieldNothing)
{
    Titles("Date|Description|Amount");
    Row("|FEE|2.00");
    EXPECT_TRUE(Read().isEmpty());
}

TEST_F(TablePass, PeriodAcrossAYearEnd)
{
    TDateHelper::SetWorkingYear(2016);
    Titles("Date|Description|Amount");
    table.fromdate = DateSerial::FromDate(QDate(2016, 12, 15));
    table.todate = DateSerial::FromDate(QDate(2017, 1, 14));
    Row("12/20|GIFTS|-20.00");
    Row("01/03|GROCERY|-10.00");
    const QStringList found = Read();
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found[0].startsWith("2016-12-20|"));
    EXPECT_TRUE(found[1].startsWith("2017-01-03|"));
}

TEST_F(TablePass, CheckColumn)
{
    Titles("Date|Check|Description|Amount");
    Row("01/05|1042^||120.00");
    Row("01/06|1043^*VOIDED||15.00");
    Row("01/07|1044|RENT|900.00");
    const QStringList found = Read();
    EXPECT_TRUE(table.debits);   // a check list is money out
    EXPECT_TRUE(table.checks);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0], "2017-01-05|-120.00||Check #1042|1042");
    EXPECT_EQ(found[1], "2017-01-06|-15.00||VOIDED|1043");
    EXPECT_TRUE(found[2].startsWith("2017-01-07|-900.00|"));
    EXPECT_TRUE(found[2].endsWith("|1044"));
}

TEST_F(TablePass, CheckColumnOfACreditsTableIsDropped)
{
    Titles("Date|Check|Description|Amount");
    table.credits = true;
    Row("01/05|1042|DEPOSIT|120.00");
    const QStringList found = Read();
    EXPECT_FALSE(table.debits);
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found[0].startsWith("2017-01-05|120.00|"));
    EXPECT_TRUE(found[0].endsWith("|"));   // no check number
}

TEST_F(TablePass, TypeColumnGivesTheSignAndJoinsTheMemo)
{
    Titles("Date|Description|Type|Amount");
    Row("01/05|PAYROLL|CR|-500.00");
    Row("01/06|RENT|DR|900.00");
    const QStringList found = Read();
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found[0].startsWith("2017-01-05|500.00|"));
    EXPECT_EQ(transactions[0]->Memo(), "PAYROLL CR");
    EXPECT_EQ(transactions[1]->Amount(), -900.0);
    EXPECT_TRUE(transactions[1]->TransType().isEmpty());
}

// One reader serves a whole table pass: the last date read carries from one
// table to the next, and the checks mark takes part in the column roles.
TEST_F(TablePass, OneReaderForSeveralTables)
{
    TTableReader reader;
    const auto read = [&](TCompleteTable& t, const char* titles, std::initializer_list<const char*> rows) {
        for (const QString& title : SplitBar(titles))
            t.Header.AddText(pool.Create(title));
        for (const char* row : rows) {
            auto line = std::make_unique<TLine>();
            for (const QString& cell : SplitBar(row))
                line->AddText(pool.Create(cell));
            t.AddLine(std::move(line));
        }
        reader.ReadTable(t, transactions);
    };
    TCompleteTable first(pool), second(pool), checks(pool);
    read(first, "Date|Row|Description|Amount", {"01/05|7|STORE|5.00"});
    read(second, "Date|Row|Description|Amount", {"|8|FEE|2.00"});   // no date of its own
    checks.checks = true;
    read(checks, "Date|Row|Description|Amount", {"01/09|1042|RENT|900.00"});
    const QStringList found = Describe(transactions);
    ASSERT_EQ(found.size(), 3);
    EXPECT_TRUE(found[1].startsWith("2017-01-05|2.00|"));
    EXPECT_TRUE(found[0].endsWith("|"));       // Row is no check column ...
    EXPECT_EQ(found[2], "2017-01-09|-900.00|RENT|RENT|1042");   // ... unless the table lists checks
}

TEST_F(TablePass, SkippedTableYieldsNothing)
{
    Titles("Date|Description|Amount");
    Row("01/05|STORE|5.00");
    table.skip = true;
    EXPECT_TRUE(Read().isEmpty());
}

TEST_F(TablePass, ShortLinesAndEmptyHeaders)
{
    Titles("Date|Description|Amount");
    Row("01/05");
    Row("");
    EXPECT_TRUE(Read().isEmpty());

    TElementPool otherPool;
    TCompleteTable empty(otherPool);
    auto line = std::make_unique<TLine>();
    line->AddText(otherPool.Create("01/05"));
    line->AddText(otherPool.Create("5.00"));
    empty.AddLine(std::move(line));
    TTableReader().ReadTable(empty, transactions);
    EXPECT_TRUE(transactions.isEmpty());
}

}  // namespace
