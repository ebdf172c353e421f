#include "MonthWords.h"

#include <QStringList>

namespace MonthWords {

namespace {

template <typename Word>
QString CommaList(Word word)
{
    QStringList entries;
    for (int m = 0; m < 12; ++m) {
        const std::string_view w = word(m);
        entries << u'"' + QString::fromLatin1(w.data(), qsizetype(w.size())) + u'"';
    }
    return entries.join(u',');
}

}  // namespace

QString AbbreviationList() { return CommaList(Abbreviation); }

QString FullNameList()
{
    return CommaList([](int m) { return EnglishNames[m]; });
}

}  // namespace MonthWords
