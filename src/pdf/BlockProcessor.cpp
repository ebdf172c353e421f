#include "BlockProcessor.h"

#include "AmountHelper.h"
#include "PDFExtractor.h"
#include "TextTools.h"
#include "Trace.h"

#include <algorithm>
#include <cmath>
#include <memory>

// --- Parameters ---------------------------------------------------------------
//
// All lengths are in points of the page.

namespace {

// A text of this many to RuleLineMaxLength characters, all of them dashes,
// all stars or all underscores, is a ruled line and no text.
constexpr qsizetype RuleLineMinLength = 6;
constexpr qsizetype RuleLineMaxLength = 200;
// Blocks lower than this are given this height: small print still fills a
// line of its own.
constexpr int MinHeight = 8;
// A block taller than this is no line of text (a logo, a big heading drawn
// as one glyph run) and is given TallBlockHeight instead, the height of body
// text, so that it does not swallow the rows around it.
constexpr int MaxHeight = 40;
constexpr int TallBlockHeight = 10;
// A character is taken to be 5/8 of the block height wide: the widths of
// narrow blocks and of joined elements are estimated from it.
constexpr int CharWidthNumerator = 5;
constexpr int CharWidthDenominator = 8;
// No element is narrower than this.
constexpr int MinWidth = 5;
// A fragment joins the element on its left when it starts less than this far
// beyond that element's right edge.
constexpr int JoinGap = 3;
// At most this many separating blanks go into one element through joins:
// further fragments start elements of their own.
constexpr int MaxJoins = 2;
// Only fragments with fewer characters than this (blanks, brackets and
// dashes not counted) are taken for pieces the reader cut off a word.
constexpr qsizetype FragmentLength = 4;
// An amount printed in a cell too narrow for it wraps over at most this many
// lines ("$" over "0." over "3" over "7").
constexpr int MaxWrappedPieces = 4;
// The pieces of a wrapped amount start this close to each other's left edge.
constexpr int WrappedPieceAlignment = 1;
// MuPDF computes in single precision: a coordinate this close below a whole
// point stands for that point.
constexpr double PointTolerance = 1e-3;

}  // namespace

int ClampToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, -1e7, 1e7));
}

// The extractor's join test reads fragments without these characters.
QString TPDF2Extractor::alphaonly(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (c != u' ' && c != u'(' && c != u')' && c != u'-')
            out += c;
    return out;
}

namespace {

bool IsDash(QChar c) { return c == QChar(0x96) || c == QChar(0x97) || c == QChar(0x2013) || c == QChar(0x2014); }

// RuleLineMinLength to RuleLineMaxLength dashes, stars or underscores and
// nothing else: a ruled line.
bool IsRuleLine(const QString& text)
{
    if (text.size() < RuleLineMinLength || text.size() > RuleLineMaxLength)
        return false;
    const QChar first = text.at(0);
    if (first != u'-' && first != u'*' && first != u'_')
        return false;
    for (QChar c : text)
        if (c != first)
            return false;
    return true;
}

// Truncation toward zero of a coordinate in points.
int TruncPoints(double v) { return ClampToInt(std::trunc(v + (v >= 0 ? PointTolerance : -PointTolerance))); }

// Trunc(a * b / c) for lengths and widths, without overflow.
int Scaled(qint64 a, qint64 b, qint64 c) { return c == 0 ? 0 : ClampToInt(static_cast<double>(a * b / c)); }

// A date followed by the word TO ("JAN 1 TO", "12/01 to"): the first half of
// a statement period whose second date comes in the next block.
bool IsDateFollowedByTo(const TTextElement& e)
{
    // Only "t" and "o" have the upper case "T" and "O".
    const QString& v = e.Value();
    const qsizetype n = v.size();
    if (n < 3 || (v[n - 1] != u'o' && v[n - 1] != u'O') || (v[n - 2] != u't' && v[n - 2] != u'T'))
        return false;
    return e.isDate() || TTextElement::CheckIfDate(v.chopped(2).trimmed());
}

bool SplitPartPasses(const QString& s)
{
    return TTextElement::CheckIfAmount(s) || TTextElement::CheckIfDate(s) || TTextElement::CheckIfNumber(s);
}

// Digits, decimal and thousands marks, a minus and currency signs: what a
// piece of a wrapped amount is made of.
bool IsMoneyPiece(const QString& s)
{
    static const QString marks = QStringLiteral("$\u00a3\u20ac.,-");
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit() || marks.contains(c); });
}

// A piece that can start a wrapped amount: one with a currency sign or a
// separator at its end, or an amount already. A bare whole number (a check
// or reference number) never does.
bool CanStartWrappedAmount(const QString& s)
{
    return s.contains(u'$') || s.contains(QChar(0x00a3)) || s.contains(QChar(0x20ac)) || s.endsWith(u'.')
           || s.endsWith(u',') || TTextElement::CheckIfAmount(s);
}

// below is the next line of the cell that holds above.
bool NextLineOfCell(const TTextElement& above, const TTextElement& below)
{
    return std::abs(below.Left - above.Left) <= WrappedPieceAlignment && below.Top > above.Top + above.Height / 2
           && below.Top <= above.Top + above.Height * 3 / 2;
}

// The pieces together read as an amount, and they say more than the first
// piece alone: it was no amount, or the join shows it was cut inside its
// thousands ("$1,50" over "0.00" is $1,500.00, not $1.50).
bool CompletesAmount(const QString& first, const QString& joined)
{
    if (!TTextElement::CheckIfAmount(joined))
        return false;
    return !TTextElement::CheckIfAmount(first) || (joined.contains(u',') && joined.contains(u'.'));
}

void TraceElement(const TPage& page, const TTextElement& e)
{
    Trace(QStringLiteral("extract: p. %1:%2;(t:%3;b:%4;l:%5;r:%6;h:%7;t:%8)")
              .arg(page.Number)
              .arg(e.Value())
              .arg(e.Top)
              .arg(e.Bottom())
              .arg(e.Left)
              .arg(e.Right())
              .arg(e.Height)
              .arg(e.ElementTypeAsString()));
}

}  // namespace

void TBlockProcessor::ProcessPage(TPage& page, double pageWidth, const std::vector<TTextBlock>& blocks)
{
    const qsizetype firstNew = page.Texts.size();
    for (std::size_t k = 0; k < blocks.size(); ++k)
        ProcessBlock(page, pageWidth, blocks[k], k + 1 == blocks.size());
    JoinWrappedAmounts(page, firstNew);
}

// An amount wrapped inside a narrow cell comes as pieces, one line below the
// other and left-aligned, handed over one after the other. The longest run of
// pieces that reads as an amount becomes one element in the place of the
// first piece, so that the amount stays on its row.
void TBlockProcessor::JoinWrappedAmounts(TPage& page, qsizetype from)
{
    for (qsizetype i = from; i + 1 < page.Texts.size(); ++i) {
        TTextElement& first = *page.Texts.at(i);
        // The cheap tests first: most elements have no piece right below.
        const TTextElement& below = *page.Texts.at(i + 1);
        if (!NextLineOfCell(first, below) || !IsMoneyPiece(first.Value()) || !IsMoneyPiece(below.Value())
            || !CanStartWrappedAmount(first.Value()))
            continue;
        QString joined = first.Value();
        qsizetype lastPiece = i;
        int right = first.Right();
        QString best;
        int bestRight = 0;
        for (qsizetype j = i + 1; j < page.Texts.size() && j - i < MaxWrappedPieces; ++j) {
            const TTextElement& piece = *page.Texts.at(j);
            if (!IsMoneyPiece(piece.Value()) || !NextLineOfCell(*page.Texts.at(j - 1), piece))
                break;
            joined += piece.Value();
            right = std::max(right, piece.Right());
            if (CompletesAmount(first.Value(), joined)) {
                best = joined;
                bestRight = right;
                lastPiece = j;
            }
        }
        if (lastPiece == i)
            continue;
        SetText(first, best);
        first.Width = bestRight - first.Left + 1;
        for (qsizetype j = lastPiece; j > i; --j) {
            if (page.Texts.at(j) == FPrevious)
                FPrevious = &first;
            page.DeleteText(j);
        }
        if (TraceEnabled())
            Trace(QStringLiteral("wrapped amount: ") + best);
    }
}

TTextElement* TBlockProcessor::NewElement(TPage& page, const QString& text, int top, int left, int height,
                                          int width)
{
    FPrevious = page.AddText(std::make_unique<TTextElement>(text, top, left, height, width));
    FPrevious->Page = page.Number;
    LearnDateSeparators(*FPrevious);
    return FPrevious;
}

void TBlockProcessor::Join(const QString& text)
{
    SetText(*FPrevious, FPrevious->Value() + text);
    FPrevious->Width =
        Scaled(qint64(FPrevious->Height) * FPrevious->Value().size(), CharWidthNumerator, CharWidthDenominator);
    if (TraceEnabled())
        Trace(QStringLiteral("added: ") + FPrevious->Value());
}

void TBlockProcessor::ProcessBlock(TPage& page, double pageWidth, const TTextBlock& block, bool lastBlock)
{
    QString text = TextTools::TrimBlanks(block.Text);
    if (text.isEmpty())
        return;
    // En and em dashes, also as Windows-1252 codes 150 and 151, read as minus.
    if (std::any_of(text.cbegin(), text.cend(), IsDash))
        std::replace_if(text.begin(), text.end(), IsDash, QChar(u'-'));
    if (IsRuleLine(text))
        return;

    double xmin = std::fabs(block.X[0]), xmax = xmin, ymin = std::fabs(block.Y[0]), ymax = ymin;
    for (int i = 1; i < 4; ++i) {
        xmin = std::min(xmin, std::fabs(block.X[i]));
        xmax = std::max(xmax, std::fabs(block.X[i]));
        ymin = std::min(ymin, std::fabs(block.Y[i]));
        ymax = std::max(ymax, std::fabs(block.Y[i]));
    }
    if (xmax > pageWidth)
        return;

    // Top is the block's lower edge counted from the top of the page.
    const int top = page.Height - TruncPoints(ymin);
    const int left = TruncPoints(xmin);
    int width = TruncPoints(xmax - xmin);
    int height = TruncPoints(ymax - ymin);
    if (height < MinHeight)
        height = MinHeight;
    else if (height > MaxHeight)
        height = TallBlockHeight;
    // A block narrower than its characters can be gets the width they take.
    if (height > Scaled(width, CharWidthDenominator, CharWidthNumerator))
        width = Scaled(height * CharWidthNumerator / CharWidthDenominator, text.size(), 1);
    if (width < MinWidth)
        width = MinWidth;

    if (block.Red == 1.0 && block.Green == 1.0 && block.Blue == 1.0 && text.size() == 1)
        return;   // invisible white character

    // Short fragments the reader cut off a word are glued to the element on
    // their left ('Pa' + 'ge', 'Page 1 of' + '9').
    bool joined = false;
    TTextElement* p = FPrevious;
    if (p && p->Top == top && left - p->Right() < JoinGap && FJoinCount < MaxJoins
        && TPDF2Extractor::alphaonly(text).size() < FragmentLength && !p->isDate() && !p->isAmount()) {
        text.remove(u' ');
        if (!text.isEmpty() && !p->Value().isEmpty()) {
            const bool aAbove = p->Value().back() > u'9';
            const bool bAbove = text.front() > u'9';
            if (aAbove != bAbove) {
                text.prepend(u' ');
                ++FJoinCount;
            }
        }
        if (text == u"by")
            text = QStringLiteral(" by");
        Join(text);
        joined = true;
    }
    // A period written date, TO, date stays in one element. The blank keeps
    // the second date readable for the period search, which expects one.
    if (p && IsDateFollowedByTo(*p)) {
        Join(text.startsWith(u' ') ? text : u' ' + text);
        joined = true;
    }
    if (joined && !lastBlock)
        return;

    FJoinCount = 0;
    const qsizetype firstNew = page.Texts.size();
    TTextElement* element = NewElement(page, text, top, left, height, width);

    // A block that runs a date and an amount (or two amounts) together is cut
    // into pieces placed in proportion to their character counts.
    // An amount with space thousands ("1 000,00") is one piece.
    qsizetype s = text.indexOf(u'*');
    if (s < 0)
        s = text.indexOf(u' ');
    if (const qsizetype grouped = SpaceGroupedAmountLength(text); grouped > 0)
        s = grouped < text.size() ? grouped : -1;
    if (s >= 1) {
        const QStringView whole(text);
        const QStringView l = whole.left(s);
        QStringView r = whole.mid(s + 1);
        QStringView t;
        const qsizetype groupedRight = SpaceGroupedAmountLength(r);
        const qsizetype blank = groupedRight > 0 ? (groupedRight < r.size() ? groupedRight : -1) : r.indexOf(u' ');
        if (blank >= 0) {
            t = r.mid(blank + 1);
            r.truncate(blank);
        }
        // Amounts, dates and numbers hold digits: words need no further test
        // (the recognisers would say no and change nothing).
        using TextTools::HasDigit;
        if (HasDigit(l) && SplitPartPasses(l.toString()) && HasDigit(r) && SplitPartPasses(r.toString())) {
            const qsizetype n = text.size(), lr = r.size(), lt = t.size();
            SetText(*element, l.toString());
            element->Width = Scaled(width, l.size(), n);
            NewElement(page, r.toString(), top, left + Scaled(n - lr - lt, width, n), height, Scaled(width, lr, n));
            if (!t.isEmpty())
                NewElement(page, t.toString(), top, left + Scaled(n - lt, width, n), height, Scaled(width, lt, n));
        }
    }
    if (TraceEnabled())
        for (qsizetype i = firstNew; i < page.Texts.size(); ++i)
            TraceElement(page, *page.Texts.at(i));
}

std::unique_ptr<TPage> TBlockProcessor::NewPage(const TPageBlocks& blocks, const QString& fileName)
{
    for (const QString& note : blocks.Notes)
        Trace(note);
    if (!blocks.Loaded)
        return nullptr;
    auto page = std::make_unique<TPage>();
    page->Number = blocks.Number;
    page->Width = ClampToInt(std::nearbyint(blocks.Width));   // ties to even
    page->Height = ClampToInt(std::nearbyint(blocks.Height));
    if (blocks.Number == 1)
        page->Filename = fileName;
    ProcessPage(*page, blocks.Width, blocks.Blocks);
    return page;
}

void TPDF2Extractor::Process(const QString& fileName, TPageList& pages, IPasswordPrompt* prompt,
                             const TParseProgressCallback& onProgress)
{
    TPageList read;
    TBlockProcessor processor;
    ReadBlocks(fileName, prompt, [&](TPageBlocks& blocks) {
        std::unique_ptr<TPage> page = processor.NewPage(blocks, fileName);
        if (!page)
            return;
        read.push_back(std::move(page));
        if (onProgress)
            onProgress(TParseProgress{fileName, blocks.Number, blocks.PageCount});
    });
    Trace(QStringLiteral("extract done"));
    for (auto& page : read)
        pages.push_back(std::move(page));
}
