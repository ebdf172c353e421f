// Line assembly: the elements of one transaction row, starting at its first
// element and stopping at the element that opens the next row or leaves the
// table. Run-together texts are split, signs and month names glued to their
// neighbours, and the finished line is aligned with the header's columns.
#include "CompleteTable.h"

#include "PDFStatementParser.h"

#include "BankRules.h"
#include "DateHelper.h"
#include "MatchHelper.h"
#include "StatementColumnMatches.h"
#include "TextTools.h"
#include "Trace.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

bool Exact(const QString& s, const QString& words) { return TMatchHelper::Match(s, words, true); }
bool StartsWith(const QString& s, const QString& words) { return TMatchHelper::Match(s, words, false, true); }
bool Contains(const QString& s, const QString& words) { return TMatchHelper::Match(s, words); }

const QString& SectionAndSkipLineWords()
{
    static const QString words = SectionWords + u',' + NonTransactionLineWords;
    return words;
}

// Whether a text reads as a whole number above 0 (blanks and a sign allowed).
bool ReadsAsPositiveInteger(const QString& s)
{
    int v = 0;
    return TextTools::ReadInt32(s, v) && v > 0;
}

// The width of a split-off head: its share of the element's characters.
int HeadWidth(int width, qsizetype headLength, qsizetype wholeLength)
{
    if (headLength <= 0 || wholeLength <= 0)
        return 1;
    return static_cast<int>(static_cast<qint64>(width) * headLength / wholeLength);
}

bool IsTrailingSign(const QString& s) { return s == u"-" || s.trimmed().toUpper() == u"CR"; }

bool OverlapsHorizontally(const TTextElement& a, const TTextElement& b)
{
    return a.Right() >= b.Left && b.Right() >= a.Left;
}

// How far right of its amount a direction letter may stand, in line heights.
constexpr int DirectionLetterReach = 2;

// Whether `marker` stands on `amount`'s row just right of it.
bool FollowsOnItsRow(const TTextElement& amount, const TTextElement& marker)
{
    const bool sameRow = marker.Top == amount.Top || (marker.Left > amount.Left && amount.Right() > marker.Left);
    return sameRow && marker.Left > amount.Left
           && marker.Left - amount.Right() <= DirectionLetterReach * amount.Height;
}

}  // namespace

// Working state of one FindLine call.
struct TCompleteTable::TLineScan {
    TLineScan(TLine& line, TTextElement* first)
        : L(line)
        , F(first)
    {
    }

    TLine& L;
    TTextElement* F;
    const TBankProfile* bank = nullptr;
    int workingYear = 0;
    int descriptionStart = 0;
    // The header names an amount column and, at or right of it, a description column.
    bool amountFirst = false;
    bool seenDate = false;
    bool secondDate = false;
    bool seenAmount = false;
    bool amountAfterDate = false;
    // The scan has met the date or amount of a following transaction.
    bool overrun = false;

    // Facts about the header, which does not change while the scan runs.
    bool lastTitleIsBalance = false;
    bool lastTitleEndsHeader = false;
    mutable std::optional<int> headerMap;
};

bool TCompleteTable::FirstInLine(const TPage& page, const TTextElement* first, int ifirst) const
{
    const qsizetype i = ifirst;
    if (!first || i < 0 || i >= page.Texts.size())
        return false;

    // Only the start of a row counts: the element before it (passing over a
    // number just before it) must lie above it or entirely to its right.
    if (i > 0) {
        const TTextElement* P = page.Texts.at(i - 1);
        if (P->ElementType() == tenumber && i > 1)
            P = page.Texts.at(i - 2);
        if (!(P->Top + P->Height / 2 < first->Top || first->Right() < P->Left))
            return false;
    }

    TLine row;
    row.AddText(const_cast<TTextElement*>(first));
    for (qsizetype j = i + 1; j < page.Texts.size(); ++j) {
        TTextElement* t = page.Texts.at(j);
        if (t->Top + t->Height / 2 > row.Bottom)
            break;
        row.AddText(t);
    }
    SortTextElements(row.Texts, TextElementLeftComparer);
    const qsizetype n = row.Texts.size();
    return (n > 2 || (n == 2 && first->isDate())) && row.Texts.first() == first;
}

void TCompleteTable::RemoveFromPage(TPage& page, qsizetype index)
{
    // A line or the header may still refer to it: the pool keeps it alive.
    FPool.Add(page.TakeText(static_cast<int>(index)));
}

bool TCompleteTable::JoinMonthWithNext(TPage& page, qsizetype index)
{
    if (index < 0 || index + 1 >= page.Texts.size())
        return false;
    TTextElement* E = page.Texts.at(index);
    const TTextElement* next = page.Texts.at(index + 1);
    if (!E->isText() || !ReadsAsPositiveInteger(next->Value()) || E->Top != next->Top
        || !Exact(E->Value(), MonthAbbreviations))
        return false;
    SetText(*E, E->Value() + u' ' + next->Value());
    RemoveFromPage(page, index + 1);
    return true;
}

TTextElement* TCompleteTable::SplitHead(TPage& page, qsizetype e, const QString& head, const QString& rest)
{
    TTextElement* E = page.Texts.at(e);
    const int s = HeadWidth(E->Width, head.size(), E->Value().size());
    TTextElement* split
        = page.InsertText(static_cast<int>(e), std::make_unique<TTextElement>(head, E->Top, E->Left, E->Height, s));
    split->Page = E->Page;
    LearnDateSeparators(*split);
    // The piece stands for E in the rest of the scan: its date is read in the
    // year in force now, like every element the scan examines.
    split->SetYear(E->Year());
    SetText(*E, rest);
    E->Left += s;
    return split;
}

void TCompleteTable::StartLine(TPage& page, TTextElement* F, qsizetype k, TLine& L)
{
    const int workingYear = TDateHelper::WorkingYear();
    const qsizetype titles = Header.Texts.size();
    QString date, memo;

    // A check number first, the date run into the text after it.
    if (F->ElementType() == tenumber && Bank().CheckNumberBeforeDate) {
        L.AddText(F);
        if (k < page.Texts.size() - 2) {
            TTextElement* G = page.Texts.at(k + 1);
            if (G->isText() && G->ExtractDate(date, memo)) {
                TTextElement* split = FPool.Create(date, G->Top, G->Left, G->Height, 1);
                split->Page = G->Page;
                LearnDateSeparators(*split);
                split->SetYear(workingYear);
                L.AddText(split);
                const int s = memo.isEmpty()
                                  ? G->Width - 1
                                  : static_cast<int>(static_cast<qint64>(G->Width) * (date.size() + 1)
                                                     / G->Value().size());
                SetText(*G, memo);
                if (titles > 2 && Contains(Header.Texts.at(1)->Value(), DateCoreWords)) {
                    G->Left = Header.Texts.at(2)->Left;
                    G->Width = Header.Texts.at(2)->Width;
                } else {
                    G->Left += s;
                    G->Width -= s;
                }
                G->SetYear(workingYear);
            }
        }
        return;
    }

    // A date run into the description.
    if (F->isText() && F->ExtractDate(date, memo)) {
        const int s = HeadWidth(F->Width, date.size(), F->Value().size());
        TTextElement* split = FPool.Create(date, F->Top, F->Left, F->Height, s);
        split->Page = F->Page;
        LearnDateSeparators(*split);
        split->SetYear(workingYear);
        L.AddText(split);
        SetText(*F, memo);
        if (titles > 1 && StartsWith(Header.Texts.at(0)->Value(), DateCoreWords)) {
            F->Left = Header.Texts.at(1)->Left;
            F->Width = Header.Texts.at(1)->Width;
        } else {
            F->Left += s;
            F->Width = std::max(1, F->Width - s);
        }
        L.AddText(F);
        F->SetYear(workingYear);
        return;
    }

    if (titles > 1) {
        TTextElement* firstTitle = Header.Texts.at(0);
        // A row without a date of its own under a date column: it carries the last date seen.
        if (!F->isDate() && firstTitle->Right() < F->Left && StartsWith(firstTitle->Value(), DateStartWords)) {
            TTextElement* lastDate = FPool.Create(LastDate, F->Top, Header.Left, F->Height, firstTitle->Width);
            LearnDateSeparators(*lastDate);
            lastDate->SetYear(workingYear);
            L.AddText(lastDate);
            L.AddText(F);
            return;
        }
        // A date in the column the header calls description: the header gains
        // a date column and the description becomes the memo.
        if (F->isDate() && Exact(firstTitle->Value(), DescriptionCoreWords)) {
            Header.Texts.prepend(
                FPool.Create(QStringLiteral("DATE"), firstTitle->Top, firstTitle->Left, F->Height, F->Width));
            firstTitle->Left += F->Width + 1;
            SetText(*firstTitle, QStringLiteral("MEMO"));
        }
    }
    L.AddText(F);
}

bool TCompleteTable::AmountFollowsOnRow(const TPage& page, qsizetype e) const
{
    const TTextElement* E = page.Texts.at(e);
    for (qsizetype j = e + 1; j < page.Texts.size(); ++j) {
        const TTextElement* t = page.Texts.at(j);
        if (t->Top > E->Middle())
            break;
        if (t->isAmount() && (Header.Texts.isEmpty() || t->Left < Header.Right))
            return true;
    }
    return false;
}

bool TCompleteTable::ContinuationEnds(const TPage& page, qsizetype e, const TLineScan& scan) const
{
    const TTextElement* E = page.Texts.at(e);
    const TLine& L = scan.L;
    if ((E->isDate() || E->StartsWithDate()) && E->Left == L.Left)
        return true;   // the next row's date
    if (E->Value().startsWith(QStringLiteral("TOTAL")))
        return true;
    if (scan.bank->DescriptionEdgeStartsRow && std::abs(E->Left - scan.descriptionStart) <= 1)
        return true;
    if (scan.bank->TransactionCodeStartsRow && (Exact(E->Value(), TransactionCodeWords) || E->Value() == u")))"))
        return true;
    if (scan.bank->TextBelowAmountRowStartsRow && E->Top > L.Middle)
        return true;
    if (E->isText() && E->Left > L.Left && AmountFollowsOnRow(page, e))
        return true;   // a text with its own amount opens a row
    if (E->Left <= L.Texts.first()->Left)
        return true;
    if (Header.Texts.size() > 1 && E->Left < Header.Texts.first()->Right()) {
        if (!scan.headerMap)
            scan.headerMap = HeaderMap();
        if (*scan.headerMap & hmAmountMask)
            return true;
    }
    return false;
}

// One step of the scan for the element at e. Returns false when the line ends
// there; e is then where the next line starts.
bool TCompleteTable::UnderDirectionTitle(const TTextElement& e) const
{
    for (const TTextElement* title : Header.Texts)
        if (OverlapsHorizontally(e, *title) && Exact(title->Value(), DirectionColumnTitleWords))
            return true;
    return false;
}

bool TCompleteTable::ScanElement(TPage& page, qsizetype e, TLineScan& scan)
{
    TLine& L = scan.L;
    TTextElement* E = page.Texts.at(e);

    if (!Header.Texts.isEmpty()) {
        const TTextElement* last = L.Texts.last();
        const TTextElement* lastTitle = Header.Texts.last();
        // The row ended with its balance, and a new date follows.
        if (E->isDate() && E->Top > last->Top && last->ElementType() == tenumber && scan.lastTitleIsBalance
            && lastTitle->Left < last->Right())
            return false;
        const TTextElement* lineFirst = L.Texts.first();
        if (E->Left <= lineFirst->Left && E->Top > lineFirst->Top && StartsWith(E->Value(), SectionWords))
            return false;
    }

    if (E->isDate()) {
        if (scan.seenDate)
            scan.secondDate = true;
        else
            scan.seenDate = true;
    }
    if (E->isAmount()) {
        if (!scan.secondDate && !scan.seenAmount)
            scan.seenAmount = true;
        else if (scan.seenAmount && scan.seenDate)
            scan.amountAfterDate = true;
    }
    scan.overrun = scan.secondDate || scan.amountAfterDate;

    E->SetYear(scan.workingYear);
    auto next = [&]() -> TTextElement* { return e + 1 < page.Texts.size() ? page.Texts.at(e + 1) : nullptr; };
    TTextElement* N = next();

    // Far right of the header: not part of the table; the scan goes on.
    if (!Header.Texts.isEmpty() && !scan.amountFirst && scan.lastTitleEndsHeader) {
        const int beyond = Header.Right + Header.Texts.last()->Width;
        const bool tight = scan.bank->TableEndsAtHeadingRight;
        if (E->Left > beyond || (tight && E->Left > Header.Right))
            return true;
    }

    if (E->isText() && L.Texts.size() == 1 && scan.F->isDate())
        scan.descriptionStart = E->Left;

    // '4.50' followed by '-' or 'CR' on its row.
    if (E->ElementType() == tenumber && N && IsTrailingSign(N->Value())
        && (N->Top == E->Top || (N->Left > E->Left && E->Right() > N->Left))) {
        SetText(*E, u'-' + E->Value());
        RemoveFromPage(page, e + 1);
        N = next();
    }
    // A lone '-' before its amount.
    if (E->Value() == u"-" && N && N->isAmount() && N->Top == E->Top) {
        SetText(*E, u'-' + N->Value());
        E->Width += N->Width;
        RemoveFromPage(page, e + 1);
        N = next();
    }

    // A date or amount run into a text: the head goes into the page in
    // front of the rest and takes its place; the rest is met next.
    QString head, rest;
    if (E->isText() && !L.DateText && E->ExtractDate(head, rest))
        E = SplitHead(page, e, head, rest);
    if (E->isText() && E->ExtractAmount(head, rest))
        E = SplitHead(page, e, head, rest);

    // '85,00' followed on its row by a direction letter ('S', 'H', 'D', 'C',
    // 'Af', 'Bij'): the letter gives the amount its direction and leaves the
    // page. A letter under a direction column of the header stays for it.
    N = next();
    if (E->isAmount() && N && IsDirectionLetter(N->Value()) && FollowsOnItsRow(*E, *N)
        && !UnderDirectionTitle(*N)) {
        E->Direction = MarkerDirection(N->Value());
        RemoveFromPage(page, e + 1);
    }

    JoinMonthWithNext(page, e);

    if (E->Top > L.Bottom) {
        if (E->isDate() && Header.Texts.size() > 1 && E->Left < Header.Texts.first()->Right())
            return false;
        if (L.AmountText && OverlapsHorizontally(*E, *L.AmountText))
            return false;
    }

    if (L.Bottom + L.LastLineHeight < E->Top)
        return false;
    if (scan.bank->RowEndsWithItsAmount && L.AmountText && !scan.amountFirst)
        return false;

    if (E->Top > L.Middle) {
        if (StartsWith(E->Value(), SectionAndSkipLineWords()))
            return false;
        // The heading of the next table ends the line above it.
        if (const TTextElement* N2 = next(); N2 && TPDFStatementParser::StartsHeadingRow(*E, *N2))
            return false;
        const TTextElement* lineFirst = L.Texts.first();
        if (!lineFirst->isText() && lineFirst->Right() > E->Left)
            return false;
    }

    if (L.AmountText && ((E->Top > L.Middle && !scan.overrun) || E->Top > L.AmountText->Top)
        && ContinuationEnds(page, e, scan))
        return false;

    // Elements entirely left of the header are passed over.
    if (!HeaderFound() || scan.amountFirst || E->FitsLineVertically(Header) || E->Left > Header.Right)
        L.AddText(E);
    return true;
}

std::unique_ptr<TLine> TCompleteTable::FindLine(TPage& page, TTextElement* first, int& ifirst)
{
    auto line = std::make_unique<TLine>();
    if (!first)
        return line;
    qsizetype k = ifirst;
    if (k < 0 || k >= page.Texts.size() || page.Texts.at(k) != first) {
        k = page.Texts.indexOf(first);
        if (k < 0) {   // not on this page: nothing to scan
            line->AddText(first);
            return line;
        }
    }

    TLineScan scan(*line, first);
    scan.bank = &Bank();
    scan.workingYear = TDateHelper::WorkingYear();
    const int leftAtStart = first->Left;

    StartLine(page, first, k, *line);

    first->SetYear(scan.workingYear);
    JoinMonthWithNext(page, k);
    scan.descriptionStart = first->isText() ? first->Left : leftAtStart;

    int lastAmountTitle = -1;
    for (qsizetype t = 0; t < Header.Texts.size() && !scan.amountFirst; ++t) {
        const QString& title = Header.Texts.at(t)->Value();
        if (Exact(title, AmountTitleWords))
            lastAmountTitle = static_cast<int>(t);
        if (lastAmountTitle >= 0 && Exact(title, DescriptionTitleWords))
            scan.amountFirst = true;
    }
    if (!Header.Texts.isEmpty()) {
        const QString& lastTitle = Header.Texts.last()->Value();
        scan.lastTitleIsBalance = Exact(lastTitle, BalanceTitleWords);
        scan.lastTitleEndsHeader = Contains(lastTitle, HeaderEndWords);
    }

    qsizetype e = k + 1;
    while (e < page.Texts.size() && ScanElement(page, e, scan))
        ++e;
    const bool ranOut = e >= page.Texts.size();
    const TTextElement* lastOnPage = page.Texts.last();
    const bool lastTaken = ranOut && line->Texts.contains(lastOnPage);

    Trace(QStringLiteral("line complete"));
    SortTextElements(line->Texts, TextElementLeftComparer);
    if (Header.Texts.size() > 1 && (HeaderMap() & hmDateMask) == 0)
        AddDateToHeader(*line);
    if (Header.Texts.size() > 1 && (HeaderMap() & hmAmountMask) == 0)
        AddAmountToHeader(*line);
    // Aligned cells stand in header order, which the table pass reads by
    // position: they keep it (a cell printed on a lower row, such as an amount
    // on the last row of a wrapped description, would otherwise move in front
    // of the empty cells that stand at the line's top).
    const bool aligned = Header.Texts.size() > 2;
    if (aligned)
        AdjustLineToHeader(*line);

    // The page ran out: its last element is where the caller goes on, and
    // being in the line it is passed over there. If the cell alignment
    // absorbed it, it is in no line any more and, met again, would open a
    // line of its own with an empty text: the caller then gets the element
    // count, past the end of the page.
    qsizetype stop = ranOut ? page.Texts.size() - 1 : e;
    if (lastTaken && !line->Texts.contains(lastOnPage))
        stop = page.Texts.size();
    ifirst = static_cast<int>(stop);
    if (!aligned)
        SortTextElements(line->Texts, TextElementLineComparer);
    return line;
}
