#pragma once

#include "BalanceCheck.h"
#include "DroppedLine.h"
#include "ParsedTransaction.h"
#include "StatementDate.h"
#include "StatementPages.h"

#include <QList>
#include <QString>

#include <memory>

// What a statement parse is told: how the statement writes its dates and which
// year dates printed without one belong to. A plain value: the parse reads
// nothing else from its caller.
struct TParseSettings {
    // The date order tried first: "M/D/Y", "D/M/Y" or "Y/M/D" (the first
    // letter counts, in either case).
    QString DateOrder = QStringLiteral("M/D/Y");
    // The user's year: no year after it is taken from the page.
    int UserYear = 0;
    // The year of dates printed without one until the statement names its own.
    int WorkingYear = 0;
    // Whether rows printed without a year take the year of the statement's
    // own closing or period date (for a user who chose no year).
    bool YearFromStatement = false;
    // Whether a dot may separate the parts of a date. A second reading of a
    // statement starts from what the first one learned: once a date written
    // with "/" or an amount written with "." showed that the statement writes
    // no dotted dates, "12.05" is no date.
    bool DotsMaySeparateDates = true;
    // Whether the recognisers take their shortcuts (tests compare both ways).
    bool Shortcuts = true;
};

// One statement as a parse read it: its transactions in the statement's own
// account, the bank and kind recognised, its own date, what it prints about
// its balances, how its dates were read, and the text blocks of its pages, so
// that a second reading (another date order) needs no file.
//
// The statement owns its account, and the account its transactions: they go
// together with the statement.
class TParsedStatement {
public:
    TParsedStatement();
    ~TParsedStatement();
    TParsedStatement(TParsedStatement&&) noexcept;
    TParsedStatement& operator=(TParsedStatement&&) noexcept;
    TParsedStatement(const TParsedStatement&) = delete;
    TParsedStatement& operator=(const TParsedStatement&) = delete;

    // The transactions in the order read; the account owns them.
    const QList<TParsedTransaction*>& Transactions() const;
    const TParsedAccount* Account() const { return FAccount.get(); }
    // Makes the transactions the statement's own (they must belong to no account).
    void Adopt(const QList<TParsedTransaction*>& transactions);
    // Hands the transactions over to the caller, who then owns them; they
    // belong to no account. The statement's balances still name them.
    QList<TParsedTransaction*> ReleaseTransactions();

    QString FileName;
    int BankCode = 0;   // TBankCode
    int Kind = 0;       // TStatementKind
    // The statement's own date, as printed above the first heading of page 1.
    TStatementDate Date;
    // The date order the rows were read in: the one asked for, or the one the
    // statement's unambiguous dates confirmed (the statement was then read a
    // second time).
    QString DateOrder;
    bool ReadTwice = false;
    // Whether a dot still separated date parts when the run ended.
    bool DotsSeparateDates = true;
    // The year given to dates printed without one when the run ended.
    int Year = 0;
    TStatementBalances Balances;
    // The lines that held a date and an amount but gave no transaction, with
    // why, in page order.
    QList<TDroppedLine> Dropped;
    // The text blocks of the statement's pages, shared by every reading.
    std::shared_ptr<const TStatementPages> Pages;

private:
    std::unique_ptr<TParsedAccount> FAccount;
};
