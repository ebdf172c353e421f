// The QIF writer on a typical bank record, and the number and date patterns it
// uses, per call.
#include "DateSerial.h"
#include "Formatting.h"
#include "QIFParser.h"

#include <benchmark/benchmark.h>

namespace {

void TypicalRecord(benchmark::State& state)
{
    TParsedTransaction t;
    t.SetDate(DateSerial::RecognisedFromDate(QDate(2017, 3, 7)));
    t.SetCheckNum("1043");
    t.SetAmount(-45.1);
    t.SetMemo("CHECK 1043 GROCERY OUTLET");
    t.SetPayee("GROCERY OUTLET");
    QStringList lines;
    for (auto _ : state)
        benchmark::DoNotOptimize(TQIFParser::TransactionToQIF(t, lines, "0.00;-0.00", "0.000000;-0.000000", true,
                                                              TQIFParser::Quicken2017));
}
BENCHMARK(TypicalRecord);

void NumberPattern(benchmark::State& state)
{
    double value = -1234.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Formatting::FormatNumber(",0.00;-,0.00", value));
        value += 0.01;
    }
}
BENCHMARK(NumberPattern);

void DatePattern(benchmark::State& state)
{
    const double day = DateSerial::RecognisedFromDate(QDate(2017, 3, 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(Formatting::FormatDate("MM\"/\"DD\"'\"YYYY", day));
}
BENCHMARK(DatePattern);

}  // namespace

BENCHMARK_MAIN();
