#include "DateCleanUp.h"

#include "DateHelper.h"
#include "FormatSettings.h"
#include "MonthWords.h"
#include "Shortcuts.h"
#include "TextTools.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <vector>

// The exactness of the early exits and quick tests below is argued, and
// checked, in tests/recognition/ShortcutsTest.cpp.

using TextTools::IsAsciiDigit;
using TextTools::ReadWholeNumber;
using TextTools::ReplaceFirst;
using TextTools::TCharMask;
using TextTools::TFoldedText;
using TextTools::TPhrase;
using TextTools::Trimmed;

namespace {

// Clean-up of ordinals, separators and stray words: each entry replaces its
// first case-sensitive occurrence, in this order ("DE C" every occurrence).
struct TDateEdit {
    TPhrase From;
    QString To;
    bool Every;
    TCharMask Characters;   // of From
};

const std::vector<TDateEdit>& DateEdits()
{
    static const std::vector<TDateEdit> edits = [] {
        std::vector<TDateEdit> e;
        auto add = [&e](const char* from, const char* to, bool every = false) {
            e.push_back({TPhrase(QString::fromLatin1(from)), QString::fromLatin1(to), every,
                         TCharMask(QString::fromLatin1(from))});
        };
        add(" - ", "/");
        add("-", "/");
        add("/ ", "/");
        add("ST", "");
        add("DE C", "DEC", true);
        add("DE ", "");
        add("ND", "");
        add("RD", "");
        add("THURSDAY", "");
        add("THUR", "");
        add("THU", "");
        add("TH", "");
        add("' ", "/");
        add("'", "/");
        add("'", "/");
        return e;
    }();
    return edits;
}

const TPhrase& BalanceWord()
{
    static const TPhrase balance(QStringLiteral("BALANCE"));
    return balance;
}

// Cuts a time of day (07/03/2017 12:34, 2017-03-07T12:34) or a time alone.
QString WithoutTime(const QString& t)
{
    const qsizetype colon = t.indexOf(u':');
    if (colon < 0)
        return t;
    qsizetype before = colon - 1;
    while (before >= 0 && t[before] != u' ' && t[before] != u'T')
        --before;
    // 1-based positions: p = before + 1 (0 when none), c = colon + 1.
    if (colon - before > 3)
        return t;
    return before < 0 ? QString() : t.left(before);
}

// Cuts a time zone such as "12:00 (UTC+1)": a space, then "(", then "UTC".
QString WithoutTimeZone(const QString& t)
{
    const qsizetype paren = t.indexOf(u'(');
    if (paren < 0)
        return t;
    const qsizetype utc = TextTools::FindIn(t, u"UTC");
    if (utc < 0)
        return t;
    const qsizetype space = t.indexOf(u' ');
    if (paren >= 0 && paren < utc && space >= 0 && space < paren)
        return t.left(space);
    return t;
}

enum TCharKind : quint8 { ckDigit, ckSeparator, ckOther };

constexpr std::array<quint8, 128> AsciiKinds = [] {
    std::array<quint8, 128> kinds{};
    for (int c = 0; c < 128; ++c)
        kinds[c] = ckOther;
    for (int c = '0'; c <= '9'; ++c)
        kinds[c] = ckDigit;
    for (char c : {' ', ',', '-', '.', '/'})
        kinds[quint8(c)] = ckSeparator;
    return kinds;
}();

inline TCharKind KindOf(QChar c)
{
    return c.unicode() < 128 ? TCharKind(AsciiKinds[c.unicode()]) : ckOther;
}

// Puts "/" between a digit run and the letters next to it (15JAN2017 becomes
// 15/JAN/2017).
QString SplitDigitRuns(const QString& t)
{
    auto splitsHere = [](TCharKind previous, TCharKind kind) {
        return (kind == ckDigit && previous == ckOther) || (kind == ckOther && previous == ckDigit);
    };
    TCharKind previous = ckSeparator;
    qsizetype i = 0;
    for (; i < t.size(); ++i) {
        const TCharKind kind = KindOf(t[i]);
        if (splitsHere(previous, kind))
            break;
        previous = kind;
    }
    if (i == t.size())
        return t;
    QString out(t.size() * 2, Qt::Uninitialized);
    QChar* o = std::copy(t.cbegin(), t.cbegin() + i, out.data());
    for (; i < t.size(); ++i) {
        const TCharKind kind = KindOf(t[i]);
        if (splitsHere(previous, kind))
            *o++ = u'/';
        *o++ = t[i];
        previous = kind;
    }
    out.truncate(o - out.constData());
    return out;
}

// Removes every character for which unwanted holds; the text is only copied
// when there is one.
template <typename Pred>
void RemoveWhere(QString& t, Pred unwanted)
{
    if (std::any_of(t.cbegin(), t.cend(), unwanted))
        t.removeIf(unwanted);
}

// True when something a date cannot start with (a currency sign, a plus)
// comes before the first significant digit, or there is no such digit.
bool LooksLikeMoney(const QString& t)
{
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (u >= u'1' && u <= u'9')
            return false;
        if (u == u'$' || u == u'+' || u == 0x80 || u == u'£' || u == u'¤' || u == u'¥')
            return true;
    }
    return true;
}

// What the first steps need to know of a text: the characters it holds.
constexpr TCharMask SignificantDigits = TCharMask::Of("123456789");
// A plain text holds digits, blanks and "/" "-" "." "," only.
constexpr TCharMask PlainCharacters = TCharMask::Of("0123456789 /-.,");

// Whether s holds a "." that no step before the dot test can remove, while
// dots do not separate dates: then the dot test refuses the text. A text
// with two dots may be a day, month and year, read whatever the flag says:
// the full steps decide.
bool KeepsRefusedDot(const QString& s, const TCharMask& chars)
{
    return !DotCountsAsDateSeparator() && chars.Has(u'.') && !chars.Has(u':') &&
           !chars.Intersects(TextTools::LettersOrNonAscii) && s.count(u'.') != 2;
}

// Whether t, as the clean-up steps leave it (without blanks), can no longer
// be read as a date: it holds two words, or one word that no month
// translation touches and that begins no month name. A word is a run of
// characters other than the digits and those the later steps turn into "/"
// ("," "-" "." "/" "'" and the system's date separator). Nothing is rejected
// while the system's date separator is a letter or a digit.
bool CannotBeDate(QStringView t)
{
    const QChar separator = SystemFormat().DateSeparator;
    const char16_t sep = separator.unicode();
    if (sep >= 0x80 || unsigned((sep | 0x20) - u'a') < 26u || IsAsciiDigit(separator))
        return false;
    const auto isWordCharacter = [sep](QChar c) {
        const char16_t u = c.unicode();
        return !IsAsciiDigit(c) && u != u',' && u != u'-' && u != u'.' && u != u'/' && u != u'\'' && u != sep;
    };
    qsizetype start = -1;
    qsizetype end = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isWordCharacter(t[i]))
            continue;
        if (start >= 0 && end < i)
            return true;   // a second word
        if (start < 0)
            start = i;
        end = i + 1;
    }
    if (start < 0)
        return false;
    const QStringView word = t.mid(start, end - start);
    return !MonthWords::AnyTranslationOccurs(word) && MonthWords::MonthOfEnglish(word) == 0;
}

// The comma a weekday in front leaves ("Tuesday, March 7, 2017" without its
// weekday), and the letters of an ordinal after a day ("AUGUST 21ST, 2017"),
// go before the edits that remove "ST" or "TH" wherever they first occur
// (in AUGUST). Lower-case ordinals stay, as they always did. True when t
// changed.
bool WithoutWeekdayCommaAndOrdinals(QString& t)
{
    bool changed = false;
    if (t.startsWith(u',')) {
        t = t.mid(1).trimmed();
        changed = true;
    }
    static const QRegularExpression ordinal(QStringLiteral("(\\d)(?:ST|ND|RD|TH)\\b"));
    if (t.contains(ordinal)) {
        t.replace(ordinal, QStringLiteral("\\1"));
        changed = true;
    }
    return changed;
}

// Where a text holds its first "." and its first blank, and whether it holds
// a "/" or a ",".
struct TMarks {
    qsizetype Dot = -1;
    qsizetype Space = -1;
    bool Slash = false;
    bool Comma = false;

    explicit TMarks(QStringView t)
    {
        for (qsizetype i = t.size() - 1; i >= 0; --i) {
            const char16_t c = t[i].unicode();
            Dot = c == u'.' ? i : Dot;
            Space = c == u' ' ? i : Space;
            Slash = Slash || c == u'/';
            Comma = Comma || c == u',';
        }
    }
};

// The steps of the clean-up for any text.
bool FullCleanUp(const QString& s, QString& t)
{
    TFoldedText text(s);
    if (text.Contains(BalanceWord()))
        return false;

    t = WithoutTimeZone(WithoutTime(text.Text()));
    if (t.size() != text.Text().size())
        text.Assign(std::move(t));

    MonthWords::RemoveWeekdays(text);

    t = text.Text().trimmed();
    RemoveWhere(t, [](QChar c) { return c == u'#'; });
    if (WithoutWeekdayCommaAndOrdinals(t))
        text.Assign(std::move(t));
    else if (t.size() != text.Text().size())
        text.AssignPart(std::move(t));
    // The characters the text holds, in exact case; those the edits bring in
    // are added, so that it stays a cover of the text.
    TCharMask characters(text.Text());
    for (const TDateEdit& edit : DateEdits()) {
        // An exact-case edit can only apply where the text holds all its characters.
        if (Shortcuts::Enabled() && !characters.Covers(edit.Characters))
            continue;
        if (!edit.Every) {
            if (text.ReplaceFirstExact(edit.From, edit.To))
                characters.Add(edit.To);
        } else if (text.IndexOfExact(edit.From) >= 0) {
            text.Assign(QString(text.Text()).replace(edit.From.Text, edit.To));
            characters.Add(edit.To);
        }
    }
    t = text.Text();
    // Nothing to remove without a "*" or a character outside ASCII.
    if (!Shortcuts::Enabled() || characters.Has(u'*') || characters.Has(u'\u00A0'))
        RemoveWhere(t, [](QChar c) { return c == u'Â' || c == QChar(0x00A0) || c == u'*'; });

    // An abbreviated month with a dot (MAR.07.2017), unless a year follows it.
    TMarks marks(t);
    const qsizetype dot = marks.Dot;
    if (dot > 0 && !marks.Slash && !marks.Comma) {
        const QStringView rest = Trimmed(QStringView(t).mid(dot + 2));
        qint64 number = 0;
        const bool yearFollows = ReadWholeNumber(rest, number) && number >= 32;
        if (!yearFollows && MonthWords::IsAbbreviation(QStringView(t).left(dot))) {
            t.replace(u'.', u'/');
            marks = TMarks(t);
        }
    }

    // Day and month as two words (15 JAN), unless the number is a year.
    qsizetype space = marks.Space;
    if (space > 0 && !marks.Slash && !marks.Comma) {
        const QStringView after = QStringView(t).mid(space + 1);
        if (MonthWords::IsAbbreviation(after)) {
            qint64 number = 0;
            const bool yearMonth = !after.contains(u' ') &&
                                   ReadWholeNumber(QStringView(t).left(space), number) && number > 31;
            if (!yearMonth) {
                t.replace(u' ', u'/');
                marks = TMarks(t);
            }
        }
    }

    // Month, day and year as words (MAR 7 2017); other blanks go.
    space = marks.Space;
    if (space >= 0) {
        const QStringView after = QStringView(t).mid(space + 1);
        const qsizetype second = after.indexOf(u' ');
        qint64 number = 0;
        if (space > 0 && second >= 0 && ReadWholeNumber(after.mid(second + 1), number) && number > 0 &&
            MonthWords::IsAbbreviation(QStringView(t).left(space))) {
            t.replace(u' ', u'/');
            t.replace(QStringLiteral(",/"), QStringLiteral("/"));   // MAR 7, 2017
        }
        else
            t.remove(u' ');
    }

    // Two dates of one month (MAR12/MAR14): keep the first.
    const qsizetype slash = t.indexOf(u'/');
    if (slash >= 4 && slash <= 6 && QStringView(t).mid(slash + 1, 3) == QStringView(t).left(3) &&
        MonthWords::IsAbbreviation(QStringView(t).left(3)))
        t.truncate(slash);

    // Two words, or one that is no month and that no translation reaches, are
    // never read as a date.
    if (Shortcuts::Enabled() && CannotBeDate(t))
        return false;
    if (LooksLikeMoney(t) || t.startsWith(u"BALANCE"))
        return false;

    t = TDateHelper::MonthToEnglish(t);
    t = SplitDigitRuns(t);
    return true;
}


// The clean-up of a plain text with a digit 1 to 9: of all the steps only the
// trimming, the first three edits (" - ", "-" and "/ " to "/") and the
// removal of blanks can change it.
QString PlainCleanedUp(const QString& s, const TCharMask& chars)
{
    if (!chars.Has(u' ') && !chars.Has(u'-'))
        return s;
    QString t = s.trimmed();
    ReplaceFirst(t, u" - ", u"/");
    ReplaceFirst(t, u"-", u"/");
    ReplaceFirst(t, u"/ ", u"/");
    RemoveWhere(t, [](QChar c) { return c == u' '; });
    return t;
}

}  // namespace

bool DateCleanUp::CleanUp(const QString& s, QString& t)
{
    const TCharMask chars(s);
    // No step before the money test brings in a digit, and that test refuses
    // a text without a digit 1 to 9: most words end here.
    if (!chars.Intersects(SignificantDigits))
        return false;
    // A dot that no step can remove is refused when dots separate no dates.
    if (Shortcuts::Enabled() && KeepsRefusedDot(s, chars))
        return false;
    // A plain text meets only a few of the steps.
    if (Shortcuts::Enabled() && PlainCharacters.Covers(chars)) {
        t = PlainCleanedUp(s, chars);
        return true;
    }
    return FullCleanUp(s, t);
}

bool DateCleanUp::IsDottedNumericDate(QStringView t)
{
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,2}\\.\\d{1,2}\\.(?:\\d{2}|\\d{4})$"));
    return t.size() <= 10 && dotted.match(t).hasMatch();
}
