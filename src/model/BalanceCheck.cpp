#include "BalanceCheck.h"

#include "ParsedTransaction.h"

#include <QStringList>

namespace {

// Amounts are compared in whole cents, so that sums of binary fractions
// cannot drift apart from the printed figures.
qint64 Cents(double amount) { return qRound64(amount * 100); }

QString Money(double amount) { return QString::number(amount, 'f', 2); }

// A list of rows is cut after this many numbers: the count says the rest.
constexpr int RowsNamedAtMost = 20;

struct TRunningCheck {
    QHash<const TParsedTransaction*, TBalanceMark> Marks;
    int Agreeing = 0;
};

// Follows the balance from line to line, the first line first or (upwards)
// the last line first. `start` is the balance before the first line visited.
TRunningCheck FollowBalance(const QList<TBalanceLine>& lines, bool upwards, std::optional<double> start)
{
    TRunningCheck check;
    std::optional<qint64> balance;
    if (start)
        balance = Cents(*start);
    // After a disagreement, the balance the rows came to: when the next rows
    // agree with it, the balance printed was wrong, not the rows.
    std::optional<qint64> cameTo;
    QList<const TParsedTransaction*> pending;   // rows since the last balance printed
    qint64 pendingSum = 0;
    const qsizetype count = lines.size();
    for (qsizetype k = 0; k < count; ++k) {
        const TBalanceLine& line = lines.at(upwards ? count - 1 - k : k);
        if (line.Transaction) {
            pending << line.Transaction;
            pendingSum += Cents(line.Transaction->Amount());
        }
        if (!line.Balance)
            continue;
        const qint64 printed = Cents(*line.Balance);
        std::optional<qint64> next;
        if (balance && !pending.isEmpty()) {
            const bool agrees = *balance + pendingSum == printed || (cameTo && *cameTo + pendingSum == printed);
            for (const TParsedTransaction* row : pending)
                check.Marks.insert(row, agrees ? TBalanceMark::Agrees : TBalanceMark::Disagrees);
            if (agrees)
                check.Agreeing += pending.size();
            else
                next = *balance + pendingSum;
        }
        // The next row starts from the balance printed, so that one wrong
        // row does not make every later row disagree.
        balance = printed;
        cameTo = next;
        pending.clear();
        pendingSum = 0;
    }
    return check;
}

QString RowNumbers(const QList<const TParsedTransaction*>& rows, const TBalanceCheckResult::TRowNumber& rowNumber)
{
    QStringList numbers;
    for (const TParsedTransaction* row : rows.mid(0, RowsNamedAtMost))
        numbers << QString::number(rowNumber(row));
    QString text = numbers.join(QStringLiteral(", "));
    if (rows.size() > RowsNamedAtMost)
        text += QStringLiteral(" and %1 more").arg(rows.size() - RowsNamedAtMost);
    return text;
}

}  // namespace

TBalanceCheckResult CheckBalances(const TStatementBalances& statement)
{
    TBalanceCheckResult result;

    const TRunningCheck downwards = FollowBalance(statement.Lines, false, statement.Opening);
    const TRunningCheck upwards = FollowBalance(statement.Lines, true, statement.Opening);
    // Read upwards only when that bears out more rows: a statement that lists
    // its newest row first.
    result.Marks = upwards.Agreeing > downwards.Agreeing ? upwards.Marks : downwards.Marks;

    if (statement.Opening && statement.Closing) {
        qint64 sum = 0;
        for (const TParsedTransaction* transaction : statement.Transactions)
            sum += Cents(transaction->Amount());
        const qint64 opening = Cents(*statement.Opening);
        const qint64 printedClosing = Cents(*statement.Closing);
        qint64 closing = opening + (statement.BalanceOwed ? -sum : sum);
        if (!statement.SideKnown && opening + (statement.BalanceOwed ? sum : -sum) == printedClosing)
            closing = printedClosing;
        result.Opening = *statement.Opening;
        result.Closing = *statement.Closing;
        result.ClosingFromTransactions = double(closing) / 100;
        result.Totals = closing == printedClosing ? TBalanceCheckResult::TTotals::Agree
                                                             : TBalanceCheckResult::TTotals::Disagree;
        // Without a balance column the totals speak for every row.
        if (result.Marks.isEmpty() && result.Totals == TBalanceCheckResult::TTotals::Agree)
            for (const TParsedTransaction* transaction : statement.Transactions)
                result.Marks.insert(transaction, TBalanceMark::Agrees);
    }

    for (const TParsedTransaction* transaction : statement.Transactions) {
        const TBalanceMark mark = result.Mark(transaction);
        if (mark == TBalanceMark::Agrees)
            ++result.RowsAgreeing;
        else if (mark == TBalanceMark::Disagrees)
            result.RowsDisagreeing << transaction;
    }
    return result;
}

QString TBalanceCheckResult::Summary(const TRowNumber& rowNumber) const
{
    if (!Checked())
        return QString();
    QStringList parts;
    const qsizetype disagreeing = RowsDisagreeing.size();
    if (disagreeing == 1)
        parts << QStringLiteral("1 row disagrees: row %1").arg(rowNumber(RowsDisagreeing.first()));
    else if (disagreeing > 1)
        parts << QStringLiteral("%1 rows disagree: rows %2")
                     .arg(disagreeing)
                     .arg(RowNumbers(RowsDisagreeing, rowNumber));
    else if (RowsAgreeing > 0)
        parts << (RowsAgreeing == 1 ? QStringLiteral("1 row agrees")
                                    : QStringLiteral("%1 rows agree").arg(RowsAgreeing));
    if (Totals == TTotals::Disagree)
        parts << QStringLiteral("the transactions do not add up from the opening balance %1 to the closing "
                                "balance %2 (they come to %3)")
                     .arg(Money(Opening), Money(Closing), Money(ClosingFromTransactions));
    else if (Totals == TTotals::Agree && parts.isEmpty())
        parts << QStringLiteral("the opening balance %1 and the closing balance %2 agree")
                     .arg(Money(Opening), Money(Closing));
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("balance check: ") + parts.join(QStringLiteral("; "));
}
