#include "PDFElements.h"

#include "AmountHelper.h"
#include "BankRules.h"
#include "DateHelper.h"
#include "MatchHelper.h"
#include "TextTools.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The one or two characters after position `at` read as a whole number of 0 or more.
bool DecimalPartAfter(const QString& s, qsizetype at)
{
    int v = 0;
    return at >= 0 && TextTools::ReadInt32(QStringView(s).mid(at + 1, 2), v) && v >= 0;
}

// One or two digits after the first "." or, failing that, after the first ",".
bool HasDecimalPart(const QString& s)
{
    const qsizetype dot = s.indexOf(u'.');
    if (dot >= 0 && DecimalPartAfter(s, dot))
        return true;
    const qsizetype comma = s.indexOf(u',');
    return comma >= 0 && DecimalPartAfter(s, comma);
}

bool IsPositiveWholeNumber(QString s)
{
    s.remove(u'^');
    s.remove(u'*');
    int v = 0;
    return TextTools::ReadInt32(TextTools::TrimBlanks(s), v) && v > 0;
}

// The classification of a text, what it learned on the way about the text
// being an amount (IsAmount: -1 when it did not ask), and whether the text
// rules out dates written with dots.
struct TClassification {
    TTextElementType Type;
    qint8 IsAmount = -1;
    bool RulesOutDottedDates = false;
};

TClassification Classify(const QString& s)
{
    // Dates and amounts hold digits: without any, both recognisers would
    // say no (and change nothing), so most words skip them. A text with a
    // digit never reads as NIL (the matcher keeps digits), and only a text
    // holding an N can, whatever punctuation it has.
    if (!TextTools::HasDigit(s)) {
        const bool nil =
            s.contains(u'N', Qt::CaseInsensitive) && TMatchHelper::Match(s, QStringLiteral("\"NIL\""), true);
        return {nil ? tenumber : tetext};
    }

    // Date recognition runs first for every text, and the statement learns
    // the date order from unambiguous dates. Only a text accepted as a date
    // may teach it: the amount 2,27 reads as the date 2/27 and would confirm
    // month first for a statement written day first.
    const TDateReading reading = TDateHelper::Read(s);
    if (reading.Ok && !s.contains(u'$')) {
        const qsizetype firstDot = s.indexOf(u'.');
        const bool twoDots = firstDot >= 0 && s.indexOf(u'.', firstDot + 1) >= 0;
        const qsizetype n = s.size();
        const bool compact = (n == 5 || n == 7 || n == 9) && !s.contains(u',') && firstDot < 0;
        if (twoDots || s.contains(u'/') || s.contains(u'-') || s.contains(u' ') || compact) {
            TDateHelper::Learn(reading);
            return {tedate, -1, s.contains(u'/')};
        }
    }
    if (IsAmount(s))
        return {tenumber, 1, s.contains(u'.')};
    return {tetext, 0};
}

// A date or an amount at the start of an element text ends at a blank among
// this many first characters: longer heads are no single date or amount.
constexpr qsizetype LeadingPartLength = 20;

// Splits a leading part accepted by `test` off `value` at a blank within its
// first LeadingPartLength characters; the longest such part wins.
bool SplitLeading(const QString& value, bool (*test)(const QString&), QString& head, QString& rest)
{
    const qsizetype n = std::min<qsizetype>(value.size(), LeadingPartLength);
    for (qsizetype i = n - 1; i >= 1; --i) {
        if (value.at(i) != u' ')
            continue;
        const QString left = value.left(i);
        if (test(left)) {
            head = left;
            rest = TextTools::TrimBlanks(value.mid(i + 1));
            return true;
        }
    }
    return false;
}

bool IsDateText(const QString& s) { return TDateHelper::IsDate(s, false); }
bool IsAmountText(const QString& s) { return IsAmount(s); }

// Words of a comma list: split at commas only, items kept as they are; a
// double-quoted item may hold commas and writes a quote as two quotes.
QStringList CommaListWords(const QString& s)
{
    QStringList words;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        QString word;
        if (s.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (s.at(i) == u'"') {
                    if (i + 1 < n && s.at(i + 1) == u'"') {
                        word += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                word += s.at(i++);
            }
        }
        while (i < n && s.at(i) != u',')
            word += s.at(i++);
        words << word;
        if (i < n) {
            ++i;   // the comma
            if (i == n)
                words << QString();
        }
    }
    return words;
}

}  // namespace

// --- TTextElement ---------------------------------------------------------

TTextElement::TTextElement(const QString& aValue) { SetValue(aValue); }

TTextElement::TTextElement(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth)
    : TTextElement(aValue)
{
    Top = aTop;
    Left = aLeft;
    Height = aHeight;
    Width = aWidth;
}

void TTextElement::SetValue(const QString& v)
{
    FValue = v;
    const TClassification c = Classify(FValue);
    FElementType = c.Type;
    // An amount needs a decimal part besides: settled now when the
    // classification already read the text as an amount or not.
    FIsAmount = c.IsAmount == 1 ? (HasDecimalPart(FValue) ? 1 : 0) : c.IsAmount;
    FAmountValueRead = false;
    FRulesOutDottedDates = c.RulesOutDottedDates;
    if (FWholeAmounts)
        ReadAsWholeAmount();
}

void TTextElement::SetWholeAmounts(bool whole)
{
    if (whole == FWholeAmounts)
        return;
    FWholeAmounts = whole;
    if (whole)
        ReadAsWholeAmount();
    else
        SetValue(FValue);
}

// A text that reads as an amount without decimals is one ("1.500.000" is no
// number otherwise), unless it is a date.
void TTextElement::ReadAsWholeAmount()
{
    double v = 0;
    const bool amount = FElementType != tedate && TryParseWholeAmount(FValue, v);
    FIsAmount = amount ? 1 : 0;
    FAmountValue = v;
    FAmountValueRead = amount;
    if (amount)
        FElementType = tenumber;
}

void LearnDateSeparators(const TTextElement& e)
{
    // For an amount only while dots still count: setting the flag to its own
    // value would only rebuild the separator list.
    if (e.RulesOutDottedDates() && (e.isDate() || DotCountsAsDateSeparator()))
        TDateHelper::ConsiderDotAsSeparator(false);
}

void SetText(TTextElement& e, const QString& text)
{
    e.SetValue(text);
    LearnDateSeparators(e);
}

bool TTextElement::isAmount() const
{
    if (FIsAmount < 0)
        FIsAmount = CheckIfAmount(FValue) ? 1 : 0;
    return FIsAmount == 1;
}

double TTextElement::AmountValue() const
{
    if (!FAmountValueRead) {
        FAmountValue = ::AmountValue(FValue);
        FAmountValueRead = true;
    }
    return FAmountValue;
}

double TTextElement::DateValue() const
{
    double d = 0;
    if (!TDateHelper::ConvertDate(FValue, d, FYear))
        return 0;
    return d;
}

bool TTextElement::CheckIfAmount(const QString& s) { return IsAmount(s) && HasDecimalPart(s); }

bool TTextElement::CheckIfDate(const QString& s) { return TDateHelper::IsDate(s, false); }

bool TTextElement::CheckIfNumber(const QString& s) { return IsPositiveWholeNumber(s); }

bool TTextElement::isWholeNumber() const
{
    if (FElementType == tenumber && !FValue.contains(u'.') && !FValue.contains(u',') && FValue.size() < 6)
        return true;
    return IsPositiveWholeNumber(FValue);
}

bool TTextElement::ExtractDate(QString& sdate, QString& smemo) const
{
    return SplitLeading(FValue, IsDateText, sdate, smemo);
}

bool TTextElement::ExtractAmount(QString& samount, QString& smemo) const
{
    return SplitLeading(FValue, IsAmountText, samount, smemo);
}

bool TTextElement::StartsWithDate() const
{
    QString date, memo;
    return ExtractDate(date, memo);
}

QString TTextElement::ElementTypeAsString() const
{
    switch (FElementType) {
    case tedate:
        return QStringLiteral("date");
    case tenumber:
        return QStringLiteral("number");
    default:
        return QStringLiteral("text");
    }
}

bool TTextElement::FitsElementVertically(const TTextElement& t) const
{
    return Right() >= t.Left && t.Right() >= Left;
}

bool TTextElement::FitsLineHorizontally(const TLine& L) const { return Bottom() >= L.Top && L.Bottom >= Top; }

bool TTextElement::FitsLineVertically(const TLine& Header) const
{
    return Right() >= Header.Left && Header.Right >= Left;
}

bool TTextElement::UnderLine(const TLine& L) const
{
    return Right() > L.Left && Left < L.Right && HMiddle() > L.Left;
}

// --- TLine ----------------------------------------------------------------

void TLine::AddText(TTextElement* T)
{
    if (!T)
        return;
    if (T->isDate() && !DateText)
        DateText = T;
    if (T->ElementType() == tenumber && !T->isWholeNumber() && !AmountText)
        AmountText = T;
    Texts.append(T);
    if (Texts.size() == 1) {
        Top = T->Top;
        Bottom = T->Bottom();
        Left = T->Left;
        Right = T->Right();
    } else {
        Top = std::min(Top, T->Top);
        Left = std::min(Left, T->Left);
        Bottom = std::max(Bottom, T->Bottom());
        Right = std::max(Right, T->Right());
    }
    Middle = Bottom - T->Height / 2;
    LastLineHeight = T->Height;
}

void TLine::Clear()
{
    Texts.clear();
    Top = 0;
    Left = 0;
    Bottom = 0;
    Right = 0;
}

bool TLine::HasText(const QString& s) const
{
    const QStringList words = CommaListWords(s.toUpper());
    for (const TTextElement* t : Texts) {
        const QString value = t->Value().toUpper();
        for (const QString& word : words)
            if (!word.isEmpty() && value.contains(word))
                return true;
    }
    return false;
}

// --- TPage ----------------------------------------------------------------

TPage::~TPage() { qDeleteAll(Texts); }

TTextElement* TPage::AddText(std::unique_ptr<TTextElement> e)
{
    Texts.append(e.get());
    return e.release();
}

TTextElement* TPage::InsertText(int index, std::unique_ptr<TTextElement> e)
{
    Texts.insert(std::clamp<qsizetype>(index, 0, Texts.size()), e.get());
    return e.release();
}

void TPage::DeleteText(int index) { delete Texts.takeAt(index); }

std::unique_ptr<TTextElement> TPage::TakeText(int index) { return std::unique_ptr<TTextElement>(Texts.takeAt(index)); }

// --- TElementPool ---------------------------------------------------------

TTextElement* TElementPool::Add(std::unique_ptr<TTextElement> e)
{
    FElements.push_back(std::move(e));
    return FElements.back().get();
}

TTextElement* TElementPool::Create(const QString& aValue, int aTop, int aLeft, int aHeight, int aWidth)
{
    return Add(std::make_unique<TTextElement>(aValue, aTop, aLeft, aHeight, aWidth));
}

// --- Comparers ------------------------------------------------------------

namespace {

bool SameElement(const TTextElement* a, const TTextElement* b)
{
    return a == b || (a->Value() == b->Value() && a->Top == b->Top && a->Left == b->Left);
}

}  // namespace

int TextElementTopComparer(TTextElement* a, TTextElement* b)
{
    if (!a || !b || SameElement(a, b))
        return 0;
    int d = a->Top - b->Top;
    if (d != 0 && std::abs(d) < 2 && !Bank().KeepsRowsOneUnitApart && std::abs(a->Height - b->Height) < 2
        && std::abs(d) < (a->Height * 3) / 10) {
        d = 0;
        // One row: the lower element takes the higher one's Top. Moving
        // whichever is lower (not only the second argument) makes the result
        // independent of the order in which the sort compares them.
        if (a->Top < b->Top)
            b->Top = a->Top;
        else
            a->Top = b->Top;
    }
    return d != 0 ? d : a->Left - b->Left;
}

int TextElementColumnComparer(TTextElement* a, TTextElement* b)
{
    if (!a || !b || SameElement(a, b))
        return 0;
    const bool sameColumn = a->Left == b->Left || a->Right() == b->Right()
                            || std::abs(a->HMiddle() - b->HMiddle()) < std::abs(a->Top - b->Top);
    return sameColumn ? a->Top - b->Top : a->Left - b->Left;
}

int TextElementLeftComparer(TTextElement* a, TTextElement* b)
{
    if (!a || !b || a == b)
        return 0;
    const int d = a->Left - b->Left;
    return d != 0 ? d : a->Top - b->Top;
}

int TextElementLineComparer(TTextElement* a, TTextElement* b)
{
    if (!a || !b || a == b)
        return 0;
    const int d = a->Top - b->Top;
    return d != 0 ? d : a->Left - b->Left;
}

void SortTextElements(QList<TTextElement*>& list, TTextElementComparer comparer)
{
    // Bottom-up merge sort: every read is bounded by the run ends.
    const qsizetype n = list.size();
    if (n < 2 || !comparer)
        return;
    std::vector<TTextElement*> from(list.begin(), list.end());
    std::vector<TTextElement*> to(static_cast<std::size_t>(n));
    for (qsizetype width = 1; width < n; width *= 2) {
        for (qsizetype lo = 0; lo < n; lo += 2 * width) {
            const qsizetype mid = std::min(lo + width, n);
            const qsizetype hi = std::min(lo + 2 * width, n);
            qsizetype i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                to[k++] = comparer(from[i], from[j]) > 0 ? from[j++] : from[i++];
            while (i < mid)
                to[k++] = from[i++];
            while (j < hi)
                to[k++] = from[j++];
        }
        from.swap(to);
    }
    std::copy(from.begin(), from.end(), list.begin());
}
