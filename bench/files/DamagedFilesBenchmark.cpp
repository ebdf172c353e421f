// Damaged or hostile settings and language files cost milliseconds: a list
// of 100,000 entries, a list count of 99,999,999, and 40,000 language
// sections, each read the way the program reads them.
#include "LanguageFile.h"
#include "Storage.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray HugeSettings()
{
    QByteArray file = "[main]\nDateFormatList=99999999\nFileTarget=YNAB\n[main_DateFormatList]\n";
    for (int i = 0; i < 100000; ++i)
        file += QByteArray::number(i) + "=MM/DD/YYYY\n";
    return file;
}

void BM_ReadSettingsWithAHugeList(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath("Tarnwick.ini");
    QFile file(fileName);
    file.open(QIODevice::WriteOnly);
    file.write(HugeSettings());
    file.close();
    for (auto _ : state) {
        TStorage store;
        store.AssignFile(fileName);
        QStringList list;
        store.ReadStringList("DateFormatList", list);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_ReadSettingsWithAHugeList)->Unit(benchmark::kMillisecond);

void BM_ParseLanguageFileWithManySections(benchmark::State& state)
{
    QByteArray file;
    for (int i = 0; i < 40000; ++i)
        file += "[Section" + QByteArray::number(i) + "]\n1 = text\n";
    for (auto _ : state) {
        const TLanguageFileContent content = TLanguageFileContent::Parse(file);
        benchmark::DoNotOptimize(content.Section("TfmMain"));
    }
}
BENCHMARK(BM_ParseLanguageFileWithManySections)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
