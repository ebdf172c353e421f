#include "CompleteTable.h"

#include "BankRules.h"
#include "MatchHelper.h"
#include "StatementColumnMatches.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool Exact(const QString& s, const QString& words) { return TMatchHelper::Match(s, words, true); }
bool StartsWith(const QString& s, const QString& words) { return TMatchHelper::Match(s, words, false, true); }
bool Contains(const QString& s, const QString& words) { return TMatchHelper::Match(s, words); }

// Titles of text columns: descriptions, check numbers and transaction types.
const QString& TextColumnWords()
{
    static const QString words = DescriptionTitleWords + u',' + CheckWords + u',' + TypeWords;
    return words;
}

// Titles of columns whose cells hold amounts or dates.
const QString& ValueColumnWords()
{
    static const QString words = HeaderEndWords + u',' + DebitTitleWords + u',' + CreditTitleWords + u','
                                 + AmountTitleWords + u',' + BalanceTitleWords;
    return words;
}

// A description title that carries the statement's own date ("Transaction
// Details for Statement dated 09 Oct 2017") names no date column, though it
// starts with TRANS and holds DATE.
bool IsDatedDescription(const QString& s)
{
    static const QRegularExpression dated(QStringLiteral("\\bdated\\b"), QRegularExpression::CaseInsensitiveOption);
    return s.contains(u"dated", Qt::CaseInsensitive) && s.contains(dated) && Contains(s, DescriptionWords);
}

// Widest title made up from a line element.
constexpr int MaxArtificialTitleWidth = 100;

}  // namespace

TCompleteTable::TCompleteTable(TElementPool& pool)
    : FPool(pool)
{
}

// --- Header roles -----------------------------------------------------------

int TCompleteTable::HeaderTextMapPrecise(const QString& s, bool fullmatch, bool start)
{
    auto m = [&](const QString& words) { return TMatchHelper::Match(s, words, fullmatch, start); };
    const bool dated = !fullmatch && IsDatedDescription(s);
    auto dateMatch = [&](const QString& words) { return !dated && m(words); };

    if (fullmatch && m(DescriptionCoreWords) && !Contains(s, DateCoreWords))
        return hmdatetext;
    if (fullmatch && m(DateTitleWords))
        return hmdate;
    // A direction column ("S/H", "Af Bij") is read like a type column.
    if (fullmatch && m(DirectionColumnTitleWords))
        return hmtext;
    if (!fullmatch && start && dateMatch(DateStartWords))
        return hmdate;
    if (!fullmatch && !start && dateMatch(DateCoreWords))
        return hmdate;
    if (m(DebitTitleWords))
        return hmdebit;
    if (m(CreditTitleWords))
        return hmcredit;
    if (m(AmountTitleWords))
        return hmamount;
    if (m(BalanceTitleWords))
        return hmbalance;
    if (m(TextColumnWords()))
        return hmtext;
    return hmnone;
}

int TCompleteTable::HeaderTextMap(const QString& s)
{
    if (const int code = HeaderTextMapPrecise(s, true, true))
        return code;
    if (const int code = HeaderTextMapPrecise(s, false, true))
        return code;
    return HeaderTextMapPrecise(s, false, false);
}

bool TCompleteTable::MappedTitlesCurrent() const
{
    if (FMappedTitles.size() != Header.Texts.size())
        return false;
    for (qsizetype i = 0; i < FMappedTitles.size(); ++i)
        if (FMappedTitles.at(i) != Header.Texts.at(i) || FMappedTexts.at(i) != Header.Texts.at(i)->Value())
            return false;
    return true;
}

int TCompleteTable::HeaderMap() const
{
    if (MappedTitlesCurrent())
        return FMappedMap;
    int map = hmnone;
    FMappedTitles.clear();
    FMappedTexts.clear();
    for (const TTextElement* title : Header.Texts) {
        auto it = FTitleRoles.constFind(title->Value());
        if (it == FTitleRoles.constEnd())
            it = FTitleRoles.insert(title->Value(), HeaderTextMap(title->Value()));
        map |= *it;
        FMappedTitles << title;
        FMappedTexts << title->Value();
    }
    FMappedMap = map;
    return map;
}

bool TCompleteTable::HeaderComplete() const { return HeaderMap() > hmdate; }

bool TCompleteTable::HeaderFound() const { return Header.Texts.size() > 1; }

bool TCompleteTable::IsDateColumn(const QString& s)
{
    const bool dateTitle = Exact(s, DateTitleWords) || StartsWith(s, DateStartWords) || Contains(s, DateCoreWords);
    return dateTitle && !Contains(s, ReferenceWords) && !Contains(s, DescriptionTitleWords);
}

bool TCompleteTable::IsAmountColumn(const QString& s)
{
    return Contains(s, ValueColumnWords()) && !Contains(s, DescriptionTitleWords) && !Contains(s, ReferenceWords)
           && !IsDateColumn(s);
}

// --- Completing and making up headers ---------------------------------------

void TCompleteTable::AddDateToHeader(const TLine& line)
{
    // A header without titles has nothing to complete.
    if (line.Texts.size() < 2 || !line.Texts.first()->isDate() || Header.Texts.isEmpty())
        return;
    TTextElement* former = Header.Texts.first();
    TTextElement* title
        = FPool.Create(QStringLiteral("Date"), Header.Top, Header.Left, former->Height, line.Texts.first()->Width);
    // Straight into the list: the header's box stays as it is.
    Header.Texts.prepend(title);
    former->Left = line.Texts.at(1)->Left;
}

void TCompleteTable::AddAmountToHeader(const TLine& line)
{
    if (line.Texts.size() < 2 || !line.Texts.last()->isAmount() || Header.Texts.isEmpty())
        return;
    const TTextElement* last = line.Texts.last();
    Header.AddText(FPool.Create(QStringLiteral("Amount"), Header.Top, last->Left, Header.Texts.first()->Height,
                                last->Width));
}

void TCompleteTable::ArtificialHeader(const TLine& line)
{
    if (HeaderFound())
        return;
    const int aTop = Header.Texts.size() == 1 ? Header.Top : line.Top - 2;
    Header.Clear();

    const bool debitAndCredit = DebitColumn && CreditColumn;
    if (debitAndCredit) {
        Header.AddText(FPool.Create(QStringLiteral("Debit"), aTop, DebitColumn->Left, 1, DebitColumn->Width));
        Header.AddText(FPool.Create(QStringLiteral("Credit"), aTop, CreditColumn->Left, 1, CreditColumn->Width));
    }

    const TBankProfile& bank = Bank();
    int amounts = 0;
    int dates = 0;
    int memos = 0;
    for (qsizetype i = 0; i < line.Texts.size(); ++i) {
        const TTextElement* E = line.Texts.at(i);
        if (E->Value() == u"^" || E->Value() == u"*")
            continue;
        // Under a title made before (the Debit and Credit columns among them).
        if (E->Left <= Header.Right && E->Right() >= Header.Left)
            continue;

        int w = E->Width;
        if (i + 1 < line.Texts.size()) {
            const TTextElement* N = line.Texts.at(i + 1);
            if (E->Right() >= N->Left && E->Bottom() > N->Top && N->Left - E->Left > 2)
                w = N->Left - E->Left - 1;
        }
        w = std::min(w, MaxArtificialTitleWidth);

        QString title;
        const bool whole = E->isWholeNumber();
        const qsizetype length = E->Value().size();
        if (whole && length < 7 && !bank.MadeUpHeadingHasNoCheckColumn) {
            title = QStringLiteral("Check");
        } else if (i == 0 && whole && length < 5) {
            title = QStringLiteral("Row #");
        } else if (E->isAmount() && !debitAndCredit) {
            ++amounts;
            title = amounts == 1 ? QStringLiteral("Amount") : QStringLiteral("Amount %1").arg(amounts);
        } else if (E->isDate() && !(bank.MadeUpHeadingHasOneDateColumn && dates > 0)) {
            ++dates;
            title = dates == 1 ? QStringLiteral("Date") : QStringLiteral("Date %1").arg(dates);
        } else {
            ++memos;
            if (memos > 1)
                continue;   // one description title covers all the text
            title = QStringLiteral("Memo");
        }
        TTextElement* made = FPool.Create(title, aTop, E->Left, 1, w);
        LearnDateSeparators(*made);
        Header.AddText(made);
    }

    SortTextElements(Header.Texts, TextElementLeftComparer);
    IsHeaderArtificial = true;
}

// --- Lines and the index of placed elements ---------------------------------

TLine* TCompleteTable::AddLine(std::unique_ptr<TLine> line)
{
    if (!line)
        return nullptr;
    Lines.push_back(std::move(line));
    return Lines.back().get();
}

void TCompleteTable::IndexLine(const TLine& line, int delta) const
{
    for (const TTextElement* t : line.Texts) {
        auto it = FPlaced.find(t);
        if (it == FPlaced.end())
            it = FPlaced.insert(t, 0);
        *it += delta;
        if (*it <= 0)
            FPlaced.erase(it);
    }
}

void TCompleteTable::CatchUpIndex() const
{
    if (Lines.size() < FIndexedLines) {
        FPlaced.clear();
        FIndexedLineSet.clear();
        FIndexedLines = 0;
    }
    for (; FIndexedLines < Lines.size(); ++FIndexedLines) {
        const TLine* line = Lines[FIndexedLines].get();
        if (!line)
            continue;
        IndexLine(*line, +1);
        FIndexedLineSet.insert(line);
    }
}

bool TCompleteTable::InLines(const TTextElement* element) const
{
    if (!element)
        return false;
    // A header has a handful of titles: searching them is cheap.
    if (Header.Texts.contains(element))
        return true;
    CatchUpIndex();
    return FPlaced.contains(element);
}
