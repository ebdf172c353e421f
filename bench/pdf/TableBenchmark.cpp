// Line assembly and the placed-element test over one table that grows across
// pages, as under a heading kept from page to page. The time per element
// should stay flat as the table grows (Complexity reports the fit).
#include "BankRules.h"
#include "CompleteTable.h"
#include "DateHelper.h"
#include "FormatSettings.h"
#include "PDFElements.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int RowsPerPage = 50;

void AddElement(TPage& page, const QString& text, int top, int left, int width)
{
    LearnDateSeparators(*page.AddText(std::make_unique<TTextElement>(text, top, left, 10, width)));
}

// A statement page: date, description, amount and balance on every row, every
// third row with a wrapped description.
std::unique_ptr<TPage> StatementPage(int number)
{
    auto page = std::make_unique<TPage>();
    page->Number = number;
    int top = 200;
    for (int r = 0; r < RowsPerPage; ++r) {
        const int n = number * RowsPerPage + r;
        AddElement(*page, QStringLiteral("%1/%2").arg(1 + n % 12).arg(1 + n % 28), top, 20, 30);
        AddElement(*page, QStringLiteral("CARD PURCHASE %1").arg(n), top, 100, 90);
        AddElement(*page, QStringLiteral("%1.50").arg(n % 997), top, 305, 30);
        AddElement(*page, QStringLiteral("%1.25").arg(10000 + n), top, 405, 40);
        top += 12;
        if (r % 3 == 0) {
            AddElement(*page, QStringLiteral("SEATTLE WA %1").arg(n), top, 100, 80);
            top += 12;
        }
    }
    return page;
}

void SetHeader(TCompleteTable& table, TElementPool& pool)
{
    table.Header.AddText(pool.Create("Date", 180, 20, 10, 30));
    table.Header.AddText(pool.Create("Description", 180, 100, 10, 80));
    table.Header.AddText(pool.Create("Amount", 180, 300, 10, 40));
    table.Header.AddText(pool.Create("Balance", 180, 400, 10, 50));
}

// The statement run's walk under a heading: every element not yet placed
// that lies under the heading starts a line.
void Walk(TCompleteTable& table, TPage& page)
{
    for (int i = 0; i < page.Texts.size();) {
        TTextElement* h = page.Texts.at(i);
        if (!h->UnderLine(table.Header) || table.InLines(h)) {
            ++i;
            continue;
        }
        if (h->isDate())
            table.LastDate = h->Value();
        table.AddLine(table.FindLine(page, h, i));
    }
}

void PrepareState()
{
    SetSystemFormat(TFormatSettings::EnglishUS());
    TBankRules::Reset();
    TDateHelper::ResetState();
    TDateHelper::SetPreferredDateFormat("M/D/Y");
    TDateHelper::SetCurrentYear(2017);
    TDateHelper::SetWorkingYear(2017);
}

// range(0) pages of one table; reports the time per page element.
void BM_WalkOneGrowingTable(benchmark::State& state)
{
    PrepareState();
    const int pages = static_cast<int>(state.range(0));
    std::int64_t elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<TPage>> list;
        for (int p = 0; p < pages; ++p)
            list.push_back(StatementPage(p));
        TElementPool pool;
        TCompleteTable table(pool);
        SetHeader(table, pool);
        state.ResumeTiming();
        for (auto& page : list) {
            elements += page->Texts.size();
            Walk(table, *page);
        }
        benchmark::DoNotOptimize(table.Lines.size());
    }
    state.SetItemsProcessed(elements);
    state.SetComplexityN(pages);
}
BENCHMARK(BM_WalkOneGrowingTable)->RangeMultiplier(4)->Range(1, 256)->Unit(benchmark::kMillisecond)->Complexity();

// InLines over every element of one page against a table of range(0) pages.
void BM_InLinesAgainstATableOfPages(benchmark::State& state)
{
    PrepareState();
    const int pages = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<TPage>> list;
    for (int p = 0; p < pages; ++p)
        list.push_back(StatementPage(p));
    TElementPool pool;
    TCompleteTable table(pool);
    SetHeader(table, pool);
    for (auto& page : list)
        Walk(table, *page);
    const TPage& probe = *list.back();
    for (auto _ : state) {
        int placed = 0;
        for (const TTextElement* e : probe.Texts)
            placed += table.InLines(e);
        benchmark::DoNotOptimize(placed);
    }
    state.SetItemsProcessed(state.iterations() * probe.Texts.size());
    state.SetComplexityN(pages);
}
BENCHMARK(BM_InLinesAgainstATableOfPages)->RangeMultiplier(4)->Range(1, 256)->Complexity();

}  // namespace

BENCHMARK_MAIN();
