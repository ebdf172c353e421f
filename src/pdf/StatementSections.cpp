// Statement sections and the life of tables: when the current table ends,
// which money direction the next one carries, which lines belong to a table.
#include "PDFStatementParser.h"

#include "BankRules.h"
#include "DateHelper.h"
#include "MatchHelper.h"
#include "ParserTools.h"
#include "StatementColumnMatches.h"

#include <algorithm>

using namespace ParserTools;

namespace {

bool StartsWith(const QString& s, const QString& words) { return TMatchHelper::Match(s, words, false, true); }
bool Contains(const QString& s, const QString& words) { return TMatchHelper::Match(s, words); }
bool Exactly(const QString& s, const QString& words) { return TMatchHelper::Match(s, words, true); }

// PAYMENTS are money out of a bank account but money into a card account.
bool IsPaymentsTitle(const QString& s) { return StartsWith(s, QStringLiteral("\"PAYMENTS\"")); }

// A text more than this many times as tall as a heading word is a title in
// large type ("Activity (continued)"), never the heading word beside it.
constexpr int LargeTypeFactor = 2;

// The element after index i that can be the next word of a heading starting
// at i: a large-type title sorted in between is passed over.
const TTextElement* NextHeadingWord(const TPage& page, int i)
{
    const TTextElement* h = page.Texts.at(i);
    for (int j = i + 1; j < page.Texts.size(); ++j) {
        const TTextElement* v = page.Texts.at(j);
        if (v->Height <= LargeTypeFactor * h->Height)
            return v;
    }
    return nullptr;
}

// A date under one of the heading's date columns, or left of the first one
// (dates printed out into the margin): a row's date, not one of a page
// header ("Invoice date 23.10.2025" at the top right of every page).
bool InADateColumn(const TTextElement& date, const TLine& header)
{
    for (const TTextElement* title : header.Texts) {
        if (!TCompleteTable::IsDateColumn(title->Value()))
            continue;
        const bool leftOfTheFirst = title == header.Texts.first() && date.Right() < title->Left;
        if (date.Left <= title->Right() && (date.Right() >= title->Left || leftOfTheFirst))
            return true;
    }
    return false;
}

void ClearFlags(TCompleteTable& t)
{
    t.debits = false;
    t.credits = false;
    t.skip = false;
    t.checks = false;
    t.alltransactions = false;
}

}  // namespace

void TPDFStatementParser::FlushTable(bool keepheader, const QString& NewHeaderText, bool keepskip)
{
    const TBankProfile& bank = Bank();
    if (bank.FlushNeverKeepsHeading || (NewHeaderText.isEmpty() && bank.UntitledFlushDropsHeading))
        keepheader = false;
    TCompleteTable* O = FCurrentTable;
    if (O && O->alltransactions && O->Lines.empty())
        O->alltransactions = false;

    FCompleteTables.push_back(std::make_unique<TCompleteTable>(*FPool));
    TCompleteTable* N = FCompleteTables.back().get();
    FCurrentTable = N;
    N->LastDate = LastDate;
    if (O) {
        N->debits = O->debits;
        N->credits = O->credits;
        N->checks = O->checks;
        N->alltransactions = O->alltransactions;
        N->fromdate = O->fromdate;
        N->todate = O->todate;
        N->skip = keepskip && O->skip;
        if (keepheader) {
            // The heading counts as standing at the top of every following page.
            for (TTextElement* title : O->Header.Texts) {
                title->Top = 0;
                N->Header.AddText(title);
            }
        }
        if (!O->Lines.empty() && keepheader && bank.HeadingKeepingFlushClearsDirection) {
            N->debits = false;
            N->credits = false;
        }
        if (!keepheader && NewHeaderText.isEmpty()) {
            ClearFlags(*N);
        }
        if (bank.EveryFlushClearsDirection) {
            N->debits = false;
            N->credits = false;
            N->checks = false;
        }
    }
    N->HeaderText = NewHeaderText;
}

// ---- Rules applied to every element -------------------------------------------

TPDFStatementParser::TNext TPDFStatementParser::SectionAndTableRules(TPage& page, int& i)
{
    if (FCurrentTable->HeaderFound())
        NewHeadingInTable(page, i);
    if (IsSectionCandidate(page, i)) {
        const TNext next = SectionTitle(page, i);
        if (next != TNext::Continue)
            return next;
    }
    if (FCurrentTable->HeaderFound())
        return LineUnderHeading(page, i);
    return WithoutHeading(page, i);
}

// A page that continues a table keeps its heading when it holds dates; the
// first element of a later page decides.
void TPDFStatementParser::ContinueOnPage(const TPage& page, int i)
{
    if (page.Number <= 1 || i != 0)
        return;
    const TLine& header = FCurrentTable->Header;
    const bool hasDates = std::any_of(page.Texts.cbegin(), page.Texts.cend() - 1, [&header](const TTextElement* e) {
        return e->isDate() && InADateColumn(*e, header);
    });
    if (hasDates)
        FlushTable(true, FCurrentTable->HeaderText, false);
    else
        FlushTable(false, QString(), false);
}

// A year printed in the date column (above the dates it belongs to).
void TPDFStatementParser::YearInDateColumn(const TTextElement& h)
{
    const TLine& header = FCurrentTable->Header;
    int year = 0;
    if (h.ElementType() == tenumber && header.Texts.size() >= 2 && h.Left < header.Texts.first()->Right()
        && ReadsAsInteger(h.Value(), year) && year >= 2000 && year <= 2100)
        TDateHelper::SetWorkingYear(year);
}

// Two heading words in a row inside a table, or a sure one with a heading
// word beside it, start a new table.
void TPDFStatementParser::NewHeadingInTable(const TPage& page, int i)
{
    const TTextElement* h = page.Texts.at(i);
    const TTextElement* v = At(page, i + 1);
    const int bank = TBankRules::BankCode();
    const QString& section = FCurrentTable->HeaderText;
    if (Bank().IgnoresHeadingsInsideTables || !v)
        return;
    // A check list skipped because an activity list holds every transaction
    // stays skipped under its own heading.
    const bool skippedChecks = FCurrentTable->checks && FCurrentTable->skip;
    if ((HeaderMatchSure(h->Value(), v->Value(), bank, section) && HeaderMatchSure(v->Value(), QString(), bank, section))
        || StartsHeadingRow(*h, *v))
        FlushTable(false, section, skippedChecks);
}

// A text that may title a section: left of the heading's right edge, not one
// of two titles side by side, not a summary line with figures.
bool TPDFStatementParser::IsSectionCandidate(const TPage& page, int i) const
{
    const TTextElement* h = page.Texts.at(i);
    const TTextElement* v = At(page, i + 1);
    const TTextElement* p = At(page, i - 1);
    const TLine& header = FCurrentTable->Header;
    if (!h->isText() || (header.Right != 0 && h->Left > header.Right) || Bank().NoSectionTitles)
        return false;
    const QString& s = h->Value();
    if (i > 0 && v) {
        if (StartsWith(v->Value(), WithdrawalSections) && StartsWith(s, CreditSections))
            return false;
        if (StartsWith(s, WithdrawalSections) && StartsWith(p->Value(), CreditSections))
            return false;
    }
    if ((StartsWith(s, WithdrawalSections) || StartsWith(s, CreditSections)) && HasDigit(s))
        return false;
    return true;
}

// Flush for a section title that keeps the heading unless the bank's
// sections print their own (dropHeading).
void TPDFStatementParser::OrdinaryFlush(const QString& title, bool dropHeading)
{
    FlushTable(dropHeading ? false : FKeepHeader, title, false);
}

// The first section rule that applies to the title candidate at index i.
TPDFStatementParser::TNext TPDFStatementParser::SectionTitle(TPage& page, int i)
{
    TTextElement* h = page.Texts.at(i);
    const TTextElement* v = At(page, i + 1);
    const TSectionTitle title{h->Value(), !v || v->isText() || h->Top < v->Top};
    if (TotalsTitle(title))
        return TNext::NextElement;
    SplitAtGap(*h);
    const bool applied = NonTransactionTitle(title) || StatementInfoTitle(title) || ActivityTitle(page, title)
                         || TransfersTitle(title) || WithdrawalsTitle(title) || SummaryTitle(title)
                         || ChecksTitle(page, i, title) || DepositsTitle(title);
    return applied ? TNext::NextElement : TNext::Continue;
}

// Totals end the table (one bank prints them inside its tables).
bool TPDFStatementParser::TotalsTitle(const TSectionTitle& t)
{
    if (!Contains(t.Text, TotalWords) || Bank().TotalsInsideTables)
        return false;
    FlushTable(false, t.Text, false);
    return true;
}

// A wide gap below the table's last line ends the table; the next one goes
// on under the same heading.
void TPDFStatementParser::SplitAtGap(const TTextElement& h)
{
    if (FCurrentTable->Lines.empty())
        return;
    const TLine& last = *FCurrentTable->Lines.back();
    if (!last.Texts.isEmpty() && h.Top - last.Bottom > 2 * last.Texts.last()->Height)
        FlushTable(true, FCurrentTable->HeaderText, false);
}

// Sections that list no transactions (daily balances, returned checks).
bool TPDFStatementParser::NonTransactionTitle(const TSectionTitle& t)
{
    if (!Contains(t.Text, NonTransactionSections))
        return false;
    FlushTable(false, t.Text, false);
    FCurrentTable->skip = true;
    return true;
}

// Statement information (statement date, account number) ends the table.
bool TPDFStatementParser::StatementInfoTitle(const TSectionTitle& t)
{
    if (!StartsWith(t.Text, StatementInfoWords) || Bank().StatementInfoInsideTables)
        return false;
    FlushTable(false, FCurrentTable->HeaderText, false);
    FCurrentTable->debits = false;
    FCurrentTable->credits = false;
    FCurrentTable->checks = false;
    return true;
}

// Transfers carry no direction of their own (for one bank: the direction of
// the section before them).
bool TPDFStatementParser::TransfersTitle(const TSectionTitle& t)
{
    if (!Exactly(t.Text, QStringLiteral("\"TRANSFERS\"")))
        return false;
    const bool wasDebits = FCurrentTable->debits;
    FlushTable(FKeepHeader, t.Text, false);
    ClearFlags(*FCurrentTable);
    if (Bank().TransfersKeepDirection)
        (wasDebits ? FCurrentTable->debits : FCurrentTable->credits) = true;
    return true;
}

// Withdrawals: the next table lists money out.
bool TPDFStatementParser::WithdrawalsTitle(const TSectionTitle& t)
{
    const bool title = StartsWith(t.Text, DebitSections)
                       || (IsPaymentsTitle(t.Text) && TBankRules::StatementKind() != skCreditCard);
    if (!title || Bank().IgnoresWithdrawalSections || HasDigit(t.Text) || !t.TextLikeSuccessor)
        return false;
    OrdinaryFlush(t.Text, Bank().WithdrawalSectionsDropHeading);
    ClearFlags(*FCurrentTable);
    FCurrentTable->debits = true;
    return true;
}

// Card summaries end the table and its direction.
bool TPDFStatementParser::SummaryTitle(const TSectionTitle& t)
{
    if (!StartsWith(t.Text, QStringLiteral("\"CARDHOLDER SUMMARY\",\"SUMMARY THIS PERIOD\"")))
        return false;
    FlushTable(false, t.Text, false);
    ClearFlags(*FCurrentTable);
    return true;
}

// Checks: money out with check numbers; skipped when an activity list
// already holds every transaction.
bool TPDFStatementParser::ChecksTitle(TPage& page, int i, const TSectionTitle& t)
{
    if (!StartsWith(t.Text, CheckSections) || t.Text.size() >= 40 || HasDigit(t.Text) || !t.TextLikeSuccessor)
        return false;
    OrdinaryFlush(t.Text, Bank().CheckAndDepositSectionsDropHeading);
    ClearFlags(*FCurrentTable);
    FCurrentTable->debits = true;
    FCurrentTable->checks = true;
    FCurrentTable->skip = std::any_of(FCompleteTables.cbegin(), FCompleteTables.cend(),
                                      [](const auto& table) { return table->alltransactions; });
    AbsorbTitleLine(page, i);
    return true;
}

// Deposits: the next table lists money in.
bool TPDFStatementParser::DepositsTitle(const TSectionTitle& t)
{
    const bool title = StartsWith(t.Text, CreditSections)
                       || (IsPaymentsTitle(t.Text) && TBankRules::StatementKind() == skCreditCard);
    if (!title || Contains(t.Text, QStringLiteral("\"RATES\"")) || Bank().IgnoresDepositSections
        || HasDigit(t.Text) || !t.TextLikeSuccessor)
        return false;
    OrdinaryFlush(t.Text, Bank().CheckAndDepositSectionsDropHeading);
    ClearFlags(*FCurrentTable);
    FCurrentTable->credits = true;
    return true;
}

// A section listing all transactions of the account: separate check lists are
// then redundant. ACCOUNT ACTIVITY continuing a debit list on a later page
// (one bank prints it so) stays a debit list.
bool TPDFStatementParser::ActivityTitle(const TPage& page, const TSectionTitle& section)
{
    const QString& title = section.Text;
    if (!Exactly(title, ActivitySections))
        return false;
    const bool continuesDebits = Exactly(title, QStringLiteral("\"ACCOUNT ACTIVITY\""))
                                 && Bank().AccountActivityContinuesDebits && FCurrentTable
                                 && FCurrentTable->debits && page.Number > 1;
    FlushTable(false, title, false);
    TCompleteTable& t = *FCurrentTable;
    ClearFlags(t);
    t.HeaderText = title;
    t.debits = continuesDebits;
    t.alltransactions = !continuesDebits;
    if (!Bank().ActivityKeepsCheckTables)
        for (const auto& table : FCompleteTables)
            if (table->checks)
                table->skip = true;
    return true;
}

// The rest of a check section's title line belongs to the title.
void TPDFStatementParser::AbsorbTitleLine(TPage& page, int i)
{
    TTextElement* h = page.Texts.at(i);
    int j = i + 1;
    while (j < page.Texts.size() - 1) {
        const TTextElement* e = page.Texts.at(j);
        if (e->Top == h->Top) {
            SetText(*h, h->Value() + u' ' + e->Value());
            h->Width = e->Right() - h->Left;
            RemoveElement(page, j);
            continue;
        }
        if (h->Bottom() < e->Top)
            break;
        ++j;
    }
}

// ---- Lines ----------------------------------------------------------------------

TPDFStatementParser::TNext TPDFStatementParser::LineUnderHeading(TPage& page, int& i)
{
    TTextElement* h = page.Texts.at(i);
    TLine& header = FCurrentTable->Header;
    // Dates printed left of the date title widen the date column.
    if (h->isDate() && !header.Texts.isEmpty() && h->Right() < header.Left
        && Contains(header.Texts.first()->Value(), DateStartWords)) {
        header.Texts.first()->Left = h->Left;
        header.Left = h->Left;
    }
    if (!h->UnderLine(header) || FCurrentTable->InLines(h))
        return TNext::NextElement;
    if (h->isDate())
        FCurrentTable->LastDate = h->Value();
    else if (Bank().OnlyDatesStartLinesUnderHeading)
        return TNext::NextElement;
    std::unique_ptr<TLine> line = FCurrentTable->FindLine(page, h, i);
    if (!line)
        return TNext::NextElement;
    FCurrentTable->AddLine(std::move(line));
    return TNext::SameIndex;
}

TPDFStatementParser::TNext TPDFStatementParser::WithoutHeading(TPage& page, int& i)
{
    TTextElement* h = page.Texts.at(i);
    const TTextElement* v = At(page, i + 1);
    const int bank = TBankRules::BankCode();
    const TTextElement* w = NextHeadingWord(page, i);
    if (w && HeaderMatchSure(h->Value(), w->Value(), bank, FCurrentTable->HeaderText)
        && ContainsHeadingWord(w->Value()))
        return FindHeader(page, h, i) ? TNext::SameIndex : TNext::NextElement;

    std::unique_ptr<TLine> line;
    const auto startsFreeLine = [&] { return !FCurrentTable->InLines(h) && FCurrentTable->FirstInLine(page, h, i); };
    if ((h->isDate() || FCurrentTable->checks || h->StartsWithDate()) && startsFreeLine()) {
        // A date followed by one a few weeks later is a statement period.
        const bool period = v && v->isDate() && v->DateValue() > h->DateValue() + 20;
        if (!period)
            line = FCurrentTable->FindLine(page, h, i);
    }
    if (!line && h->isWholeNumber() && v && (v->isDate() || v->StartsWithDate()) && startsFreeLine())
        line = FCurrentTable->FindLine(page, h, i);
    if (!line)
        return TNext::NextElement;

    // A line outside any table becomes a table of its own, under a heading
    // made up from its cells; the section's marks carry on.
    // The aligned cells stay in header order: the table pass reads them by
    // position.
    TLine* added = FCurrentTable->AddLine(std::move(line));
    FCurrentTable->ArtificialHeader(*added);
    SortTextElements(added->Texts, TextElementLeftComparer);
    FCurrentTable->AdjustLineToHeader(*added);
    FlushTable(false, FCurrentTable->HeaderText, true);
    return TNext::SameIndex;
}
