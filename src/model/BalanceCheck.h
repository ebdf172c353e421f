#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TParsedTransaction;

// Whether the balances a statement prints bear out its transactions. Two
// checks, made after every parse on the transactions as read:
//
// - Running balance: in a table with a balance column, every row's balance is
//   the balance before it plus the row's amount. A row without a balance of
//   its own (a bank that prints the balance once per day) is checked with the
//   next row that has one. A line that carries only a balance (an opening
//   balance, a balance brought forward) sets the balance the next row starts
//   from. After a row that disagrees, the next rows start from the balance
//   printed or from the one the rows came to, whichever they agree with (a
//   misprinted balance does not make the rows after it disagree). Statements
//   that list the newest row first are read upwards.
// - Opening and closing balance: the transactions of the statement add up
//   from the one to the other.
//
// The check only reports: it never changes a transaction.

// How a transaction fared in the check of its statement.
enum class TBalanceMark {
    Unchecked,   // no balance to compare it with
    Agrees,
    Disagrees,
};

// One line of a table with a balance column, in the order printed.
struct TBalanceLine {
    // The transaction the line became; none for a line that only carries a
    // balance (an opening balance, a balance brought forward).
    const TParsedTransaction* Transaction = nullptr;
    std::optional<double> Balance;   // the balance printed on the line
};

// What a statement prints about its balances, as the parse found it.
struct TStatementBalances {
    QList<TBalanceLine> Lines;   // lines of the tables with a balance column
    std::optional<double> Opening;
    std::optional<double> Closing;
    // A card statement's balances are what the holder owes: the closing
    // balance is the opening balance less the transactions (a charge is a
    // negative amount and raises what is owed).
    bool BalanceOwed = false;
    // Whether the statement says which of the two its balances are (a card
    // statement or a bank account). When it does not, the opening and closing
    // balances agree when the transactions add up from one to the other
    // either way.
    bool SideKnown = true;
    // Every transaction of the statement, for the sum from opening to closing.
    QList<const TParsedTransaction*> Transactions;

    bool IsEmpty() const { return Lines.isEmpty() && !Opening && !Closing; }
};

// The outcome for one statement. A plain value: the session keeps one per
// statement it parsed, and the review list shows each row's mark.
struct TBalanceCheckResult {
    enum class TTotals { NotChecked, Agree, Disagree };

    // The mark of every transaction the check could compare; the others are
    // Unchecked.
    QHash<const TParsedTransaction*, TBalanceMark> Marks;
    int RowsAgreeing = 0;
    QList<const TParsedTransaction*> RowsDisagreeing;   // in statement order

    TTotals Totals = TTotals::NotChecked;
    double Opening = 0;
    double Closing = 0;
    double ClosingFromTransactions = 0;   // what the transactions come to from Opening

    // Whether the statement printed anything to check against.
    bool Checked() const { return !Marks.isEmpty() || Totals != TTotals::NotChecked; }
    TBalanceMark Mark(const TParsedTransaction* transaction) const
    {
        return Marks.value(transaction, TBalanceMark::Unchecked);
    }
    // The 1-based number under which a list shows a transaction.
    using TRowNumber = std::function<int(const TParsedTransaction*)>;
    // One line for the user: "balance check: 98 rows agree", "balance check:
    // 3 rows disagree: rows 12, 40, 41", with what the opening and closing
    // balances say when they disagree. Rows are named by the numbers
    // `rowNumber` gives them (those of the review list). Empty when nothing
    // was checked.
    QString Summary(const TRowNumber& rowNumber) const;
};

TBalanceCheckResult CheckBalances(const TStatementBalances& statement);
