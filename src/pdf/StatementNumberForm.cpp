#include "StatementNumberForm.h"

#include "AmountHelper.h"
#include "TextTools.h"

#include <QRegularExpression>

namespace {

// Amounts grouped in thousands that a statement without decimals prints at
// the least (a balance and a salary, say): fewer tell nothing of its form.
constexpr int GroupedAmountsOfAWholeStatement = 2;

// An amount without decimals grouped in thousands ("254,300", "8 450 Ft"),
// unlike a reference number or a year.
bool IsGroupedWholeAmount(const QString& s)
{
    static const QRegularExpression grouped(QStringLiteral("\\d[.,' \u00A0\u202F\u2009]\\d{3}(?!\\d)"));
    double v = 0;
    return s.contains(grouped) && TryParseWholeAmount(s, v);
}

}  // namespace

namespace StatementNumberForm {

bool PrintsWholeAmounts(const TPageList& pages)
{
    int grouped = 0;
    for (const auto& page : pages) {
        for (const TTextElement* e : page->Texts) {
            if (e->isDate() || !TextTools::HasDigit(e->Value()))
                continue;
            if (HasMinorUnits(e->Value()))
                return false;
            if (IsGroupedWholeAmount(e->Value()))
                ++grouped;
        }
    }
    return grouped >= GroupedAmountsOfAWholeStatement;
}

void Apply(TPageList& pages)
{
    if (!PrintsWholeAmounts(pages))
        return;
    for (const auto& page : pages)
        for (TTextElement* e : page->Texts)
            e->SetWholeAmounts(true);
}

}  // namespace StatementNumberForm
