// The window's review list over the generated 500-page statement (about
// 24,000 transactions): filling it (rows, texts, the Qt model, fitted
// columns) and sorting it by Amount and by Date, against the command-line
// conversion of the same file in the same run. Targets: filling adds less
// than a quarter to the conversion; a sort takes less than 100 ms.
#include "BenchSupport.h"
#include "CommandLineConversion.h"
#include "ConversionSession.h"
#include "DateHelper.h"
#include "MainWindow.h"
#include "ParsedTransactionView.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Pages = 500;

// Answers no dialog and shows nothing, as a run without a window.
class TSilentToolkit : public ISessionToolkit {
public:
    Answer AppMessageBox(const QString&, Icon, Buttons, const QString&) override { return Answer::Ok; }
    QStringList OpenFileDialog(const FileDialog&) override { return {}; }
    QString SaveFileDialog(const FileDialog&) override { return {}; }
    void ProcessPendingEvents() override {}
    void SetBusy(bool) override {}
    void ShellOpen(const QString&) override {}
};

QString Statement() { return GeneratedStatementFile(Pages, true); }

QString OutputFile()
{
    static QTemporaryDir dir;
    return dir.filePath("statement.qif");
}

// `tarnwick statement.pdf statement.qif`: read, then write every transaction.
int ConvertOnCommandLine()
{
    TDateHelper::ResetState();
    TSilentToolkit toolkit;
    TConversionSession session(toolkit);
    session.Options().Year = 2017;
    TCommandLineConversion conversion(session);
    conversion.LoadFromCommandLine({Statement(), OutputFile()});
    return conversion.Report().TransactionsWritten;
}

// The main window, shown offscreen, with the statement read once. It goes
// before the application object does.
std::unique_ptr<TfmMain> window;

TfmMain& Window()
{
    if (!window) {
        TDateHelper::ResetState();
        window = std::make_unique<TfmMain>();
        window->resize(1200, 800);
        window->show();
        window->Session().Options().Year = 2017;
        window->Session().ParsePDFFile(Statement(), true);
        QApplication::processEvents();
    }
    return *window;
}

// The window's share of a load: review rows with their texts, the model's
// reset, the view's layout with fitted columns.
void Fill()
{
    Window().Session().UpdateTransactionsView();
    QApplication::processEvents();
}

void Sort(int column)
{
    Window().Session().SortByColumn(column);
    QApplication::processEvents();
}

void CommandLineConversion(benchmark::State& state)
{
    int written = 0;
    for (auto _ : state)
        written = ConvertOnCommandLine();
    state.counters["transactions"] = written;
}

void FillReviewList(benchmark::State& state)
{
    Window();
    for (auto _ : state)
        Fill();
    state.counters["rows"] = Window().Session().ReviewList().Count();
}

void SortReviewList(benchmark::State& state)
{
    const int column = static_cast<int>(state.range(0));
    Fill();
    for (auto _ : state)
        Sort(column);  // ascending and descending by turns
}

BENCHMARK(CommandLineConversion)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(FillReviewList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SortReviewList)
    ->ArgName("column")
    ->Arg(TParsedTransactionView::AmountColumn)
    ->Arg(TParsedTransactionView::DateColumn)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

template <class Work>
double CpuSecondsOf(Work work)
{
    const double start = CpuSeconds();
    work();
    return CpuSeconds() - start;
}

// Filling against the command-line conversion, measured in alternating pairs
// in CPU time so that other work on the machine weighs on both alike. The
// median of the pairs' ratios.
double InterleavedFillRatio(int pairs)
{
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const double conversion = CpuSecondsOf(ConvertOnCommandLine);
        const double fill = CpuSecondsOf(Fill);
        ratios.push_back(fill / conversion);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

double MedianSortMilliseconds(int column, int runs)
{
    Fill();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(1000 * CpuSecondsOf([column] { Sort(column); }));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads and writes settings: never the user's own.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Statement();  // written before any timing
    benchmark::RunSpecifiedBenchmarks();
    std::printf("Filling the review list / command-line conversion, median of 7 alternating pairs (CPU time): "
                "%.3f (target below 0.25)\n",
                InterleavedFillRatio(7));
    std::printf("Sort by Amount, median of 9 (CPU time): %.1f ms (target below 100 ms)\n",
                MedianSortMilliseconds(TParsedTransactionView::AmountColumn, 9));
    std::printf("Sort by Date, median of 9 (CPU time): %.1f ms (target below 100 ms)\n",
                MedianSortMilliseconds(TParsedTransactionView::DateColumn, 9));
    window.reset();
    benchmark::Shutdown();
    return 0;
}
