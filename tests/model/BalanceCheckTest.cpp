#include "BalanceCheck.h"
#include "ParsedTransaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A statement line for the cases below: a row with an amount, or a line that
// only prints a balance (no amount); either may print a balance.
struct TLine {
    std::optional<double> Amount;
    std::optional<double> Balance;
};
TLine Row(double amount, std::optional<double> balance = std::nullopt) { return {amount, balance}; }
TLine BalanceOnly(double balance) { return {std::nullopt, balance}; }

struct TCase {
    const char* Name;
    std::vector<TLine> Lines;
    std::optional<double> Opening;
    std::optional<double> Closing;
    bool Owed;
    const char* Marks;     // per row in order: A agrees, D disagrees, - unchecked
    const char* Summary;
};

// Builds the rows (numbered 1, 2, ... as the review list shows them) and
// checks the statement.
class BalanceStatement {
public:
    explicit BalanceStatement(const TCase& c, bool withBalanceColumn = true, bool sideKnown = true)
    {
        for (const TLine& line : c.Lines) {
            TBalanceLine entry;
            entry.Balance = line.Balance;
            if (line.Amount) {
                auto& row = FRows.emplace_back(std::make_unique<TParsedTransaction>());
                row->SetAmount(*line.Amount);
                entry.Transaction = row.get();
                FStatement.Transactions << row.get();
            }
            if (withBalanceColumn)
                FStatement.Lines << entry;
        }
        FStatement.Opening = c.Opening;
        FStatement.Closing = c.Closing;
        FStatement.BalanceOwed = c.Owed;
        FStatement.SideKnown = sideKnown;
        Result = CheckBalances(FStatement);
    }

    // The summary with the rows numbered as built.
    QString Summary() const
    {
        return Result.Summary([this](const TParsedTransaction* t) {
            for (std::size_t i = 0; i < FRows.size(); ++i)
                if (FRows[i].get() == t)
                    return int(i) + 1;
            return 0;
        });
    }

    QString Marks() const
    {
        QString marks;
        for (const auto& row : FRows) {
            const TBalanceMark mark = Result.Mark(row.get());
            marks += mark == TBalanceMark::Agrees ? u'A' : mark == TBalanceMark::Disagrees ? u'D' : u'-';
        }
        return marks;
    }

    TBalanceCheckResult Result;

private:
    std::vector<std::unique_ptr<TParsedTransaction>> FRows;
    TStatementBalances FStatement;
};

const std::optional<double> none;

TEST(BalanceCheck, RunningBalanceAndTotals)
{
    const TCase cases[] = {
        {"every row agrees from an opening balance line",
         {BalanceOnly(1000), Row(-4.50, 995.50), Row(1500, 2495.50), Row(-60, 2435.50)}, none, none, false,
         "AAA", "balance check: 3 rows agree"},
        {"a wrong row disagrees alone: the next row starts from the balance printed",
         {BalanceOnly(1000), Row(-4.50, 995.50), Row(-45, 941.50), Row(-60, 881.50), Row(10, 891.50)}, none,
         none, false, "ADAA", "balance check: 1 row disagrees: row 2"},
        {"a misprinted balance disagrees alone: the next row may start from what the rows came to",
         {BalanceOnly(73978), Row(0.53, 3978.53), Row(-80000, -6021.47), Row(-10, -6031.47)}, none, none, false,
         "DAA", "balance check: 1 row disagrees: row 1"},
        {"without a balance before it the first row is not checked",
         {Row(-4.50, 995.50), Row(1500, 2495.50), Row(-60, 2435.60)}, none, none, false, "-AD",
         "balance check: 1 row disagrees: row 3"},
        {"a printed opening balance starts the first row",
         {Row(-4.50, 995.50), Row(1500, 2495.50)}, 1000.0, none, false, "AA", "balance check: 2 rows agree"},
        {"a balance printed once per day checks the day's rows together",
         {BalanceOnly(100), Row(-10), Row(-20), Row(5, 75), Row(-1), Row(-2, 70)}, none, none, false, "AAADD",
         "balance check: 2 rows disagree: rows 4, 5"},
        {"rows after the last balance stay unchecked",
         {BalanceOnly(100), Row(-10, 90), Row(-20)}, none, none, false, "A-", "balance check: 1 row agrees"},
        {"the newest row first is read upwards",
         {Row(-60, 2435.50), Row(1500, 2495.50), Row(-4.50, 995.50), BalanceOnly(1000)}, none, none, false,
         "AAA", "balance check: 3 rows agree"},
        {"cents add up exactly",
         {BalanceOnly(0), Row(0.10, 0.10), Row(0.20, 0.30), Row(0.70, 1.00)}, none, none, false, "AAA",
         "balance check: 3 rows agree"},
        {"a balance line that resets between accounts checks no row",
         {BalanceOnly(100), Row(-10, 90), BalanceOnly(5000), Row(20, 5020)}, none, none, false, "AA",
         "balance check: 2 rows agree"},
        {"opening and closing balances that agree speak for every row",
         {Row(-4.50), Row(1500), Row(-60)}, 1000.0, 2435.50, false, "AAA", "balance check: 3 rows agree"},
        {"opening and closing balances that disagree name no row",
         {Row(-4.50), Row(1500), Row(-60)}, 1000.0, 2445.50, false, "---",
         "balance check: the transactions do not add up from the opening balance 1000.00 to the closing "
         "balance 2445.50 (they come to 2435.50)"},
        {"a card's balance is what is owed: charges raise it",
         {Row(-25), Row(-75), Row(500)}, 500.0, 100.0, true, "AAA", "balance check: 3 rows agree"},
        {"a running balance that agrees and totals that do not both speak",
         {Row(-4.50, 995.50), Row(1500, 2495.50)}, 1000.0, 2500.0, false, "AA",
         "balance check: 2 rows agree; the transactions do not add up from the opening balance 1000.00 to the "
         "closing balance 2500.00 (they come to 2495.50)"},
        {"an opening balance alone checks nothing", {Row(-4.50), Row(1500)}, 1000.0, none, false, "--", ""},
        {"a single row with a balance and nothing before it checks nothing", {Row(-4.50, 995.50)}, none, none,
         false, "-", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool balanceColumn = std::any_of(c.Lines.begin(), c.Lines.end(), [](const TLine& l) { return l.Balance; });
        BalanceStatement statement(c, balanceColumn);
        EXPECT_EQ(statement.Marks(), QString::fromLatin1(c.Marks));
        EXPECT_EQ(statement.Summary(), QString::fromLatin1(c.Summary));
        EXPECT_EQ(statement.Result.Checked(), *c.Summary != '\0');
    }
}

TEST(BalanceCheck, AStatementWithoutBalancesSaysNothing)
{
    const TCase plain{"no balances", {Row(-4.50), Row(1500)}, none, none, false, "--", ""};
    BalanceStatement statement(plain, false);
    EXPECT_FALSE(statement.Result.Checked());
    EXPECT_TRUE(statement.Summary().isEmpty());
    EXPECT_EQ(statement.Result.RowsAgreeing, 0);
}

// A statement not known to be a card's or a bank account's: its totals agree
// when they add up as either, and disagree as a bank account's otherwise.
TEST(BalanceCheck, TotalsOfAStatementOfUnknownKindAgreeEitherWay)
{
    const TCase cases[] = {
        {"added up as a card's", {Row(-25), Row(-75), Row(500)}, 500.0, 100.0, false, "AAA",
         "balance check: 3 rows agree"},
        {"added up as a bank account's", {Row(-25), Row(-75), Row(500)}, 500.0, 900.0, true, "AAA",
         "balance check: 3 rows agree"},
        {"added up as neither", {Row(-25), Row(-75), Row(500)}, 500.0, 400.0, false, "---",
         "balance check: the transactions do not add up from the opening balance 500.00 to the closing balance "
         "400.00 (they come to 900.00)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        BalanceStatement statement(c, false, false);
        EXPECT_EQ(statement.Marks(), QString::fromLatin1(c.Marks));
        EXPECT_EQ(statement.Summary(), QString::fromLatin1(c.Summary));
    }
}

TEST(BalanceCheck, ALongListOfRowsIsCut)
{
    TCase wrong{"every row wrong", {BalanceOnly(0)}, none, none, false, "", ""};
    for (int i = 0; i < 25; ++i)
        wrong.Lines.push_back(Row(1, 10 * (i + 1)));
    BalanceStatement statement(wrong);
    EXPECT_EQ(statement.Result.RowsDisagreeing.size(), 25);
    EXPECT_EQ(statement.Summary(),
              "balance check: 25 rows disagree: rows 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, "
              "19, 20 and 5 more");
}

}  // namespace
