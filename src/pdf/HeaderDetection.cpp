// Statement heading detection: the line of column titles above a table.
#include "PDFStatementParser.h"

#include "BankRules.h"
#include "MatchHelper.h"
#include "ParserTools.h"
#include "StatementColumnMatches.h"

#include <algorithm>
#include <cstdlib>

using namespace ParserTools;

namespace {

bool StartsWith(const QString& s, const QString& words) { return TMatchHelper::Match(s, words, false, true); }
bool Contains(const QString& s, const QString& words) { return TMatchHelper::Match(s, words); }
bool Exactly(const QString& s, const QString& words) { return TMatchHelper::Match(s, words, true); }

// The text as one word of a comma list, for TLine::HasText.
QString AsListWord(const QString& s) { return u'"' + QString(s).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// An amount title that names no debit, credit or tax column is the amount column.
bool IsPlainAmountTitle(const QString& s)
{
    return Contains(s, QStringLiteral("\"AMOUNT\"")) && !Contains(s, QStringLiteral("\"TAX\""))
           && !Contains(s, DebitCreditWords) && !s.contains(u'#');
}

// Heading words printed as separate texts that make one title (compared in
// upper case).
bool IsHeadingWordPair(const QString& U1, const QString& U2, const TTextElement& E, const TTextElement& N)
{
    struct TPair {
        const char16_t* First;
        const char16_t* Second;
    };
    static constexpr TPair pairs[] = {
        {u"FROM", u"YOUR"},           {u"TO", u"YOUR"},           {u"PAYMENT", u"TYPE AND DETAILS"},
        {u"CHECK", u"TRANSACTIONS"},  {u"CHECKING", u"ACCOUNT"},  {u"CHECKING ACCOUNT", u"TRANSACTIONS"},
        {u"TRANSACTION", u"DESCRIPTION"}, {u"BALANCE", u"BROUGHT"}, {u"BALANCE", u"FORWARD"},
        {u"MONEY", u"OUT"},           {u"MONEY", u"IN"},          {u"DEBIT", u"AMOUNT"},
        {u"CREDIT", u"AMOUNT"},       {u"SERIAL", u"#"},          {u"ESKRIV", u"NING"},
        {u"DATE OF", u"TRANSACTION"}, {u"AMOUNT", u"IN"},         {u"AMOUNT IN", u"GBP"},
        {u"BOOKED", u"BALANCE"},      {u"BOOKED", u"AND"},        {u"BOOKED BALANCE", u"IN"},
        {u"AF", u"BIJ"},              {u"BIJ", u"AF"},
    };
    for (const TPair& p : pairs)
        if (U1 == QStringView(p.First) && U2 == QStringView(p.Second))
            return true;
    if ((U1 == u"FROM YOUR" || U1 == u"TO YOUR") && U2.startsWith(u"ACCOUNT"))
        return true;
    // "#" is not a keyword character: it is looked for as written.
    return U1 == u"CHECK" && E.Top == N.Top
           && (U2.contains(u'#') || Contains(U2, QStringLiteral("\"#\",\"NUM\",\"NO\"")));
}

// E takes in N's text and reaches to N's right edge (and bottom, withHeight).
void JoinInto(TTextElement& E, const TTextElement& N, bool withHeight)
{
    SetText(E, E.Value() + u' ' + N.Value());
    E.Width = N.Right() - E.Left;
    if (withHeight)
        E.Height = N.Bottom() - E.Top;
}

// Column titles printed one above the other belong to one column.
bool InOneColumn(const TTextElement& C, const TTextElement& D)
{
    return (C.HMiddle() > D.Left && C.HMiddle() < D.Right()) || (D.HMiddle() > C.Left && D.HMiddle() < C.Right())
           || C.Left == D.Left || C.Right() == D.Right();
}

// A number on the row of the titles with a word after it on that row stands
// beside the titles, not under them (an account number printed down the
// margin): the heading goes on after it.
bool BesideHeading(const TTextElement& E, const TTextElement* N, const TLine& header)
{
    if (header.Texts.isEmpty() || E.isText() || E.isDate() || E.isAmount() || !N || !N->isText())
        return false;
    const int titleRow = header.Texts.last()->Top;
    return E.Top == titleRow && N->Top == titleRow;
}

// A heading with a debit and a credit column: its table lists the money out
// and in of the account, checks included, so a check list after it repeats
// what it holds.
bool ListsBothDirections(const TLine& header)
{
    const auto titled = [&header](const QString& words) {
        return std::any_of(header.Texts.cbegin(), header.Texts.cend(),
                           [&words](const TTextElement* t) { return Exactly(t->Value(), words); });
    };
    return titled(DebitTitleWords) && titled(CreditTitleWords);
}

void ResetLine(TLine& line)
{
    line.Clear();
    line.DateText = nullptr;
    line.AmountText = nullptr;
    line.Middle = 0;
    line.LastLineHeight = 0;
}

// A title followed on its line by its translation in another script ("Date
// 日期", "Balance 結餘"): its Latin words alone; the title as it is otherwise.
QString WithoutTranslation(const QString& s)
{
    const qsizetype space = s.lastIndexOf(u' ');
    if (space <= 0)
        return s;
    const QStringView tail = QStringView(s).mid(space + 1);
    const bool foreign = !tail.isEmpty() && std::all_of(tail.begin(), tail.end(), [](QChar c) {
        return c.isLetter() && c.script() != QChar::Script_Latin && c.script() != QChar::Script_Common;
    });
    if (!foreign || !s.at(0).isLetter() || s.at(0).script() != QChar::Script_Latin)
        return s;
    return WithoutTranslation(s.left(space).trimmed());
}

}  // namespace

bool TPDFStatementParser::ContainsHeadingWord(const QString& s)
{
    return Contains(s, AllHeaderWords) || Contains(s, AddedHeadingWords) || Exactly(s, DateTitleWords)
           || Exactly(s, DirectionColumnTitleWords);
}

bool TPDFStatementParser::HeaderMatch(const QString& s)
{
    return s.size() <= 45 && s != u"AMOUNTS" && ContainsHeadingWord(s);
}

bool TPDFStatementParser::HeaderMatchSure(const QString& s, const QString& snext, int statement,
                                          const QString& lastheader)
{
    if (const QString latin = WithoutTranslation(s); latin != s)
        return HeaderMatchSure(latin, WithoutTranslation(snext), statement, lastheader);
    if (s.size() > 30)
        return false;
    const bool sure = Exactly(s, SureHeaderWords) || Exactly(s, DateTitleWords)
                      || (Exactly(s, CheckWords) && StartsWith(lastheader, CheckSections))
                      || (TBankProfile::Of(statement).BalanceWordIsSureHeading && Exactly(s, BalanceWords));
    if (sure && !StartsWith(s, SectionWords))
        return true;
    return (Exactly(s, DebitTitleWords) && Exactly(snext, CreditTitleWords))
           || (Exactly(s, CreditTitleWords) && Exactly(snext, DebitTitleWords));
}

bool TPDFStatementParser::StartsHeadingRow(const TTextElement& E, const TTextElement& N)
{
    return E.isText() && N.isText() && std::abs(E.Top - N.Top) < 2
           && HeaderMatchSure(E.Value(), N.Value(), TBankRules::BankCode(), QString())
           && ContainsHeadingWord(N.Value());
}

// Joins heading words split over two texts at index a and a + 1. True when
// a join was made (the same index is then looked at again).
bool TPDFStatementParser::JoinHeadingWords(TPage& page, int a)
{
    TTextElement* E = page.Texts.at(a);
    const TTextElement* N = page.Texts.at(a + 1);
    const QString U1 = E->Value().toUpper();
    const QString U2 = N->Value().toUpper();
    if (IsHeadingWordPair(U1, U2, *E, *N)) {
        JoinInto(*E, *N, true);
        RemoveElement(page, a + 1);
        return true;
    }
    if (std::abs(E->Top - N->Top) < 2 && Exactly(U1 + U2, SureHeaderWords)) {
        JoinInto(*E, *N, false);
        RemoveElement(page, a + 1);
        return true;
    }
    return false;
}

bool TPDFStatementParser::FindHeader(TPage& page, TTextElement* first, int& ifirst)
{
    TLine& header = FCurrentTable->Header;
    ResetLine(header);
    THeadingScan scan{first, ifirst};
    for (int a = ifirst; a < page.Texts.size() - 1; ++a) {
        const TScanStep step = ScanHeadingElement(page, a, scan);
        if (step == TScanStep::Again)
            --a;
        else if (step == TScanStep::End)
            break;
    }
    if (header.Texts.isEmpty())
        return false;
    TTextElement* lastLooked = nullptr;
    StackedWordsAbove(page, ifirst, lastLooked);
    if (!HeadingUsable(lastLooked)) {
        RememberDebitCreditColumns();
        ResetLine(header);
        return false;
    }
    FinishHeading();
    ifirst = scan.Resume;
    return true;
}

// One element of the heading scan at index a (the page's last element is
// never looked at as a heading word).
TPDFStatementParser::TScanStep TPDFStatementParser::ScanHeadingElement(TPage& page, int a, THeadingScan& scan)
{
    TCompleteTable& table = *FCurrentTable;
    TLine& header = table.Header;
    const int bank = TBankRules::BankCode();
    TTextElement* E = page.Texts.at(a);
    if (!TakeWideScriptTail(page, a))
        return TScanStep::End;
    if (JoinHeadingWords(page, a))
        return TScanStep::Again;
    const TBankProfile& profile = TBankProfile::Of(bank);
    if (profile.HeadingSkipsPointTexts && E->Value().contains(QStringLiteral("point"), Qt::CaseInsensitive))
        return TScanStep::Next;
    const QString U1 = E->Value().toUpper();
    RenameBankHeadingWords(page, a);
    if (U1 == u"VALEUR")
        SetText(*E, header.HasText(QStringLiteral("DATE")) ? QStringLiteral("POSTED") : QStringLiteral("DATE POSTED"));
    const TTextElement* N = a + 1 < page.Texts.size() ? page.Texts.at(a + 1) : nullptr;

    static const QString currencies = QStringLiteral("\"INTEREST\",\"GBP\",\"USD\",\"CAD\",\"EUR\"");
    const bool candidate = E->isText()
                           && (E == scan.First || E->FitsLineHorizontally(header)
                               || (N && HeaderMatchSure(E->Value(), N->Value(), bank, table.HeaderText))
                               || (E != scan.First && Exactly(E->Value(), currencies)));
    if (!candidate) {
        // Past the heading: below it, or not a word, unless a date heading follows.
        const bool dateHeadingNext = StartsWith(E->Value(), SureHeaderWords)
                                     || (N && StartsWith(N->Value(), SureHeaderWords));
        const bool past = (E->Top > header.Bottom || !E->isText()) && !dateHeadingNext;
        return past && !BesideHeading(*E, N, header) ? TScanStep::End : TScanStep::Next;
    }
    if (profile.HeadingEndsAtAmountColumn) {
        // Notes printed right of the amount column are no titles.
        if (StartsWith(E->Value(), AmountWords))
            scan.RightLimit = E->Right();
        if (scan.RightLimit == 0 && !HeaderMatch(E->Value()))
            scan.RightLimit = E->Left;
    }
    if (!HeaderMatch(E->Value()))
        JoinWrappedTitle(page, a);
    if (HeaderMatch(E->Value()) && (scan.RightLimit == 0 || E->Left < scan.RightLimit)) {
        TakeHeadingWord(*E, a);
        scan.Resume = a + 1;
    }
    const bool allKinds = table.HeaderMap() == 63;
    if (allKinds && (profile.HeadingScanEndsWhenComplete || Exactly(U1, BalanceWords)))
        return TScanStep::End;
    return TScanStep::Next;
}

// A text in a wide script after E continues E. False when that was the
// page's last element (the scan then ends). A Latin letter beyond ASCII
// ("Částka", "Łączna kwota") starts a title of its own.
bool TPDFStatementParser::TakeWideScriptTail(TPage& page, int a)
{
    TTextElement* E = page.Texts.at(a);
    const TTextElement* N = page.Texts.at(a + 1);
    if (N->Value().isEmpty() || N->Value().at(0).unicode() <= 200 || N->Right() <= E->Right()
        || N->Value().at(0).script() == QChar::Script_Latin)
        return true;
    E->Width = N->Right() - E->Left;
    RemoveElement(page, a + 1);
    return a + 1 < page.Texts.size();
}

// A title wrapped inside its narrow column ('Cre' over 'dits'): the piece
// right below E in E's column completes it when the two make a title.
void TPDFStatementParser::JoinWrappedTitle(TPage& page, int a)
{
    TTextElement* E = page.Texts.at(a);
    for (int j = a + 1; j < page.Texts.size(); ++j) {
        const TTextElement* W = page.Texts.at(j);
        if (W->Top > E->Bottom() + E->Height)
            return;
        if (!W->isText() || W->Top <= E->Bottom() || !InOneColumn(*E, *W))
            continue;
        const QString joined = E->Value() + W->Value();
        if (TCompleteTable::HeaderTextMapPrecise(joined, true, true) == hmnone)
            return;
        SetText(*E, joined);
        E->Width = std::max(E->Right(), W->Right()) - E->Left;
        E->Height = W->Bottom() - E->Top;
        RemoveElement(page, j);
        return;
    }
}

// One card issuer's ACTIVITY DESCRIPTION, and its ACTIVITY before AMOUNT.
void TPDFStatementParser::RenameBankHeadingWords(TPage& page, int a)
{
    TTextElement* E = page.Texts.at(a);
    const TTextElement* N = page.Texts.at(a + 1);
    if (!Bank().RenamesActivityHeading || E->Value().toUpper() != u"ACTIVITY")
        return;
    const QString U2 = N->Value().toUpper();
    if (U2 == u"DESCRIPTION") {
        JoinInto(*E, *N, false);
        RemoveElement(page, a + 1);
    } else if (U2.contains(u"AMOUNT")) {
        SetText(*E, QStringLiteral("DESCRIPTION"));
    }
}

// E becomes a title of the header.
void TPDFStatementParser::TakeHeadingWord(TTextElement& E, int a)
{
    TLine& header = FCurrentTable->Header;
    // A title printed with its translation is read by its Latin words.
    if (const QString latin = WithoutTranslation(E.Value()); latin != E.Value())
        SetText(E, latin);
    if (IsPlainAmountTitle(E.Value()))
        SetText(E, QStringLiteral("AMOUNT"));
    // A second title of the same name is told apart by its position.
    if (header.HasText(AsListWord(E.Value())))
        SetText(E, E.Value() + QStringLiteral(" #") + QString::number(a));
    header.AddText(&E);
}

// A heading with a date column and another known column. Withdrawals,
// deposits and balance alone are completed by a details column when a date
// stands right above (the dates are printed in the description column); a
// skipped section's heading serves anyway, so that its lines are consumed.
bool TPDFStatementParser::HeadingUsable(const TTextElement* lastLooked)
{
    TCompleteTable& table = *FCurrentTable;
    TLine& header = table.Header;
    if (table.HeaderComplete())
        return true;
    bool usable = false;
    if (table.HeaderMap() == 14 && lastLooked && lastLooked->isDate()) {
        header.AddText(FPool->Create(QStringLiteral("DETAILS"), header.Texts.last()->Top, lastLooked->Left,
                                     lastLooked->Height, lastLooked->Width));
        usable = table.HeaderComplete();
    }
    return usable || table.skip;
}

// Puts a usable heading in column order, repairs and renames its titles.
void TPDFStatementParser::FinishHeading()
{
    TCompleteTable& table = *FCurrentTable;
    TLine& header = table.Header;
    SortTextElements(header.Texts, TextElementColumnComparer);
    RepairHeader();
    if ((table.HeaderMap() & hmtext) == 0 && header.Texts.size() > 1) {
        const TTextElement* f = header.Texts.first();
        header.AddText(FPool->Create(QStringLiteral("Description"), f->Top, f->Right() + 1, f->Height, f->Width));
        SortTextElements(header.Texts, TextElementLeftComparer);
    }
    RenameHeader();
    if (header.HasText(QStringLiteral("DUE DATE")))
        table.skip = true;
    if (ListsBothDirections(header) && !table.debits && !table.credits && !table.checks)
        table.alltransactions = true;
}

// Second words of a date title printed above the heading (POSTING over DATE).
void TPDFStatementParser::StackedWordsAbove(const TPage& page, int ifirst, TTextElement*& lastLooked)
{
    TLine& header = FCurrentTable->Header;
    for (int j = ifirst - 1; j >= 0 && j < page.Texts.size(); --j) {
        TTextElement* P = page.Texts.at(j);
        lastLooked = P;
        if (P->Bottom() >= header.Top || header.Top - P->Bottom() >= P->Height)
            break;
        if (!Exactly(P->Value(), DateSecondWords))
            continue;
        TTextElement* below = nullptr;
        for (TTextElement* H : header.Texts) {
            if (P->FitsElementVertically(*H)) {
                below = H;
                break;
            }
        }
        if (below)
            SetText(*below, P->Value() + u' ' + below->Value());
        else
            header.AddText(P);
    }
}

// Repairs neighbouring titles: names of description and amount columns, money
// out and in, and titles printed on two rows in one column.
void TPDFStatementParser::RepairHeader()
{
    QList<TTextElement*>& titles = FCurrentTable->Header.Texts;
    int i = 0;
    while (i < titles.size() - 1) {
        const TTextElement* B = i > 0 ? titles.at(i - 1) : nullptr;
        TTextElement* C = titles.at(i);
        TTextElement* D = titles.at(i + 1);
        if (B && StartsWith(B->Value(), DateStartWords)
            && Exactly(C->Value(), QStringLiteral("\"TRANSACTION\",\"TRANSACTION DETAILS\""))
            && StartsWith(D->Value(), HeaderEndWords))
            SetText(*C, QStringLiteral("DESCRIPTION"));
        if ((Exactly(C->Value(), QStringLiteral("\"PAYMENTS\"")) && Exactly(D->Value(), QStringLiteral("\"RECEIPTS\"")))
            || (Exactly(C->Value(), QStringLiteral("\"CHEQUES DEBITS\""))
                && Exactly(D->Value(), QStringLiteral("\"DEPOSITS CREDITS\"")))) {
            SetText(*C, QStringLiteral("MONEY OUT"));
            SetText(*D, QStringLiteral("MONEY IN"));
        }
        if (Contains(C->Value(), QStringLiteral("\"DESCRIPTION\"")) && !C->Value().contains(u'#'))
            SetText(*C, QStringLiteral("DESCRIPTION"));
        if (IsPlainAmountTitle(C->Value()))
            SetText(*C, QStringLiteral("AMOUNT"));
        if (InOneColumn(*C, *D) && std::abs(C->Top - D->Top) > C->Height / 2) {
            SetText(*C, C->Value() + u' ' + D->Value());
            C->Height = D->Bottom() - C->Top;
            SetText(*D, QString());
            titles.removeAt(i + 1);
            continue;
        }
        ++i;
    }
}

// Final names: the money columns, merged date-and-description titles, and a
// credit column beside a signed amount column, which is then only noise.
void TPDFStatementParser::RenameHeader()
{
    TTextElement* credit = nullptr;
    TTextElement* debit = nullptr;
    TTextElement* amount = nullptr;
    for (TTextElement* e : FCurrentTable->Header.Texts) {
        if (!credit && Exactly(e->Value(), CreditTitleWords))
            credit = e;
        else if (!debit && Exactly(e->Value(), DebitTitleWords))
            debit = e;
        else if (!amount && Exactly(e->Value(), AmountTitleWords))
            amount = e;
        if (StartsWith(e->Value(), DateCoreWords) && Contains(e->Value(), DescriptionWords))
            SetText(*e, QStringLiteral("DATE #") + QString::number(e->Left));
    }
    if (credit && amount && !debit)
        SetText(*credit, QStringLiteral("NOISE"));
}

// An unusable heading still tells where the debit and credit columns are.
void TPDFStatementParser::RememberDebitCreditColumns()
{
    TCompleteTable& table = *FCurrentTable;
    const QList<TTextElement*>& titles = table.Header.Texts;
    for (int k = 0; k < titles.size() - 1; ++k) {
        if (Exactly(titles.at(k)->Value(), CreditTitleWords))
            table.CreditColumn = titles.at(k);
        if (Exactly(titles.at(k)->Value(), DebitTitleWords))
            table.DebitColumn = titles.at(k);
        if (table.CreditColumn && table.DebitColumn)
            break;
    }
}
