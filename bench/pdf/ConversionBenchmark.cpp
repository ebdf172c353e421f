// A whole statement conversion (page text extraction, statement run, QIF
// lines) against plain MuPDF structured-text extraction of the same generated
// statement, with the ratio at the end. Conversion/<pages> shows how the time
// grows with the length of the statement.
//
// For memory measurements (/usr/bin/time -v) without the benchmark around it:
//     bench_conversion --write <pages> <file.pdf>   writes a generated statement
//     bench_conversion --convert <file.pdf>         converts it once
#include "BenchSupport.h"
#include "PDFStatementParser.h"
#include "ParsedTransaction.h"
#include "QIFParser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int Pages = 500;

// The settings a session gives a month-first statement.
TParseSettings Settings()
{
    TParseSettings settings;
    settings.DateOrder = QStringLiteral("M/D/Y");
    settings.UserYear = 2017;
    settings.WorkingYear = 2017;
    return settings;
}

// The file to QIF lines, as the command line does it (the statement stays
// with the caller, who frees it outside the measured time).
QStringList Convert(const QString& path, TParsedStatement& statement)
{
    TPDFStatementParser parser;
    statement = parser.Parse(path, Settings());
    const QString amountFormat = TQIFParser::WithNegativeSection("0.00");
    const QString sharesFormat = TQIFParser::WithNegativeSection("0.000000");
    QStringList lines, work;
    bool first = true;
    for (TParsedTransaction* T : statement.Transactions()) {
        if (first)
            lines += TQIFParser::QIFAccountInfo(T->Account(), work, "Bank", "Checking", TQIFParser::Quicken2017);
        lines += TQIFParser::TransactionToQIF(*T, work, amountFormat, sharesFormat, true, TQIFParser::Quicken2017);
        first = false;
    }
    return lines;
}

void Free(TParsedStatement& statement) { statement = TParsedStatement(); }

void PlainMuPDF(benchmark::State& state)
{
    const QByteArray path = GeneratedStatementFile(static_cast<int>(state.range(0)), true).toLocal8Bit();
    for (auto _ : state)
        if (!ExtractWithMuPDF(path))
            state.SkipWithError("MuPDF failed");
}

void Conversion(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const QString path = GeneratedStatementFile(pages, true);
    qsizetype lines = 0;
    for (auto _ : state) {
        TParsedStatement statement;
        lines = Convert(path, statement).size();
        state.PauseTiming();
        Free(statement);
        state.ResumeTiming();
    }
    state.counters["qif_lines"] = static_cast<double>(lines);
    state.counters["per_page"] = benchmark::Counter(static_cast<double>(pages),
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
}

BENCHMARK(PlainMuPDF)->Arg(Pages)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Conversion)->Arg(50)->Arg(100)->Arg(250)->Arg(Pages)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Conversion against plain extraction of the 500-page file, measured in
// alternating pairs in CPU time so that other work on the machine weighs on
// both alike. The median of the pairs' ratios.
double InterleavedRatio(int pairs)
{
    const QString path = GeneratedStatementFile(Pages, true);
    const QByteArray file = path.toLocal8Bit();
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const double t0 = CpuSeconds();
        ExtractWithMuPDF(file);
        const double t1 = CpuSeconds();
        TParsedStatement statement;
        benchmark::DoNotOptimize(Convert(path, statement));
        const double t2 = CpuSeconds();
        Free(statement);
        ratios.push_back((t2 - t1) / (t1 - t0));
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        WriteGeneratedStatement(QString::fromLocal8Bit(argv[3]), std::max(1, std::atoi(argv[2])), true);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--convert") == 0) {
        TParsedStatement statement;
        const qsizetype lines = Convert(QString::fromLocal8Bit(argv[2]), statement).size();
        std::printf("%lld QIF lines, %lld transactions\n", static_cast<long long>(lines),
                    static_cast<long long>(statement.Transactions().size()));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    GeneratedStatementFile(Pages, true);   // written before any timing
    benchmark::RunSpecifiedBenchmarks();
    std::printf("Conversion / plain MuPDF extraction, median of 9 alternating pairs (CPU time): %.2f (target 2.00)\n",
                InterleavedRatio(9));
    benchmark::Shutdown();
    return 0;
}
