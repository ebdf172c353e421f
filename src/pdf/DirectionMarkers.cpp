#include "DirectionMarkers.h"

#include "MatchHelper.h"
#include "StatementColumnMatches.h"

namespace {

// The longest marker that stands beside an amount on its own ("DEBET", "HABEN").
constexpr int MaxDirectionLetterLength = 6;

bool HasDigit(const QString& s)
{
    for (QChar c : s)
        if (c.isDigit())
            return true;
    return false;
}

}  // namespace

TMoneyDirection MarkerDirection(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return mdNone;
    if (TMatchHelper::Match(t, DebitDirectionWords, true))
        return mdOut;
    if (TMatchHelper::Match(t, CreditDirectionWords, true))
        return mdIn;
    return mdNone;
}

bool IsDirectionLetter(const QString& s)
{
    const QString t = s.trimmed();
    return !t.isEmpty() && t.size() <= MaxDirectionLetterLength && !HasDigit(t) && MarkerDirection(t) != mdNone;
}
