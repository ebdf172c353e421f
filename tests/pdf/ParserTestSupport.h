#pragma once

// Support for the statement parser tests: a fixture that starts every test
// from the state a statement run starts with and frees the transactions and
// accounts a test made, and a one-line description of a transaction.

#include "DateSerial.h"
#include "ParsedStatement.h"
#include "ParsedTransaction.h"
#include "TableTestSupport.h"

#include <QList>
#include <QStringList>

#include <vector>

// "2017-01-05|-25.00|payee|memo|check": what the tests compare.
inline QString Describe(const TParsedTransaction& t)
{
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(DateSerial::ToDate(t.Date()).toString(Qt::ISODate))
        .arg(t.Amount(), 0, 'f', 2)
        .arg(t.Payee(), t.Memo(), t.CheckNum());
}

inline QStringList Describe(const QList<TParsedTransaction*>& list)
{
    QStringList out;
    for (const TParsedTransaction* t : list)
        out << Describe(*t);
    return out;
}

// The settings the statement tests parse with: month first, the user's year
// and the working year 2017 (the state of TRecognitionStateGuard).
inline TParseSettings PinnedSettings()
{
    TParseSettings settings;
    settings.DateOrder = QStringLiteral("M/D/Y");
    settings.UserYear = 2017;
    settings.WorkingYear = 2017;
    return settings;
}

class ParserFixture : public TableFixture {
protected:
    void TearDown() override
    {
        transactions.clear();
        statements.clear();
        AccountRegistry().DestroyAll();
        TableFixture::TearDown();
    }

    // Keeps a parsed statement and lists its transactions after those of
    // the statements kept before; its transactions.
    QList<TParsedTransaction*> Keep(TParsedStatement statement)
    {
        const QList<TParsedTransaction*> found = statement.Transactions();
        statements.push_back(std::move(statement));
        transactions += found;
        return found;
    }

    std::vector<TParsedStatement> statements;
    QList<TParsedTransaction*> transactions;   // of every statement kept, in order
};
