#include "PDFStatementParser.h"

#include "BankRules.h"
#include "BlockProcessor.h"
#include "Clock.h"
#include "DateHelper.h"
#include "DateSerial.h"
#include "MatchHelper.h"
#include "PDFExtractor.h"
#include "ParserTools.h"
#include "PasswordPrompt.h"
#include "RecognitionState.h"
#include "StatementBalances.h"
#include "StatementColumnMatches.h"
#include "StatementDate.h"
#include "StatementNumberForm.h"
#include "TablePass.h"
#include "Trace.h"

#include <QSet>

#include <algorithm>
#include <cstdlib>

using namespace ParserTools;

namespace {

int YearOf(double date) { return DateSerial::ToDate(date).year(); }

// The recognition state a reading starts from: the settings' date order and
// years, dots separating date parts, no bank, kind unknown.
TRecognitionState StateFor(const TParseSettings& settings)
{
    TRecognitionState state;
    state.Dates.ChoosePreferred(settings.DateOrder);
    state.Dates.CurrentYear = settings.UserYear;
    state.Dates.WorkingYear = settings.WorkingYear;
    state.Dates.DotIsSeparator = settings.DotsMaySeparateDates;
    state.ShortcutsEnabled = settings.Shortcuts;
    return state;
}

}  // namespace

TPDFStatementParser::TPDFStatementParser() : FPool(std::make_unique<TElementPool>()) {}

TPDFStatementParser::~TPDFStatementParser() { FreeRun(); }

TParsedStatement TPDFStatementParser::Parse(const QString& filename, const TParseSettings& settings,
                                            const TPDFParserCallback& Callback)
{
    const auto onPage = [&](const TParseProgress& progress) {
        if (Callback)
            Callback(psPageRead, QStringLiteral("page"), progress);
    };
    // The first reading turns every page into elements as soon as its blocks
    // are read; the blocks are kept for any reading after it.
    auto kept = std::make_shared<TStatementPages>();
    kept->FileName = filename;
    TRecognitionState state = StateFor(settings);
    const TRecognitionScope scope(state);
    FYearFromStatement = settings.YearFromStatement;
    TParsedStatement first;
    try {
        TPageList pages;
        TBlockProcessor processor;
        TParseProgress progress{filename, 0, 0};
        TReadOptions options;
        options.Cancel = FCancel;
        TPDF2Extractor::ReadBlocks(
            filename, FPasswordPrompt,
            [&](TPageBlocks& blocks) {
                if (std::unique_ptr<TPage> page = processor.NewPage(blocks, filename)) {
                    pages.push_back(std::move(page));
                    progress = TParseProgress{filename, blocks.Number, blocks.PageCount};
                    onPage(progress);
                }
                kept->Pages.push_back(std::move(blocks));
            },
            options);
        Trace(QStringLiteral("extract done"));
        if (Callback)
            Callback(psExtracted, QStringLiteral("extract"), progress);
        first.Pages = kept;
        first.FileName = filename;
        Run(pages, first);
        FreeRun();   // the tables refer to the pages' elements: they go first
    } catch (...) {
        FreeRun();
        throw;
    }
    return ReadAgainIfConfirmed(std::move(first), settings, onPage);
}

TParsedStatement TPDFStatementParser::Read(const std::shared_ptr<const TStatementPages>& pages,
                                           const TParseSettings& settings, const TPDFParserCallback& Callback)
{
    const auto onPage = [&](const TParseProgress& progress) {
        if (Callback)
            Callback(psPageRead, QStringLiteral("page"), progress);
    };
    return ReadAgainIfConfirmed(ReadOnce(pages, settings, onPage), settings, onPage);
}

TParsedStatement TPDFStatementParser::ReadAgainIfConfirmed(TParsedStatement first, const TParseSettings& settings,
                                                            const TParseProgressCallback& onPage)
{
    if (!first.ReadTwice)
        return first;
    // The second reading starts from the settings' years, in the confirmed
    // order, knowing what the first learned about dots.
    TParseSettings confirmed = settings;
    confirmed.DateOrder = first.DateOrder;
    confirmed.DotsMaySeparateDates = first.DotsSeparateDates;
    TParsedStatement second = ReadOnce(first.Pages, confirmed, onPage);
    second.ReadTwice = true;
    return second;
}

TParsedStatement TPDFStatementParser::ReadOnce(const std::shared_ptr<const TStatementPages>& kept,
                                               const TParseSettings& settings, const TParseProgressCallback& onPage)
{
    TRecognitionState state = StateFor(settings);
    const TRecognitionScope scope(state);
    FYearFromStatement = settings.YearFromStatement;
    TParsedStatement statement;
    statement.Pages = kept;
    statement.FileName = kept->FileName;
    try {
        TPageList pages;
        TBlockProcessor processor;
        for (const TPageBlocks& blocks : kept->Pages) {
            StopIfCancelled();
            if (std::unique_ptr<TPage> page = processor.NewPage(blocks, kept->FileName)) {
                pages.push_back(std::move(page));
                if (onPage)
                    onPage(TParseProgress{kept->FileName, blocks.Number, blocks.PageCount});
            }
        }
        Trace(QStringLiteral("extract done"));
        Run(pages, statement);
        FreeRun();   // the tables refer to the pages' elements: they go first
    } catch (...) {
        FreeRun();
        throw;
    }
    return statement;
}

void TPDFStatementParser::StopIfCancelled() const
{
    if (FCancel && FCancel->load())
        throw EReadCancelled();
}

void TPDFStatementParser::FreeRun()
{
    FCurrentTable = nullptr;
    FCompleteTables.clear();
    FPool = std::make_unique<TElementPool>();
}

void TPDFStatementParser::Run(TPageList& pages, TParsedStatement& statement)
{
    StartRun();
    FPages = &pages;
    StatementNumberForm::Apply(pages);
    for (const auto& page : pages) {
        StopIfCancelled();
        PagePass(*page);
    }
    if (TDateHelper::RescanNeeded()) {
        TDateHelper::SetConfirmedAsPreferredDateFormat();
        statement.ReadTwice = true;
    }
    ReadTables(statement);
    NoteLinesOutsideTables(pages, statement.Dropped);
    TStatementBalances& balances = statement.Balances;
    balances.Transactions = {statement.Transactions().cbegin(), statement.Transactions().cend()};
    balances.BalanceOwed = TBankRules::StatementKind() == skCreditCard;
    balances.SideKnown = TBankRules::StatementKind() != 0;
    FindOpeningAndClosing(pages, balances);
    statement.BankCode = TBankRules::BankCode();
    statement.Kind = TBankRules::StatementKind();
    statement.Date = FStatementDate;
    statement.DateOrder = TDateHelper::PreferredDateFormat();
    statement.Year = TDateHelper::WorkingYear();
    statement.DotsSeparateDates = DotCountsAsDateSeparator();
    FPages = nullptr;
}

void TPDFStatementParser::StartRun()
{
    FreeRun();
    TDateHelper::ConsiderDotAsSeparator(true);
    TBankRules::Reset();
    FKeepHeader = true;
    FYearFound = false;
    FYearWindow = TTableReader::TYearWindow();
    FStatementDate = TStatementDate();
}

void TPDFStatementParser::ReadTables(TParsedStatement& statement)
{
    TTableReader reader;
    reader.SetYearWindow(FYearWindow);
    QList<TParsedTransaction*> found;
    try {
        for (const auto& table : FCompleteTables) {
            StopIfCancelled();
            reader.ReadTable(*table, found);
        }
    } catch (...) {
        qDeleteAll(found);
        throw;
    }
    statement.Adopt(found);
    statement.Balances.Lines = reader.BalanceLines();
    statement.Dropped = reader.Dropped();
}

namespace {

// Every element that a table took as a title or into one of its lines.
QSet<const TTextElement*> ElementsInTables(const std::vector<std::unique_ptr<TCompleteTable>>& tables)
{
    QSet<const TTextElement*> taken;
    for (const auto& table : tables) {
        for (const TTextElement* title : table->Header.Texts)
            taken.insert(title);
        for (const auto& line : table->Lines)
            for (const TTextElement* e : line->Texts)
                taken.insert(e);
    }
    return taken;
}

}  // namespace

// Rows of the pages that hold a date and an amount of which no table took
// any text: lines outside any table. They join the lines the table pass
// dropped, in page order.
void TPDFStatementParser::NoteLinesOutsideTables(const TPageList& pages, QList<TDroppedLine>& dropped) const
{
    const QSet<const TTextElement*> taken = ElementsInTables(FCompleteTables);
    QList<TDroppedLine> outside;
    for (const auto& page : pages) {
        const QList<TTextElement*>& texts = page->Texts;
        for (qsizetype first = 0; first < texts.size();) {
            qsizetype end = first + 1;
            while (end < texts.size() && texts.at(end)->Top == texts.at(first)->Top)
                ++end;
            bool date = false, amount = false, inTable = false;
            QStringList row;
            for (qsizetype k = first; k < end; ++k) {
                const TTextElement* e = texts.at(k);
                date = date || e->isDate();
                amount = amount || e->isAmount();
                inTable = inTable || taken.contains(e);
                row << e->Value();
            }
            if (date && amount && !inTable)
                outside << TDroppedLine{page->Number, row.join(u' '), TDropReason::OutsideTables};
            first = end;
        }
    }
    dropped += outside;
    std::stable_sort(dropped.begin(), dropped.end(),
                     [](const TDroppedLine& a, const TDroppedLine& b) { return a.Page < b.Page; });
    if (TraceEnabled())
        for (const TDroppedLine& line : dropped)
            Trace(QStringLiteral("dropped: p. %1: %2 (%3)").arg(line.Page).arg(line.Text, DropReasonText(line.Reason)));
}

// ---- Page pass ----------------------------------------------------------------

void TPDFStatementParser::PagePass(TPage& page)
{
    SortTextElements(page.Texts, TextElementTopComparer);
    if (page.Number == 1)
        DetectBankAndKind(page);
    if (AlignLines(page))
        SortTextElements(page.Texts, TextElementTopComparer);
    TableAtPageStart(page);
    if (page.Number == 1)
        ReadStatementDate();

    // A rule that looks at the same index again has changed the page or the
    // table, so the next look differs; the count only guards against a rule
    // that would keep finding the same thing.
    constexpr int MaxLooksAtOneIndex = 64;
    int looks = 0;
    int i = 0;
    while (i < page.Texts.size()) {
        const int at = i;
        if (ElementStep(page, i) == TNext::NextElement)
            ++i;
        looks = i == at ? looks + 1 : 0;
        if (looks > MaxLooksAtOneIndex) {
            ++i;
            looks = 0;
        }
    }
}

// Repairs, year recognition and the section and table rules for the element
// at index i.
TPDFStatementParser::TNext TPDFStatementParser::ElementStep(TPage& page, int& i)
{
    if (Repair(page, i) == TNext::SameIndex)
        return TNext::SameIndex;
    TTextElement* h = page.Texts.at(i);
    if (!FCurrentTable->HeaderFound()) {
        if (RecogniseYear(page, i) == TNext::NextElement)
            return TNext::NextElement;
    } else {
        ContinueOnPage(page, i);
        YearInDateColumn(*h);
    }
    if (h->Value().isEmpty())
        return TNext::NextElement;
    return SectionAndTableRules(page, i);
}

// The bank and the statement kind, from the file name and the texts of page 1.
void TPDFStatementParser::DetectBankAndKind(TPage& page)
{
    TBankRules::SetBankCode(TBankRules::DetermineBank(page.Filename, TBankRules::BankCode()));
    if (!Bank().DetectionGoesOn)
        return;
    QList<TTextElement*>& texts = page.Texts;
    for (int i = 0; i < texts.size(); ++i) {
        TTextElement* h = texts.at(i);
        if (i + 1 < texts.size() && h->Value() == u"TD" && texts.at(i + 1)->Value() == u"CANADA") {
            SetText(*h, h->Value() + u' ' + texts.at(i + 1)->Value());
            RemoveElement(page, i + 1);
        }
        if (i + 1 < texts.size() && h->Value() == u"CREDIT" && texts.at(i + 1)->Value().startsWith(u"LIMIT")) {
            SetText(*h, h->Value() + u' ' + texts.at(i + 1)->Value());
            RemoveElement(page, i + 1);
        }
        if (Bank().DetectionGoesOn) {
            TBankRules::SetBankCode(TBankRules::DetermineBank(h->Value(), TBankRules::BankCode()));
            if (Bank().SectionTitlesDropHeading)
                FKeepHeader = false;
            if (Bank().StatementKind != skUnknown)
                TBankRules::SetStatementKind(Bank().StatementKind);
        }
        if (TBankRules::StatementKind() == skUnknown || Bank().KindFromEveryText)
            TBankRules::SetStatementKind(TBankRules::DetermineType(h->Value(), TBankRules::StatementKind()));
    }
}

// Texts of one row printed a point or two apart get one Top; an amount that
// runs over a date on its row is moved right of it. True when anything changed.
bool TPDFStatementParser::AlignLines(TPage& page)
{
    bool changed = false;
    const QList<TTextElement*>& texts = page.Texts;
    const auto near = [](int x, int y) { return std::abs(x - y) == 1 || std::abs(x - y) == 2; };
    for (int i = 0; i < texts.size() - 2; ++i) {
        TTextElement* A = texts.at(i);
        TTextElement* B = texts.at(i + 1);
        TTextElement* C = texts.at(i + 2);
        if (A->Top == C->Top && near(B->Top, A->Top)) {
            B->Top = A->Top;
            changed = true;
        } else if (B->Top == C->Top && near(A->Top, B->Top)) {
            A->Top = B->Top;
            changed = true;
        } else if (A->Top == B->Top && near(C->Top, A->Top)) {
            C->Top = B->Top;
            changed = true;
        }
        if (A->Top == B->Top && B->isDate() && A->Left < B->Left && A->Right() > B->Right() && A->isAmount()) {
            A->Left = B->Right() + 2;
            changed = true;
        }
    }
    return changed;
}

// The first page opens the first table; a later page that prints a heading
// starts a new table (its heading is read again from the page).
void TPDFStatementParser::TableAtPageStart(const TPage& page)
{
    if (!FCurrentTable) {
        FlushTable(false, QString(), false);
        return;
    }
    if (page.Number <= 1)
        return;
    const QList<TTextElement*>& texts = page.Texts;
    for (int i = 0; i < texts.size() - 2; ++i) {
        if (HeaderMatchSure(texts.at(i)->Value(), texts.at(i + 1)->Value(), TBankRules::BankCode(), QString())) {
            FlushTable(false, QString(), false);
            return;
        }
    }
}

void TPDFStatementParser::RemoveElement(TPage& page, int index) { FPool->Add(page.TakeText(index)); }

void TPDFStatementParser::JoinNext(TPage& page, int i, int index)
{
    TTextElement* h = page.Texts.at(i);
    const TTextElement* n = page.Texts.at(index);
    SetText(*h, h->Value() + u' ' + n->Value());
    h->Width = n->Right() - h->Left;
    RemoveElement(page, index);
}

// ---- Repairs ------------------------------------------------------------------


TPDFStatementParser::TNext TPDFStatementParser::Repair(TPage& page, int i)
{
    RepairPeriodOrder(page, i);
    TTextElement* h = page.Texts.at(i);
    if (h->Value().contains(u'='))
        SetText(*h, QString(h->Value()).remove(u'='));
    RepairBankForms(page, i);
    JoinDayMonthYear(page, i);
    JoinMonthDay(page, i);
    JoinTrailingMinus(page, i);
    JoinHeadingPairs(page, i);
    if (JoinTransactionDetails(page, i) == TNext::SameIndex)
        return TNext::SameIndex;
    JoinPeriodWords(page, i);
    JoinMonthNumber(page, i);
    return TNext::Continue;
}

// date, date, THROUGH reads date, THROUGH, date.
void TPDFStatementParser::RepairPeriodOrder(TPage& page, int i)
{
    TTextElement* h = At(page, i);
    TTextElement* v = At(page, i + 1);
    TTextElement* g = At(page, i + 2);
    if (!v || !g || !h->isDate() || !v->isDate() || !TMatchHelper::Match(g->Value(), ThroughOrTo, true))
        return;
    const QString date = v->Value();
    SetText(*v, g->Value());
    SetText(*g, date);
    g->Top = v->Top;
    if (FCurrentTable->Lines.empty())
        FlushTable(false, QString(), false);
}

// Forms particular to one bank.
void TPDFStatementParser::RepairBankForms(TPage& page, int i)
{
    TTextElement* h = At(page, i);
    if (Bank().CutsDoubledTwelveCharacterTexts) {
        const QString& s = h->Value();
        if (s.size() == 12 && s.left(2) == s.right(2))
            SetText(*h, s.left(6));
    }
    if (Bank().DayDotMonthDates) {
        // day.month written as day/month
        for (TTextElement* e : {h, At(page, i + 1)}) {
            if (e && e->Value().size() == 5 && e->Value().at(2) == u'.')
                SetText(*e, QString(e->Value()).replace(u'.', u'/'));
        }
    }
}

// '05', 'JAN', '2016' on one row read '05 JAN 2016'.
void TPDFStatementParser::JoinDayMonthYear(TPage& page, int i)
{
    TTextElement* h = At(page, i);
    TTextElement* v = At(page, i + 1);
    if (!v || h->ElementType() != tenumber || v->Top != h->Top || !TMatchHelper::Match(v->Value(), MonthNames, true))
        return;
    SetText(*h, h->Value() + u' ' + v->Value());
    RemoveElement(page, i + 1);
    TTextElement* y = At(page, i + 1);
    if (y && y->isWholeNumber() && y->AmountValue() > 2000 && y->AmountValue() < 2100) {
        SetText(*h, h->Value() + u' ' + y->Value());
        RemoveElement(page, i + 1);
    }
}

// 'JAN', '05' on one row read 'JAN 05'.
void TPDFStatementParser::JoinMonthDay(TPage& page, int i)
{
    TTextElement* h = At(page, i);
    TTextElement* v = At(page, i + 1);
    if (!v || !h->isText() || v->Top != h->Top || !IsPositiveInteger(v->Value())
        || !TMatchHelper::Match(h->Value(), MonthAbbreviations, true))
        return;
    SetText(*h, h->Value() + u' ' + v->Value());
    RemoveElement(page, i + 1);
}

// '123.45', '-' read '-123.45'.
void TPDFStatementParser::JoinTrailingMinus(TPage& page, int i)
{
    TTextElement* h = At(page, i);
    TTextElement* v = At(page, i + 1);
    if (!v || h->ElementType() != tenumber || v->Value() != u"-")
        return;
    SetText(*h, u'-' + h->Value());
    h->Width = v->Right() - h->Left;
    RemoveElement(page, i + 1);
}

// Heading words printed as two texts: 'Check' '#', 'Daily' 'Balance', and date
// headings such as 'Trans' 'Date' (within two points of one row).
void TPDFStatementParser::JoinHeadingPairs(TPage& page, int i)
{
    static const TWordPairs pairs = {
        {QStringLiteral("Serial"), QStringLiteral("#")},       {QStringLiteral("Check"), QStringLiteral("#")},
        {QStringLiteral("Daily"), QStringLiteral("Balance")},  {QStringLiteral("Statement"), QStringLiteral("Date")},
        {QStringLiteral("Summary of"), QStringLiteral("Checks")}, {QStringLiteral("Other"), QStringLiteral("Debits")},
        {QStringLiteral("Cardholder"), QStringLiteral("Summary")},
    };
    TTextElement* h = At(page, i);
    TTextElement* v = At(page, i + 1);
    if (v && pairs.Matches(h->Value(), v->Value()))
        JoinNext(page, i, i + 1);
    v = At(page, i + 1);
    if (v && std::abs(h->Top - v->Top) < 2 && TMatchHelper::Match(h->Value() + v->Value(), SureHeaderWords, true))
        JoinNext(page, i, i + 1);
}

// 'Transaction' 'details' titles a section of its own; a few other word pairs
// are joined.
TPDFStatementParser::TNext TPDFStatementParser::JoinTransactionDetails(TPage& page, int i)
{
    static const TWordPairs transactionDetails = {{QStringLiteral("Transaction"), QStringLiteral("details")}};
    static const TWordPairs others = {
        {QStringLiteral("Balance"), QStringLiteral("forward")},
        {QStringLiteral("Transactions by"), QStringLiteral("date")},
        {QStringLiteral("Your Transaction"), QStringLiteral("details")},
    };
    TTextElement* h = At(page, i);
    TTextElement* v = At(page, i + 1);
    if (v && transactionDetails.Matches(h->Value(), v->Value())) {
        JoinNext(page, i, i + 1);
        FlushTable(false, h->Value(), false);
        FCurrentTable->HeaderText = h->Value();
        FCurrentTable->skip = false;
        FCurrentTable->credits = false;
        FCurrentTable->checks = false;
        return TNext::SameIndex;
    }
    if (v && others.Matches(h->Value(), v->Value()))
        JoinNext(page, i, i + 1);
    return TNext::Continue;
}

// date, 'through', date read as one period text.
void TPDFStatementParser::JoinPeriodWords(TPage& page, int i)
{
    TTextElement* h = At(page, i);
    TTextElement* v = At(page, i + 1);
    TTextElement* w = At(page, i + 2);
    if (!w || !h->isDate() || !w->isDate() || !TMatchHelper::Match(v->Value(), ThroughOrTo, true))
        return;
    SetText(*h, h->Value() + u' ' + v->Value() + u' ' + w->Value());
    h->Width = w->Right() - h->Left;
    RemoveElement(page, i + 2);
    RemoveElement(page, i + 1);
    if (FCurrentTable->Lines.empty())
        FlushTable(false, QString(), false);
}

// A month name followed by a whole number: 'March' '15'.
void TPDFStatementParser::JoinMonthNumber(TPage& page, int i)
{
    TTextElement* h = At(page, i);
    TTextElement* v = At(page, i + 1);
    if (!v || !v->isWholeNumber() || !h->isText() || !TDateHelper::HasMonth(h->Value()))
        return;
    SetText(*h, h->Value().trimmed() + u' ' + v->Value().trimmed());
    h->Width = v->Right() - h->Left;
    RemoveElement(page, i + 1);
}

// ---- Year and period ------------------------------------------------------------

// A year taken from the page: after 2000, before 2100, not after the user's year.
bool TPDFStatementParser::AcceptYear(int year)
{
    return year > 2000 && year < 2100 && year <= TDateHelper::CurrentYear();
}

// The statement's own date. For a user who chose no year it dates the rows
// printed without one: its year becomes the working year, a period from one
// year into the next becomes the first table's period, and rows fall in the
// twelve months up to the end of the period, or up to a month after a date
// printed alone (it may be the previous statement's date). A statement that
// prints no date is taken as recent: its rows fall in the twelve months up to
// today.
void TPDFStatementParser::ReadStatementDate()
{
    // Rows may follow a date printed alone by up to a month: it may be the
    // date of the previous statement, the current one printed in a form not
    // read.
    constexpr double DaysRowsMayFollowTheDate = 31;
    const double today = DateSerial::FromDate(TClock::CurrentDate());
    const int bank = TBankRules::BankCode();
    const TStatementDate date = TStatementDate::Read(*FPages, today, [bank](const TPage& page, int i) {
        return i + 1 < page.Texts.size()
               && HeaderMatchSure(page.Texts.at(i)->Value(), page.Texts.at(i + 1)->Value(), bank, QString());
    });
    FStatementDate = date;
    if (!FYearFromStatement)
        return;
    const double closing = date.Closing;
    if (closing == 0 || !AcceptYear(YearOf(closing))) {
        FYearWindow = {TDateHelper::WorkingYear(), today};
        return;
    }
    TDateHelper::SetWorkingYear(YearOf(closing));
    FYearFound = true;
    // A period printed bounds the rows: none comes after its end.
    const double latest = date.PeriodStart > 0 ? closing : closing + DaysRowsMayFollowTheDate;
    FYearWindow = {YearOf(closing), std::min(today, latest)};
    if (date.PeriodStart > 0)
        TakePeriodAcrossYearEnd(date.PeriodStart, closing);
}

TPDFStatementParser::TNext TPDFStatementParser::RecogniseYear(TPage& page, int i)
{
    const TTextElement* h = page.Texts.at(i);
    if (h->isDate() && !FYearFound) {
        YearFromDate(page, i);
        return TNext::Continue;
    }
    if (h->isText())
        return YearFromText(*h);
    return TNext::Continue;
}

namespace {

// A range with one end missing gets the other end; the start is never after the end.
void CompleteRange(double& d1, double& d2)
{
    if (d1 == 0)
        d1 = d2;
    if (d2 == 0)
        d2 = d1;
    if (d1 > d2)
        d1 = d2;
}

}  // namespace

// A date, or a date followed (within two texts) by one more than 20 days
// later: the statement period.
void TPDFStatementParser::YearFromDate(TPage& page, int i)
{
    const TTextElement* h = page.Texts.at(i);
    QString period = h->Value();
    const double start = h->DateValue();
    for (int k = i + 1; k <= i + 2 && k < page.Texts.size(); ++k) {
        const TTextElement* e = page.Texts.at(k);
        if (e->isDate() && e->DateValue() > start + 20) {
            period = h->Value() + QStringLiteral(" - ") + e->Value();
            break;
        }
    }
    double d1 = 0, d2 = 0;
    if (!TDateHelper::FindDateRange(period, d1, d2))
        return;
    if (d1 > 0 && d2 > 0 && !TakePeriodAcrossYearEnd(d1, d2))
        TDateHelper::SetWorkingYear(YearOf(d1));
    CompleteRange(d1, d2);
    if (d1 > 0)
        TakeStatementYear(YearOf(d1));
}

// A period written in a text ('Statement period Nov 01 2016 to Nov 30 2016'),
// or a year after words such as 'as of' or 'year'.
TPDFStatementParser::TNext TPDFStatementParser::YearFromText(const TTextElement& h)
{
    double d1 = 0, d2 = 0;
    if (TDateHelper::FindDateRange(h.Value(), d1, d2)) {
        if (d1 > 0 && d2 > 0 && !TakePeriodAcrossYearEnd(d1, d2))
            TakeStatementYear(YearOf(d1));
        CompleteRange(d1, d2);
        if (d1 > 0 && TakeStatementYear(YearOf(d1)))
            return TNext::NextElement;
    }
    const QString& s = h.Value();
    const qsizetype at = s.indexOf(QStringLiteral("20"));
    if (!FYearFound && at >= 0 && TMatchHelper::Match(s, YearWords)) {
        int year = 0;
        if (ReadsAsInteger(s.mid(at, 4), year))
            TakeStatementYear(year);
    }
    return TNext::Continue;
}

// A period from one year into the next becomes the table's period (its rows
// get their years from it); any other clears the table's period. True for a
// period across a year end.
bool TPDFStatementParser::TakePeriodAcrossYearEnd(double d1, double d2)
{
    const bool acrossYearEnd = YearOf(d2) == YearOf(d1) + 1;
    FCurrentTable->fromdate = acrossYearEnd ? d1 : 0;
    FCurrentTable->todate = acrossYearEnd ? d2 : 0;
    return acrossYearEnd;
}

// An acceptable year other than the working year becomes the working year
// and counts as the statement's year found. True when it was taken.
bool TPDFStatementParser::TakeStatementYear(int year)
{
    if (!AcceptYear(year) || year == TDateHelper::WorkingYear())
        return false;
    TDateHelper::SetWorkingYear(year);
    FYearFound = true;
    return true;
}
