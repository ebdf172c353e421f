#pragma once

#include <QString>

// Why a line that held a date and an amount gave no transaction.
enum class TDropReason {
    BalanceLine,          // it names a balance: opening, closing, brought forward
    TotalRow,             // a total of the rows above it
    SummaryLine,          // another line of figures that is no transaction (NIL, fees summary)
    NoAmountColumn,       // its amount stands in no column the table reads amounts from
    NoDate,               // its date cell reads as no date
    NoDescription,        // no text of its own under a date carried down
    NoTransactionSection, // its section lists no transactions (daily balances)
    RepeatedChecks,       // a check list the account activity already holds
    OutsideTables,        // it stands outside any table
};

// The reason as the trace and the window state it: "balance line", ...
QString DropReasonText(TDropReason reason);

// A line that looked like a transaction but gave none.
struct TDroppedLine {
    int Page = 0;   // 1-based
    QString Text;   // its texts joined by blanks
    TDropReason Reason = TDropReason::OutsideTables;
};
