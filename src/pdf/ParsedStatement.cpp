#include "ParsedStatement.h"

TParsedStatement::TParsedStatement()
    : FAccount(std::make_unique<TParsedAccount>(QString(), TParsedAccount::Unregistered))
{
}

TParsedStatement::~TParsedStatement() = default;
TParsedStatement::TParsedStatement(TParsedStatement&&) noexcept = default;
TParsedStatement& TParsedStatement::operator=(TParsedStatement&&) noexcept = default;

const QList<TParsedTransaction*>& TParsedStatement::Transactions() const
{
    static const QList<TParsedTransaction*> none;   // of a statement moved away
    return FAccount ? FAccount->Transactions() : none;
}

void TParsedStatement::Adopt(const QList<TParsedTransaction*>& transactions)
{
    if (!FAccount)
        FAccount = std::make_unique<TParsedAccount>(QString(), TParsedAccount::Unregistered);
    for (TParsedTransaction* T : transactions)
        FAccount->AddTransaction(T);
}

QList<TParsedTransaction*> TParsedStatement::ReleaseTransactions()
{
    const QList<TParsedTransaction*> released = Transactions();
    // Last first: each leaves the account's list at its end.
    for (auto it = released.crbegin(); it != released.crend(); ++it)
        FAccount->RemoveTransaction(*it);
    return released;
}
