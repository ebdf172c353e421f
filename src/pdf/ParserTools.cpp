#include "ParserTools.h"

#include "MatchHelper.h"
#include "TextTools.h"

#include <climits>

namespace ParserTools {

const QString ThroughOrTo = QStringLiteral("\"THROUGH\",\"TO\"");
const QString YearWords = QStringLiteral("\"as of\",\"year\",\"TO\",\"THROUGH\"");

bool ReadsAsInteger(const QString& s, int& value)
{
    qsizetype start = 0;
    while (start < s.size() && s.at(start) == u' ')
        ++start;
    qint64 v = 0;
    if (!TextTools::ReadWholeNumber(QStringView(s).mid(start), v) || v > INT_MAX || v < INT_MIN)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool IsPositiveInteger(const QString& s)
{
    int v = 0;
    return ReadsAsInteger(s, v) && v > 0;
}

TWord::TWord(const QString& word) : FWord(word), FList(u'"' + word + u'"') {}

bool TWord::Matches(const QString& text) const
{
    return TMatchHelper::Match(text, FList, true) || text.trimmed().compare(FWord, Qt::CaseInsensitive) == 0;
}

TWordPairs::TWordPairs(std::initializer_list<TWordPair> pairs) : FPairs(pairs)
{
    QStringList firsts;
    for (const TWordPair& p : FPairs)
        firsts << p.First.List();
    FFirstWords = firsts.join(u',');
}

bool TWordPairs::Matches(const QString& first, const QString& second) const
{
    // Words made only of punctuation are not among the first words.
    if (!TMatchHelper::Match(first, FFirstWords, true))
        return false;
    for (const TWordPair& p : FPairs)
        if (p.First.Matches(first) && p.Second.Matches(second))
            return true;
    return false;
}

}  // namespace ParserTools
