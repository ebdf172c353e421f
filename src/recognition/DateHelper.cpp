// Date recognition: the date orders and the state, reading the parts of a
// cleaned-up text in the orders, and the public interface. The clean-up of a
// text is in DateCleanUp.cpp, the month words in MonthWords.cpp.
#include "DateHelper.h"

#include "Clock.h"
#include "DateCleanUp.h"
#include "DateSerial.h"
#include "FormatSettings.h"
#include "MatchHelper.h"
#include "MonthWords.h"
#include "RecognitionState.h"
#include "Shortcuts.h"
#include "TextTools.h"

#include <QDate>

#include <algorithm>
#include <array>

using TextTools::IsAsciiDigit;
using TextTools::Trimmed;

namespace {

// The date state of the recognition state current on this thread.
inline TDateState& State() { return TRecognitionState::Current().Dates; }

// Turns every "," and every character of the separator list into "/" (the
// list holds single characters only: the system's date separator and fixed
// ones).
void UnifySeparators(QString& t)
{
    TDateHelper::GetDateSeparators();
    const TDateState& st = State();
    auto isSeparator = [&st](QChar c) {
        const char16_t u = c.unicode();
        if (u < 128)
            return u == u',' || ((st.SeparatorAscii[u >> 6] >> (u & 63)) & 1) != 0;
        return st.SeparatorOther.contains(c);
    };
    const auto first = std::find_if(t.cbegin(), t.cend(), isSeparator);
    if (first == t.cend())
        return;
    for (auto i = first - t.cbegin(); i < t.size(); ++i)
        if (isSeparator(t[i]))
            t[i] = u'/';
}

// The part positions of a date order such as "d/m/y": the number of "/" in
// front of each letter.
struct TPartOrder {
    int Day = -1;
    int Month = -1;
    int Year = -1;
};

TPartOrder PartOrderOf(const QString& order)
{
    TPartOrder po;
    int part = 0;
    for (QChar c : order) {
        switch (c.toLower().unicode()) {
        case u'/': ++part; break;
        case u'd': po.Day = part; break;
        case u'm': po.Month = part; break;
        case u'y': po.Year = part; break;
        default: break;
        }
    }
    return po;
}

// The part positions of the date orders, in the order of the list.
const std::array<TPartOrder, 3>& OrderParts()
{
    static const std::array<TPartOrder, 3> parts = [] {
        const QStringList& orders = TDateHelper::GetDefaultDateFormats();
        Q_ASSERT(orders.size() == 3);
        std::array<TPartOrder, 3> p;
        for (int i = 0; i < 3; ++i)
            p[i] = PartOrderOf(orders.at(i));
        return p;
    }();
    return parts;
}

struct TDateParts {
    QStringView Part[3];
};

// The decimal digits of a year above 0, written into `buffer`.
QStringView YearDigits(int year, char16_t (&buffer)[12])
{
    qsizetype start = std::size(buffer);
    do {
        buffer[--start] = char16_t(u'0' + year % 10);
        year /= 10;
    } while (year > 0);
    return QStringView(buffer + start, std::size(buffer) - start);
}

// Splits at "/" into exactly two or three parts; false for any other count.
bool SplitTwoOrThree(QStringView t, TDateParts& parts, qsizetype& count)
{
    count = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t[i] != u'/')
            continue;
        if (count == 3)
            return false;
        parts.Part[count++] = t.mid(start, i - start);
        start = i + 1;
    }
    return count >= 2;
}

struct TOrderResult {
    bool Success = false;
    QDate Date;        // invalid for an accepted 29 February of a year without one
    int Day = 0;
    qint64 YearValue = 0;  // the year part as written
};

// Reads the three parts in one date order.
TOrderResult ReadInOrder(const TDateParts& parts, const TPartOrder& order, int currentYear)
{
    using TextTools::ReadWholeNumber;
    TOrderResult result;
    if (order.Day < 0 || order.Month < 0 || order.Year < 0)
        return result;

    const QStringView dayText = Trimmed(parts.Part[order.Day]);
    qint64 day = 0;
    if (dayText.size() > 2 || !ReadWholeNumber(dayText, day) || day < 1)
        return result;

    // A year part that is not a number (the words after "12/05 COFFEE SHOP",
    // the marker of "1.05 CR") makes the order fail: reading it as the year
    // 2000 would turn descriptions and amounts into dates.
    const QStringView yearText = Trimmed(parts.Part[order.Year]);
    qint64 y0 = 0;
    if (yearText.isEmpty() || !ReadWholeNumber(yearText, y0))
        return result;
    const qint64 horizon = qint64(currentYear) + 30;
    const bool yearAccepted = y0 > 1901 || (y0 < 70 && 2000 + y0 < horizon) || (y0 >= 70 && 1900 + y0 < horizon);
    if (!yearAccepted)
        return result;
    qint64 year = y0;
    if (year < 100)
        year += y0 < 50 ? 2000 : 1900;

    const QStringView monthText = Trimmed(parts.Part[order.Month]);
    if (monthText.isEmpty())
        return result;
    qint64 month = TextTools::WholeNumberOr(monthText, 0);
    if (month == 0)
        month = MonthWords::MonthNumber(monthText);
    if (month < 1)
        return result;

    // Calendar dates are kept to years 1 to 9999, the range every output
    // pattern can write.
    const bool inRange = year >= 1 && year <= 9999 && month <= 12;
    const QDate date = inRange ? QDate(int(year), int(month), int(day)) : QDate();
    if (date.isValid() || (day == 29 && month == 2)) {
        result.Success = true;
        result.Date = date;
        result.Day = int(day);
        result.YearValue = y0;
    }
    return result;
}

// Whether a date read in some order is unambiguous enough to tell the order
// of the whole statement.
bool ConfirmsOrder(const TOrderResult& r, const QString& t, const QString& s)
{
    if (r.Day < 13 || r.Day > 31 || TextTools::IsWholeNumber(t))
        return false;
    const qint64 y0 = r.YearValue;
    const bool hasSeparator = s.contains(u'/') || s.contains(u'.') || s.contains(u'-');
    if (!hasSeparator && !(y0 > 2000 && y0 < qint64(TClock::CurrentYear()) + 100))
        return false;
    return y0 > 100 || y0 == TClock::CurrentYear() % 100;
}

// The last steps: the separators become "/", the parts are read in the date
// orders, starting with `firstOrder`; an unambiguous date names the order it
// confirms (the reading only reports it). t is the cleaned-up text, s the
// text as given.
bool ReadDate(QString& t, const QString& s, TDateReading& reading, qsizetype firstOrder, int YearToUse)
{
    double& aDate = reading.Date;
    const qsizetype firstDot = t.indexOf(u'.');
    if (firstDot >= 0) {
        // While dots separate no dates, only a day, month and year joined by
        // two dots is still read (01.03.2017 after a 2.892,30 or a 03/01/2017).
        if (!DotCountsAsDateSeparator() && !DateCleanUp::IsDottedNumericDate(t))
            return false;
        if (!DotCountsAsDateSeparator())
            t.replace(u'.', u'/');
        if (MonthWords::MonthNumber(QStringView(t).left(firstDot)) > 0)
            t[firstDot] = u'/';
        if (t.indexOf(u'.') == 2)
            t.replace(u'.', u'/');
    }

    // ", " and then "," become "/", and so do the date separators. The
    // clean-up left no blank, so every "," becomes "/" along with them.
    UnifySeparators(t);

    // Year, month and day run together: 20170307.
    if (t.size() == 8 && !t.contains(u'/') && TextTools::WholeNumberOr(QStringView(t).left(4), 0) > 1900)
        t = t.left(4) + u'/' + t.mid(4, 2) + u'/' + t.right(2);

    TDateParts parts;
    qsizetype partCount = 0;
    char16_t yearBuffer[12];
    if (SplitTwoOrThree(t, parts, partCount)) {
        if (partCount == 2) {
            if (YearToUse < 1)
                return false;
            parts.Part[2] = YearDigits(YearToUse, yearBuffer);
        }
    } else if (t.size() == 6 || t.size() == 8) {
        // Digits without separators: 150317 or 03072017.
        const QStringView v(t);
        parts.Part[0] = v.mid(0, 2);
        parts.Part[1] = v.mid(2, 2);
        parts.Part[2] = v.mid(4);
    } else {
        return false;
    }

    const QStringList& orders = TDateHelper::GetDefaultDateFormats();
    const int currentYear = TDateHelper::CurrentYear();
    for (qsizetype k = 0; k < orders.size(); ++k) {
        const qsizetype index = (firstOrder + k) % orders.size();
        const QString& order = orders.at(index);
        const TOrderResult r = ReadInOrder(parts, OrderParts()[index], currentYear);
        if (!r.Success)
            continue;
        if (r.Date.isValid()) {
            if (ConfirmsOrder(r, t, s))
                reading.Confirms = order;
            // Dates from day 1 on carry 13:00; day 0 and earlier keep their
            // whole day number (a recognised day 1 is 1 13:00, so below 1
            // means the whole day number was not above 0).
            aDate = DateSerial::RecognisedFromDate(r.Date);
            if (aDate < 1)
                aDate = DateSerial::FromDate(r.Date);
        }
        return true;
    }
    return false;
}

}  // namespace

bool TDateHelper::ConvertDate(const QString& s, double& aDate, const QString& aDateFormat, int YearToUse)
{
    const QString& dateFormat = aDateFormat.isEmpty() ? State().Preferred : aDateFormat;
    const QStringList& orders = GetDefaultDateFormats();
    qsizetype first = 0;
    for (qsizetype i = 0; i < orders.size(); ++i) {
        if (orders.at(i).compare(dateFormat, Qt::CaseInsensitive) == 0) {
            first = i;
            break;
        }
    }
    const TDateReading reading = ReadFrom(s, first, YearToUse);
    Learn(reading);
    aDate = reading.Date;
    return reading.Ok;
}

bool TDateHelper::ConvertDate(const QString& s, double& aDate, int YearToUse)
{
    const TDateReading reading = Read(s, YearToUse);
    Learn(reading);
    aDate = reading.Date;
    return reading.Ok;
}

TDateReading TDateHelper::Read(const QString& s, int YearToUse)
{
    // The current order is the preferred one, or the first when the preferred
    // names none.
    return ReadFrom(s, std::max(GetDateFormatIndex(QString()), 0), YearToUse);
}

void TDateHelper::Learn(const TDateReading& reading)
{
    if (!reading.Confirms.isEmpty())
        SetConfirmedDateFormat(reading.Confirms);
}

TDateReading TDateHelper::ReadFrom(const QString& s, qsizetype firstOrder, int YearToUse)
{
    TDateReading reading;
    QString t;
    if (!DateCleanUp::CleanUp(s, t))
        return reading;
    if (YearToUse == 0)
        YearToUse = WorkingYear();
    reading.Ok = ReadDate(t, s, reading, firstOrder, YearToUse);
    return reading;
}

bool TDateHelper::IsDate(const QString& s, bool /*ignorealphas*/)
{
    double ignored = 0;
    return ConvertDate(s, ignored, 0);
}

bool TDateHelper::FindDate(const QString& s, double& d1)
{
    static const QString starts = MonthWords::AbbreviationList() + QStringLiteral(",\"DIC\"");
    // Skip leading words until one that can begin a date.
    qsizetype from = 0;
    for (qsizetype space = s.indexOf(u' '); space >= 0; space = s.indexOf(u' ', from)) {
        const QString word = s.mid(from, space - from);
        if ((!word.isEmpty() && IsAsciiDigit(word[0])) || TMatchHelper::Match(word, starts, false, true))
            break;
        from = space + 1;
    }
    return ConvertDate(s.mid(from), d1, -1);
}

namespace {

// Whether the separator found at `at` in `text` stands as a word of its own:
// no letter touches it ("TO" in "ACCOUNT HISTORY" is none).
bool StandsAlone(const QString& text, qsizetype at, qsizetype length)
{
    const bool before = at > 0 && text.at(at - 1).isLetter();
    const bool after = at + length < text.size() && text.at(at + length).isLetter();
    return !before && !after;
}

}  // namespace

bool TDateHelper::FindDateRange(const QString& s, double& d1, double& d2)
{
    d1 = 0;
    d2 = 0;
    const QString text = s.toUpper();
    struct TRangeWord {
        QStringView Word;
        qsizetype Offset;  // where the second date starts, from the word's position
        qsizetype Lead;    // characters of the match in front of the word
    };
    // The French "au" is sought as a whole word (" AU "); like "TO", the second
    // date starts three characters after the word.
    static constexpr TRangeWord words[] = {
        {u"TO", 3, 0}, {u"THROUGH", 8, 0}, {u"THRU", 5, 0}, {u"-", 1, 0}, {u" AU ", 3, 1},
    };
    // Each separator is tried wherever it stands: a place with a date on both
    // sides wins ("2017-01-01 - 2017-01-31" is split at its blank dash), else
    // the first place with a date on one side.
    for (const TRangeWord& w : words) {
        double oneSided1 = 0, oneSided2 = 0;
        for (qsizetype found = text.indexOf(w.Word); found >= 0; found = text.indexOf(w.Word, found + 1)) {
            const qsizetype k = found + w.Lead;
            if (k < 1 || (w.Word.front().isLetter() && !StandsAlone(text, found, w.Word.size())))
                continue;
            double from = 0, to = 0;
            FindDate(text.left(k), from);
            FindDate(text.mid(k + w.Offset), to);
            if (from > 0 && to > 0) {
                d1 = from;
                d2 = to;
                return true;
            }
            if ((from > 0 || to > 0) && oneSided1 == 0 && oneSided2 == 0) {
                oneSided1 = from;
                oneSided2 = to;
            }
        }
        if (oneSided1 > 0 || oneSided2 > 0) {
            d1 = oneSided1 > 0 ? oneSided1 : oneSided2;
            d2 = oneSided2 > 0 ? oneSided2 : oneSided1;
            return true;
        }
    }
    return false;
}

int TDateHelper::LocateMonth(const QString& s) { return MonthWords::MonthNumber(s); }

bool TDateHelper::HasMonth(const QString& s)
{
    const int month = LocateMonth(s);
    return month >= 1 && month <= 12;
}

// MonthToEnglish is in MonthWords.cpp, beside its table.

QString TDateHelper::NormalizeDateFormat(const QString& s)
{
    QString out;
    out.reserve(s.size() * 3);
    for (QChar c : s) {
        if (c == u'"')
            continue;
        const char16_t u = c.toUpper().unicode();
        if (u == u'D' || u == u'M' || u == u'Y') {
            out += c;
        } else {
            out += u'"';
            out += c;
            out += u'"';
        }
    }
    return out;
}

const QStringList& TDateHelper::GetDefaultDateFormats() { return TDateState::Orders(); }

const QStringList& TDateHelper::GetDateSeparators()
{
    TDateState& st = State();
    if (st.Separators.isEmpty()) {
        auto add = [&st](const QString& s) {
            if (!st.Separators.contains(s))
                st.Separators << s;
        };
        add(QString(SystemFormat().DateSeparator));
        add("/");
        add("-");
        if (st.DotIsSeparator)
            add(".");
        add("'");
        st.SeparatorAscii[0] = st.SeparatorAscii[1] = 0;
        st.SeparatorOther.clear();
        for (const QString& separator : st.Separators) {
            for (QChar c : separator) {
                if (c == u'/')
                    continue;
                if (c.unicode() < 128)
                    st.SeparatorAscii[c.unicode() >> 6] |= quint64(1) << (c.unicode() & 63);
                else
                    st.SeparatorOther += c;
            }
        }
    }
    return st.Separators;
}

int TDateHelper::GetDateFormatIndex(const QString& aShortDateFormat)
{
    return aShortDateFormat.isEmpty() ? State().PreferredIndex : TDateState::OrderIndex(aShortDateFormat);
}

QString TDateHelper::GetDateFormatByIndex(int i, const QStringList* list)
{
    const QStringList& from = list ? *list : GetDefaultDateFormats();
    if (i < 0)
        i = 0;
    return i < from.size() ? from.at(i) : QString();
}

QString TDateHelper::GetCurrentDateFormat()
{
    return GetDateFormatByIndex(GetDateFormatIndex(QString()));
}

void TDateHelper::SetPreferredDateFormat(const QString& s) { State().ChoosePreferred(s); }

void TDateHelper::SetConfirmedDateFormat(const QString& s) { State().Confirmed = s; }

QString TDateHelper::PreferredDateFormat() { return State().Preferred; }

QString TDateHelper::ConfirmedDateFormat() { return State().Confirmed; }

bool TDateHelper::RescanNeeded()
{
    return GetDateFormatIndex(PreferredDateFormat()) != GetDateFormatIndex(ConfirmedDateFormat());
}

void TDateHelper::SetConfirmedAsPreferredDateFormat() { State().PreferConfirmed(); }

int TDateHelper::CurrentYear() { return State().CurrentYear; }

void TDateHelper::SetCurrentYear(int y) { State().CurrentYear = y; }

void TDateHelper::InitCurrentYear() { State().CurrentYear = TClock::CurrentYear(); }

int TDateHelper::WorkingYear() { return State().WorkingYear; }

void TDateHelper::SetWorkingYear(int y) { State().WorkingYear = y; }

void TDateHelper::ConsiderDotAsSeparator(bool value)
{
    TDateState& st = State();
    // The list depends on nothing but the flag and the system's date
    // separator: when neither changes, the list built next would be the same
    // as the one kept. (A run sets the flag for every date written with "/".)
    if (Shortcuts::Enabled() && value == st.DotIsSeparator && !st.Separators.isEmpty() &&
        st.Separators.constFirst() == QStringView(&SystemFormat().DateSeparator, 1))
        return;
    st.DotIsSeparator = value;
    st.Separators.clear();
}

void TDateHelper::ResetState() { State() = TDateState::AtStart(); }

bool DotCountsAsDateSeparator() { return State().DotIsSeparator; }
