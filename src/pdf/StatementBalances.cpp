#include "StatementBalances.h"

#include "AmountHelper.h"
#include "MatchHelper.h"

#include <QStringList>

#include <cmath>

namespace {

// Labels of a balance before and after the statement's transactions, matched
// at the start of a text (case, blanks and colons do not count).
const QString OpeningBalanceWords = QStringLiteral(
    "\"OPENING BALANCE\",\"BEGINNING BALANCE\",\"STARTING BALANCE\",\"START BALANCE\",\"PREVIOUS BALANCE\","
    "\"PREVIOUS STATEMENT BALANCE\",\"BALANCE BROUGHT FORWARD\",\"BALANCE FORWARD\",\"BALANCE LAST STATEMENT\","
    "\"ANCIEN SOLDE\",\"SOLDE PRECEDENT\",\"SOLDE PRÉCÉDENT\",\"ALTER SALDO\",\"ANFANGSSALDO\",\"SALDO ANTERIOR\","
    "\"SALDO INICIAL\",\"BEGINSALDO\",\"OPENINGSALDO\"");
const QString ClosingBalanceWords = QStringLiteral(
    "\"CLOSING BALANCE\",\"ENDING BALANCE\",\"NEW BALANCE\",\"BALANCE CARRIED FORWARD\",\"NOUVEAU SOLDE\","
    "\"NEUER SALDO\",\"ENDSALDO\",\"SALDO FINAL\",\"EINDSALDO\",\"AFSLUITINGSALDO\"");

// The amount printed with the label at index i: the first amount right of it
// on its row, else an amount at the end of the label's own text ("Beginning
// Balance $1,000.00").
std::optional<double> AmountBeside(const TPage& page, int i, bool owed)
{
    const TTextElement* label = page.Texts.at(i);
    for (int k = i + 1; k < page.Texts.size() && page.Texts.at(k)->Top == label->Top; ++k) {
        const TTextElement* e = page.Texts.at(k);
        if (e->Left > label->Left && e->isAmount())
            return BalanceValue(e->Value(), owed);
    }
    const QString last = label->Value().section(u' ', -1, -1, QString::SectionSkipEmpty);
    if (IsAmount(last))
        return BalanceValue(last, owed);
    return std::nullopt;
}

// The amount beside the first label of the vocabulary on the page, or beside
// the last one.
std::optional<double> LabelledAmount(const TPage& page, const QString& labels, bool last, bool owed)
{
    std::optional<double> found;
    for (int i = 0; i < page.Texts.size(); ++i) {
        const TTextElement* e = page.Texts.at(i);
        if (!e->isText() || !TMatchHelper::Match(e->Value(), labels, false, true))
            continue;
        if (const std::optional<double> amount = AmountBeside(page, i, owed)) {
            found = amount;
            if (!last)
                break;
        }
    }
    return found;
}

}  // namespace

void FindOpeningAndClosing(const TPageList& pages, TStatementBalances& balances)
{
    if (pages.empty())
        return;
    const TPage& first = *pages.front();
    const bool owed = balances.BalanceOwed;
    balances.Opening = LabelledAmount(first, OpeningBalanceWords, false, owed);
    balances.Closing = LabelledAmount(first, ClosingBalanceWords, false, owed);
    if (!balances.Closing && pages.size() > 1)
        balances.Closing = LabelledAmount(*pages.back(), ClosingBalanceWords, true, owed);
}

double BalanceValue(const QString& text, bool owed)
{
    const double value = AmountValue(text);
    const QString t = text.trimmed().toUpper();
    const bool credit = t.endsWith(u"CR") || t.startsWith(u"CR ");
    const bool debit = t.endsWith(u"DR") || t.endsWith(u"OD") || t.startsWith(u"DR ");
    if (credit == debit)
        return value;
    return (credit != owed) ? std::fabs(value) : -std::fabs(value);
}
