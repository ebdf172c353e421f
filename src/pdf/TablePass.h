#pragma once

#include "BalanceCheck.h"
#include "DroppedLine.h"
#include "ParsedTransaction.h"

#include <QHash>
#include <QList>
#include <QStringList>

class TCompleteTable;

// The last date a table pass read, and the text it was read from.
struct TLastDate {
    double Value = 0;
    QString Text;
};

// Positions of a table's columns in its header (-1: no such column). A header
// may hold up to three side-by-side column groups (check listings printed in
// three groups); the second and third groups have their own positions.
struct TTableColumns {
    int Date = -1;
    int PostDate = -1;
    int Credit = -1;
    int Debit = -1;
    int Amount = -1;
    int Check = -1;
    int Description = -1;
    int Type = -1;
    int Direction = -1;   // a narrow column of direction markers ("S/H", "Af Bij")
    int Balance = -1;
    int Reference = -1;
    int Currency = -1;   // claimed so that its title serves no other role; not read

    struct TGroup {
        int Date = -1;
        int Check = -1;
        int Description = -1;
        int Type = -1;
        int Amount = -1;
        int Balance = -1;   // claimed only
    };
    TGroup Second;
    TGroup Third;
};

// Turns the collected tables of a statement into transactions: maps the header
// titles to column roles, decides how the signs of amounts are read, and makes
// one transaction per table line, dropping balance, total and empty lines. The
// bank code and statement kind of the statement being parsed (TBankRules) steer
// the signs. One reader serves one table pass: it carries the last date read
// from one table to the next (lines without a date of their own take it).
class TTableReader {
public:
    // Column roles from the header titles, in three passes (exact, starts-with,
    // contains); a title serves at most one role.
    static TTableColumns MapColumns(const TCompleteTable& table);

    // Where rows printed without a year belong: the year the page pass gave
    // them from the statement's own date, and the latest date a row can have.
    // Such a row is put in the twelve months that end on that latest date (a
    // December row on a statement closed in January belongs to the year
    // before), unless its table has a period across a year end of its own.
    struct TYearWindow {
        int Year = 0;   // 0: rows keep the year they were read with
        double Latest = 0;
    };
    void SetYearWindow(TYearWindow window) { FYearWindow = window; }

    // Appends the transactions of one table to `transactions` (which then owns
    // them); they belong to no account yet.
    void ReadTable(TCompleteTable& table, QList<TParsedTransaction*>& transactions);

    // The lines of the tables with a balance column read so far, in order:
    // their transactions with the balance printed beside them, and the lines
    // that only carry a balance (an opening balance, a balance brought
    // forward).
    const QList<TBalanceLine>& BalanceLines() const { return FBalanceLines; }
    // The lines read so far that held a date and an amount but gave no
    // transaction, with why.
    const QList<TDroppedLine>& Dropped() const { return FDropped; }

private:
    // MapColumns of the tables read so far, by their titles: a statement
    // repeats one heading on every page.
    const TTableColumns& Columns(const TCompleteTable& table);

    TLastDate FLastDate;
    TYearWindow FYearWindow;
    QHash<QString, TTableColumns> FColumns;
    QList<TBalanceLine> FBalanceLines;
    QList<TDroppedLine> FDropped;
};
