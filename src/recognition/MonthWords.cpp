#include "MonthWords.h"

#include "DateHelper.h"
#include "FormatSettings.h"
#include "MatchHelper.h"
#include "Shortcuts.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

using TextTools::AsciiUpper;
using TextTools::IsAsciiDigit;
using TextTools::TCharMask;
using TextTools::TFoldedText;
using TextTools::TPhrase;
using TextTools::TTrigramSet;
using TextTools::Trimmed;

namespace MonthWords {

namespace {

QString Latin1(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

template <typename Word>
QString CommaList(Word word)
{
    QStringList entries;
    for (int m = 0; m < 12; ++m)
        entries << u'"' + Latin1(word(m)) + u'"';
    return entries.join(u',');
}

// --- Translations -------------------------------------------------------------

// Month names of other languages and the English name each becomes. Every
// entry replaces only its first occurrence, ignoring case, in this order.
struct TMonthTranslation {
    TPhrase From;
    QString To;
    std::optional<TPhrase> UnlessContains;  // skipped when the text already holds this
};

struct TMonthTranslations {
    std::vector<TMonthTranslation> Entries;
    std::vector<TCharMask> Chars;  // of the entries' names, for a tight first test
    // The first three folded characters of the names.
    TTrigramSet Beginnings;
    // The folded names by the code of their first character.
    std::array<std::vector<QString>, 32> NamesByFirst;
};

const TMonthTranslations& MonthTranslations()
{
    static const TMonthTranslations table = [] {
        TMonthTranslations t;
        auto add = [&t](const char16_t* from, const char16_t* to, const char16_t* unless = nullptr) {
            t.Entries.push_back({TPhrase(QString::fromUtf16(from)), QString::fromUtf16(to),
                                 unless ? std::optional<TPhrase>(TPhrase(QString::fromUtf16(unless))) : std::nullopt});
            const TPhrase& name = t.Entries.back().From;
            t.Chars.push_back(name.Chars);
            Q_ASSERT(name.Folded.size() >= 3);
            t.Beginnings.Insert(name.Folded);
            t.NamesByFirst[TTrigramSet::Code(name.Folded[0].unicode())].push_back(name.Folded);
        };
        // Afrikaans
        add(u"Januarie", u"January");
        add(u"Februarie", u"February");
        add(u"Maart", u"March");
        add(u"Mei", u"May");
        add(u"Junie", u"June");
        add(u"Julie", u"July");
        add(u"Augustus", u"August");
        add(u"Desember", u"December");
        // Portuguese
        add(u"janeiro", u"January");
        add(u"fevereiro", u"February");
        add(u"março", u"March");
        add(u"abril", u"April");
        add(u"maio", u"May");
        add(u"junho", u"June");
        add(u"julho", u"July");
        add(u"agosto", u"August");
        add(u"setembro", u"September");
        add(u"outubro", u"October");
        add(u"novembro", u"November");
        add(u"dezembro", u"December");
        // Spanish
        add(u"enero", u"January");
        add(u"febrero", u"February");
        add(u"marzo", u"March");
        add(u"abril", u"April");
        add(u"mayo", u"May");
        add(u"junio", u"June");
        add(u"julio", u"July");
        add(u"agosto", u"August");
        add(u"septiembre", u"September");
        add(u"octubre", u"October");
        add(u"noviembre", u"November");
        add(u"diciembre", u"December");
        // French
        add(u"janvier", u"January");
        add(u"février", u"February");
        add(u"mars", u"March");
        add(u"avril", u"April");
        add(u"mai", u"May");
        add(u"juin", u"June");
        add(u"juillet", u"July");
        add(u"août", u"August");
        add(u"septembre", u"September");
        add(u"octobre", u"October");
        add(u"novembre", u"November");
        add(u"décembre", u"December");
        // French and Spanish abbreviations
        add(u"fév", u"Feb");
        add(u"avr", u"Apr");
        add(u"aoû", u"Aug");
        add(u"déc", u"Dec");
        add(u"dic", u"Dec");
        add(u"juin", u"Jun");
        add(u"juil", u"Jul");
        // German (Januar and Februar are the beginnings of the English names)
        add(u"Januar", u"January", u"JANUARY");
        add(u"Februar", u"February", u"FEBRUARY");
        add(u"März", u"March");
        add(u"MYE", u"May");
        add(u"Juni", u"June");
        add(u"Juli", u"July");
        add(u"Oktober", u"October");
        add(u"Dezember", u"December");
        return t;
    }();
    return table;
}

// --- Abbreviations ------------------------------------------------------------

// The ASCII characters the keyword matcher drops from a text.
constexpr TCharMask MatcherDrops = TMatchHelper::RemovedSigns | TCharMask::Of(" ");

// The digits and the ASCII signs that the keyword matcher keeps.
constexpr TCharMask KeptNonLetters = [] {
    TCharMask kept;
    for (char16_t c = 0; c < 128; ++c)
        if (!(((c | 0x20) >= u'a' && (c | 0x20) <= u'z') || MatcherDrops.Has(c)))
            kept.Add(c);
    return kept;
}();

// Whether s holds a digit or an ASCII sign that the keyword matcher keeps. The
// month translation leaves such a character as it is, and so does
// upper-casing: the matcher would compare a text holding it with the
// three-letter abbreviations, in vain.
bool HoldsKeptNonLetter(QStringView s)
{
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return KeptNonLetters.Has(c.unicode()); });
}

bool IsAscii(QStringView s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The exact match of an ASCII text with the month abbreviations, as the
// keyword matcher makes it: without the characters it drops, and
// upper-cased, the text must be one of them. (The matcher's other change,
// "payment s", needs more letters than an abbreviation has.)
bool IsAsciiAbbreviation(QStringView s)
{
    char16_t kept[3];
    int count = 0;
    for (QChar c : s) {
        if (MatcherDrops.Has(c.unicode()))
            continue;
        if (count == 3)
            return false;
        kept[count++] = AsciiUpper(c);
    }
    if (count != 3)
        return false;
    for (int m = 0; m < 12; ++m) {
        const std::string_view a = Abbreviation(m);
        if (a[0] == kept[0] && a[1] == kept[1] && a[2] == kept[2])
            return true;
    }
    return false;
}

// --- Month look-up ------------------------------------------------------------

// Upper-cased month names, English and the system's, for month look-up. The
// system's names are taken again whenever the system conventions change.
struct TMonthNames {
    QStringList SystemShortSource;
    QStringList SystemLongSource;
    std::array<std::array<QString, 4>, 12> Names;  // English short, English long, system short, system long
    qsizetype MaxLength = 0;                       // of all the names
};

// Whether a copy of the system's names still holds them. A copy that shares
// the system's list holds the same names without comparing them; an equal
// copy is made to share it, so that the next test is quick.
bool StillHolds(QStringList& copy, const QStringList& names)
{
    if (copy.isSharedWith(names))
        return true;
    if (copy != names)
        return false;
    copy = names;
    return true;
}

void TakeSystemNames(TMonthNames& names, const TFormatSettings& fs)
{
    names.SystemShortSource = fs.ShortMonthNames;
    names.SystemLongSource = fs.LongMonthNames;
    names.MaxLength = 0;
    for (int m = 0; m < 12; ++m) {
        names.Names[m][2] = m < fs.ShortMonthNames.size() ? fs.ShortMonthNames.at(m).toUpper() : QString();
        names.Names[m][3] = m < fs.LongMonthNames.size() ? fs.LongMonthNames.at(m).toUpper() : QString();
        for (const QString& name : names.Names[m])
            names.MaxLength = std::max(names.MaxLength, name.size());
    }
}

// Made with the system's names on first use, so that statements read on
// several threads at once only read the table (the system conventions change
// only at start-up and in tests).
const TMonthNames& MonthNames()
{
    static TMonthNames names = [] {
        TMonthNames n;
        for (int m = 0; m < 12; ++m) {
            n.Names[m][0] = Latin1(Abbreviation(m));
            n.Names[m][1] = Latin1(EnglishNames[m]);
        }
        TakeSystemNames(n, SystemFormat());
        return n;
    }();
    const TFormatSettings& fs = SystemFormat();
    if (!StillHolds(names.SystemShortSource, fs.ShortMonthNames) ||
        !StillHolds(names.SystemLongSource, fs.LongMonthNames))
        TakeSystemNames(names, fs);
    return names;
}

// The month whose upper-cased name begins with t, 1 to 12; 0 for none or for
// fewer than three characters. `upper` gives the upper case of a character of
// t (t may still be in any case when that is plain).
template <typename Upper>
int MonthBeginningWith(QStringView t, Upper upper)
{
    if (t.size() < 3)
        return 0;
    const TMonthNames& names = MonthNames();
    // A name can only begin with a text that is not longer than the name.
    if (Shortcuts::Enabled() && t.size() > names.MaxLength)
        return 0;
    const char16_t first = upper(t[0]);
    for (int m = 0; m < 12; ++m) {
        for (const QString& name : names.Names[m]) {
            if (name.size() < t.size() || name[0] != first)
                continue;
            qsizetype k = 1;
            while (k < t.size() && name[k].unicode() == upper(t[k]))
                ++k;
            if (k == t.size())
                return m + 1;
        }
    }
    return 0;
}

// --- Weekdays -----------------------------------------------------------------

// Whether the three-letter form of a weekday occurs in s, ignoring case. When
// none does, the weekday step removes nothing: each name begins with its form.
bool AnyWeekdayOccurs(QStringView s)
{
    static constexpr char16_t forms[7][3] = {{'m', 'o', 'n'}, {'t', 'u', 'e'}, {'w', 'e', 'd'}, {'t', 'h', 'u'},
                                             {'f', 'r', 'i'}, {'s', 'a', 't'}, {'s', 'u', 'n'}};
    static const TTrigramSet keys = [] {
        TTrigramSet k;
        for (const auto& form : forms)
            k.Insert(QStringView(form, 3));
        return k;
    }();
    return keys.AnyIn(s, [](qsizetype, char16_t a, char16_t b, char16_t c) {
        return std::any_of(std::begin(forms), std::end(forms),
                           [&](const auto& form) { return form[0] == a && form[1] == b && form[2] == c; });
    });
}

// Weekday names, each removed (first occurrence, ignoring case) before its
// three-letter form.
const std::vector<std::pair<TPhrase, TPhrase>>& Weekdays()
{
    static const std::vector<std::pair<TPhrase, TPhrase>> days = [] {
        std::vector<std::pair<TPhrase, TPhrase>> d;
        for (const char* name : {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"}) {
            const QString full = QString::fromLatin1(name);
            d.emplace_back(TPhrase(full), TPhrase(full.left(3)));
        }
        return d;
    }();
    return days;
}

}  // namespace

QString AbbreviationList() { return CommaList(Abbreviation); }

QString FullNameList()
{
    return CommaList([](int m) { return EnglishNames[m]; });
}

bool AnyTranslationOccurs(QStringView s)
{
    // Every name has three characters or more; the names are compared in
    // full only where the text holds the first three characters of a name.
    using TextTools::FoldUnit;
    const TMonthTranslations& table = MonthTranslations();
    return table.Beginnings.AnyIn(s, [&](qsizetype start, char16_t a, char16_t, char16_t) {
        for (const QString& name : table.NamesByFirst[TTrigramSet::Code(a)]) {
            if (name.size() > s.size() - start)
                continue;
            qsizetype k = 0;
            while (k < name.size() && FoldUnit(s[start + k].unicode()) == name[k].unicode())
                ++k;
            if (k == name.size())
                return true;
        }
        return false;
    });
}

bool IsAbbreviation(QStringView s)
{
    // Without a letter neither the translation nor the match can find a month.
    if (!TextTools::HasLetterOrNonAscii(s))
        return false;
    // A kept digit or sign never matches (see HoldsKeptNonLetter).
    if (Shortcuts::Enabled() && HoldsKeptNonLetter(s))
        return false;
    // Without a month name of another language the translation changes nothing.
    const bool translated = !Shortcuts::Enabled() || AnyTranslationOccurs(s);
    const QString english = translated ? TDateHelper::MonthToEnglish(s.toString()) : QString();
    const QStringView text = translated ? QStringView(english) : s;
    // The matcher drops spaces and punctuation but keeps every letter and
    // digit, and upper-casing never shortens a text: a text with more than
    // three Latin letters and digits cannot equal a three-letter entry.
    const auto latinOrDigit = [](QChar c) {
        const char16_t u = c.unicode() | 0x20;
        return (u >= u'a' && u <= u'z') || IsAsciiDigit(c);
    };
    if (std::count_if(text.cbegin(), text.cend(), latinOrDigit) > 3)
        return false;
    // A plain text is compared here as the matcher would compare it.
    if (Shortcuts::Enabled() && IsAscii(text))
        return IsAsciiAbbreviation(text);
    static const QString abbreviations = AbbreviationList();
    return TMatchHelper::Match(text.toString(), abbreviations, true);
}

int MonthOfEnglish(QStringView english)
{
    // The upper case of a plain (ASCII) text changes only a to z, and changes
    // neither its length nor the blanks that trimming removes.
    if (Shortcuts::Enabled() && IsAscii(english))
        return MonthBeginningWith(Trimmed(english), [](QChar c) { return AsciiUpper(c); });
    const auto asIs = [](QChar c) { return c.unicode(); };
    return MonthBeginningWith(QStringView(english.toString().toUpper()).trimmed(), asIs);
}

int MonthNumber(QStringView s)
{
    // Text without letters is neither translated nor changed by upper-casing.
    if (!TextTools::HasLetterOrNonAscii(s))
        return MonthBeginningWith(Trimmed(s), [](QChar c) { return c.unicode(); });
    // Without a month name of another language the translation changes nothing.
    if (Shortcuts::Enabled() && !AnyTranslationOccurs(s))
        return MonthOfEnglish(s);
    return MonthOfEnglish(TDateHelper::MonthToEnglish(s.toString()));
}

void RemoveWeekdays(TFoldedText& text)
{
    // Each name begins with its three-letter form: without one, nothing goes.
    if (Shortcuts::Enabled() && !AnyWeekdayOccurs(text.Text()))
        return;
    for (const auto& [day, shortDay] : Weekdays()) {
        text.ReplaceFirst(day, QString());
        text.ReplaceFirst(shortDay, QString());
    }
}

}  // namespace MonthWords

QString TDateHelper::MonthToEnglish(const QString& s)
{
    // Without a month name of another language nothing is replaced.
    if (Shortcuts::Enabled() && !MonthWords::AnyTranslationOccurs(s))
        return s;
    TFoldedText text(s);
    if (!text.Chars().Intersects(TextTools::LettersOrNonAscii))
        return s;
    const MonthWords::TMonthTranslations& table = MonthWords::MonthTranslations();
    for (size_t i = 0; i < table.Chars.size(); ++i) {
        if (!text.Chars().Covers(table.Chars[i]))
            continue;
        const MonthWords::TMonthTranslation& tr = table.Entries[i];
        const qsizetype pos = text.IndexOf(tr.From);
        if (pos < 0 || (tr.UnlessContains && text.Contains(*tr.UnlessContains)))
            continue;
        text.Replace(pos, tr.From.Text.size(), tr.To);
    }
    return text.Text();
}
