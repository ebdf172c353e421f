// Page text extraction against plain MuPDF structured-text extraction over
// the same 500-page statement (100,000 text runs), with the ratio at the end.
// ReadBlocksOnly and ClassifyOnly show the shares of reading the text blocks
// and of classifying the element texts.
#include "BenchSupport.h"
#include "DateHelper.h"
#include "PDFExtractor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Pages = 500;   // 50 rows a page, four runs a row: 200 a page

QString StatementFile() { return GeneratedStatementFile(Pages); }

std::size_t ProcessFile(const QString& path)
{
    TPageList pages;
    TPDF2Extractor::Process(path, pages);
    std::size_t elements = 0;
    for (const auto& p : pages)
        elements += p->Texts.size();
    return elements;
}

void PlainMuPDF(benchmark::State& state)
{
    const QByteArray path = StatementFile().toLocal8Bit();
    for (auto _ : state)
        if (!ExtractWithMuPDF(path))
            state.SkipWithError("MuPDF failed");
}

void ReadBlocksOnly(benchmark::State& state)
{
    const QString path = StatementFile();
    for (auto _ : state) {
        std::size_t blocks = 0;
        TPDF2Extractor::ReadBlocks(path, nullptr, [&](TPageBlocks& p) { blocks += p.Blocks.size(); });
        benchmark::DoNotOptimize(blocks);
    }
}

// The share of text classification (date, amount and keyword recognition)
// in Process: one element for each text the reader hands over.
void ClassifyOnly(benchmark::State& state)
{
    QStringList texts;
    TPDF2Extractor::ReadBlocks(StatementFile(), nullptr, [&](TPageBlocks& p) {
        for (const TTextBlock& b : p.Blocks)
            texts << b.Text.trimmed();
    });
    for (auto _ : state) {
        TDateHelper::ConsiderDotAsSeparator(true);
        int dates = 0;
        for (const QString& t : texts) {
            const TTextElement e(t);
            LearnDateSeparators(e);
            dates += e.isDate();
        }
        benchmark::DoNotOptimize(dates);
    }
}

void Process(benchmark::State& state)
{
    const QString path = StatementFile();
    std::size_t elements = 0;
    for (auto _ : state) {
        elements = ProcessFile(path);
        benchmark::DoNotOptimize(elements);
    }
    state.counters["elements"] = static_cast<double>(elements);
}

BENCHMARK(PlainMuPDF)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ReadBlocksOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ClassifyOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Process)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Process against plain extraction, measured in alternating pairs in CPU
// time, so that other work on the machine weighs on both alike. The median of
// the pairs' ratios.
double InterleavedRatio(int pairs)
{
    const QString path = StatementFile();
    const QByteArray file = path.toLocal8Bit();
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const double t0 = CpuSeconds();
        ExtractWithMuPDF(file);
        const double t1 = CpuSeconds();
        benchmark::DoNotOptimize(ProcessFile(path));
        const double t2 = CpuSeconds();
        ratios.push_back((t2 - t1) / (t1 - t0));
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    StatementFile();   // written before any timing
    benchmark::RunSpecifiedBenchmarks();
    std::printf("Process / plain MuPDF extraction, median of 9 alternating pairs (CPU time): %.2f (target 1.30)\n",
                InterleavedRatio(9));
    benchmark::Shutdown();
    return 0;
}
