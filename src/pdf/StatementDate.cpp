#include "StatementDate.h"

#include "DateHelper.h"
#include "RecognitionState.h"
#include "TextTools.h"

#include <QStringList>

#include <cmath>

namespace {

// A date written in words runs over at most this many words: "Tuesday, March
// 7, 2017", "7. März 2017".
constexpr int MostWordsOfADate = 4;

// A word a date can begin with: a number, or a month name ("Mar", "MARCH",
// "mars").
bool MayBeginDate(const QString& word)
{
    if (word.isEmpty())
        return false;
    if (TextTools::IsAsciiDigit(word.at(0)))
        return true;
    return word.size() >= 3 && TDateHelper::LocateMonth(word.left(3)) > 0;
}

// A date with its year printed (a day number above 0), else 0. A comma after
// the day may be left out ("May 31, 2017" as "May 31 2017"): a statement's
// own date is printed in more forms than its rows.
double FullDate(const QString& text)
{
    double d = 0;
    if (TDateHelper::ConvertDate(text, d, -1) && d > 0)
        return d;
    const QString withoutCommas = QString(text).remove(u',');
    return withoutCommas != text && TDateHelper::ConvertDate(withoutCommas, d, -1) && d > 0 ? d : 0;
}

// Whether the text may hold a date with its year: three groups of digits
// ("06/30/17"), two and a word ("May 31, 2017"), or one of eight digits.
bool MayHoldFullDate(const QString& text)
{
    int groups = 0;
    int longest = 0;
    int run = 0;
    bool letters = false;
    for (const QChar c : text) {
        if (TextTools::IsAsciiDigit(c)) {
            if (run++ == 0)
                ++groups;
            longest = std::max(longest, run);
        } else {
            run = 0;
            letters = letters || c.isLetter();
        }
    }
    return groups >= 3 || (groups == 2 && letters) || longest == 8;
}

class TDateCollector {
public:
    explicit TDateCollector(double today) : FToday(today) {}

    // The full dates printed in a row's text: at every word that can begin a
    // date, the longest run of words that reads as one; and a period.
    void ReadText(const QString& text)
    {
        if (!MayHoldFullDate(text))
            return;
        // A period may be joined by an en or em dash ("01.03.2017 – 31.03.2017").
        const QString dashed = QString(text).replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-');
        double from = 0, to = 0;
        if (TDateHelper::FindDateRange(dashed, from, to) && from > 0 && to > from)
            Period(from, to);
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        for (int w = 0; w < words.size(); ++w) {
            if (!MayBeginDate(words.at(w)))
                continue;
            for (int n = std::min<int>(MostWordsOfADate, words.size() - w); n >= 1; --n) {
                const double d = FullDate(words.mid(w, n).join(u' '));
                if (d > 0) {
                    Date(d);
                    w += n - 1;
                    break;
                }
            }
        }
    }

    void ReadDateElement(const TTextElement& e)
    {
        if (e.isDate() && MayHoldFullDate(e.Value()))
            Date(FullDate(e.Value()));
    }

    bool Found() const { return FResult.Closing > 0; }
    TStatementDate Result() const { return FResult; }

private:
    void Date(double d)
    {
        if (d > 0 && std::floor(d) <= FToday && d > FResult.Closing) {
            FResult.Closing = d;
            FResult.PeriodStart = 0;
        }
    }
    void Period(double from, double to)
    {
        Date(to);
        if (to == FResult.Closing)
            FResult.PeriodStart = from;
    }

    double FToday;
    TStatementDate FResult;
};

// The texts of the rows of the page above its first table heading, each
// row's elements joined by blanks in reading order.
QStringList RowsAboveHeading(const TPage& page, const TStatementDate::THeadingAt& headingAt)
{
    QStringList rows;
    const QList<TTextElement*>& texts = page.Texts;
    int top = 0;
    for (int i = 0; i < texts.size(); ++i) {
        if (headingAt(page, i))
            break;
        const TTextElement* e = texts.at(i);
        if (rows.isEmpty() || e->Top != top)
            rows << e->Value();
        else
            rows.last() += u' ' + e->Value();
        top = e->Top;
    }
    return rows;
}

}  // namespace

TStatementDate TStatementDate::Read(const TPageList& pages, double today, const THeadingAt& headingAt)
{
    if (pages.empty())
        return {};
    // The dates are read in a copy of the run's recognition state: what they
    // would teach must not decide how the statement's rows are read.
    TRecognitionState aside = TRecognitionState::Current();
    const TRecognitionScope scope(aside);
    TDateCollector top(today);
    for (const QString& row : RowsAboveHeading(*pages.front(), headingAt))
        top.ReadText(row);
    if (top.Found())
        return top.Result();
    TDateCollector anywhere(today);
    for (const auto& page : pages)
        for (const TTextElement* e : page->Texts)
            anywhere.ReadDateElement(*e);
    return anywhere.Result();
}
