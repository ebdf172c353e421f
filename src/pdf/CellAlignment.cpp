// Cell alignment: one cell per header column, in header order.
#include "CompleteTable.h"

#include "Trace.h"

#include <algorithm>

namespace {

bool OverlapsHorizontally(const TTextElement& a, const TTextElement& b)
{
    return a.Right() >= b.Left && b.Right() >= a.Left;
}

// The titles around the column being filled and what they are.
struct TColumn {
    const TTextElement* H = nullptr;   // the title
    const TTextElement* N = nullptr;   // the title after it; none for the last
    bool amount = false;               // H is an amount column
    bool nextAmount = false;           // N is an amount column
    bool date = false;                 // H is a date column
};

// Whether E falls under the column H when a next column N exists.
bool BelongsBeforeNext(const TColumn& c, const TTextElement& E, int count)
{
    const TTextElement& H = *c.H;
    const TTextElement& N = *c.N;
    // A date column takes dates (and empty cells) only.
    if (c.date && !E.Value().isEmpty() && !E.isDate())
        return false;

    const bool overlaps = OverlapsHorizontally(E, H);
    const bool inGap = H.Right() < E.Left && E.Right() < N.Left;
    const bool amount = E.isAmount();

    // Under H, centred before N.
    if (overlaps && E.HMiddle() < N.Left)
        return true;
    // Between H and N.
    if (inGap && N.Right() > E.Left && !c.amount)
        return true;
    // A date under a date column.
    if (overlaps && c.date && E.isDate())
        return true;
    // Right of a text column, centred before N, unless an amount that N would take.
    if (H.Right() < E.Left && E.HMiddle() < N.Left && !c.amount && !c.date && !(amount && c.nextAmount))
        return true;
    // Sticking out to the left of a text column.
    if (E.Left < H.Left && !c.amount)
        return true;
    // The first amount centred under an amount column.
    if (c.amount && amount && H.Left < E.HMiddle() && E.HMiddle() < H.Right() && count == 0)
        return true;
    // An amount between two amount columns.
    if (c.amount && c.nextAmount && amount && inGap)
        return true;
    // Aligned with the title.
    return E.Left == H.Left;
}

}  // namespace

TCompleteTable::TColumnKind TCompleteTable::ColumnKind(const QString& title)
{
    for (const TKindMemo& m : FKindMemo)
        if (!title.isEmpty() && m.text.constData() == title.constData() && m.text.size() == title.size())
            return m.kind;
    auto it = FColumnKinds.constFind(title);
    if (it == FColumnKinds.constEnd())
        it = FColumnKinds.insert(title, TColumnKind{IsDateColumn(title), IsAmountColumn(title)});
    FKindMemo[FNextKindMemo] = {title, *it};
    FNextKindMemo = (FNextKindMemo + 1) % FKindMemo.size();
    return *it;
}

TTextElement* TCompleteTable::MakeEmptyCell(const TLine& line, const TTextElement& title, int height)
{
    return FPool.Create(QString(), line.Top, title.Left, height, 1);
}

void TCompleteTable::AdjustLineToHeader(TLine& line)
{
    // A line already in the table changes its elements here: keep the index
    // of placed elements in step.
    CatchUpIndex();
    const bool indexed = FIndexedLineSet.contains(&line);
    if (indexed)
        IndexLine(line, -1);

    const qsizetype titles = Header.Texts.size();
    int tallest = 0;
    bool inserted = false;
    for (qsizetype i = 0; i < titles; ++i) {
        TColumn c;
        c.H = Header.Texts.at(i);
        c.N = i + 1 < titles ? Header.Texts.at(i + 1) : nullptr;
        const TColumnKind kind = ColumnKind(c.H->Value());
        c.amount = kind.amount;
        c.date = kind.date;
        c.nextAmount = c.N && ColumnKind(c.N->Value()).amount;

        int count = 0;
        qsizetype j = i;
        while (j < line.Texts.size()) {
            TTextElement* E = line.Texts.at(j);
            tallest = std::max(tallest, E->Height);
            if (c.N && E->Left >= c.N->Left)
                break;   // E belongs to a later column
            if (c.amount && !E->isAmount()) {
                ++j;
                continue;
            }
            if (c.N && !BelongsBeforeNext(c, *E, count)) {
                ++j;
                continue;
            }

            ++count;
            if (TraceEnabled())
                Trace(QStringLiteral("for ") + c.H->Value() + QStringLiteral(" found ") + E->Value());
            if (count > 1) {
                // The element before E in the line takes it over.
                TTextElement* P = line.Texts.at(j - 1);
                if (P->Joined.isEmpty())
                    P->Joined << P->Box();
                P->Joined << E->Boxes();
                if (P->Value() != E->Value())
                    SetText(*P, P->Value() + u' ' + E->Value());
                if (E->Bottom() > P->Bottom()) {
                    P->Height = E->Bottom() - P->Top;
                    if (E->Bottom() > line.Bottom)
                        line.Bottom = E->Bottom();
                }
                if (TraceEnabled())
                    Trace(QStringLiteral("joined: ") + P->Value());
                // E stays on its page with an empty text.
                SetText(*E, QString());
                line.Texts.removeAt(j);
                --count;
            } else {
                ++j;
            }
            // An amount column takes one amount.
            if (count > 0 && c.N && c.amount)
                break;
        }

        if (count == 0) {
            if (TraceEnabled())
                Trace(QStringLiteral("inserting empty for ") + c.H->Value());
            line.Texts.insert(std::min(i, line.Texts.size()), MakeEmptyCell(line, *c.H, tallest));
            inserted = true;
        }
    }

    // Every title without a cell of its own so far gets one at the end.
    while (line.Texts.size() < titles)
        line.Texts.append(MakeEmptyCell(line, *Header.Texts.at(line.Texts.size()), tallest));

    if (inserted)
        SortTextElements(line.Texts, TextElementLeftComparer);

    if (indexed)
        IndexLine(line, +1);
}
