#include "DateHelper.h"

#include "Clock.h"
#include "DateSerial.h"
#include "FormatSettings.h"
#include "MatchHelper.h"
#include "RecognitionState.h"
#include "Shortcuts.h"
#include "TextTools.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

using TextTools::IsAsciiDigit;
using TextTools::TFoldedText;
using TextTools::TPhrase;

namespace {

// QStringView::trimmed, quicker for the usual text that begins and ends with
// a printable ASCII character (none of which is a blank).
inline QStringView Trimmed(QStringView v)
{
    const auto printable = [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; };
    if (!v.isEmpty() && printable(v.front()) && printable(v.back()))
        return v;
    return v.trimmed();
}

// The date state of the recognition state current on this thread.
inline TDateState& State() { return TRecognitionState::Current().Dates; }

// Month names of other languages and the English name each becomes. Every
// entry replaces only its first occurrence, ignoring case, in this order.
struct TMonthTranslation {
    TPhrase From;
    QString To;
    std::optional<TPhrase> UnlessContains;  // skipped when the text already holds this
};

struct TMonthTranslations {
    std::vector<TMonthTranslation> Entries;
    std::vector<TextTools::TSignature> Signatures;  // of the entries' names, for a tight first test
    // The first three folded characters of the names, as keys of
    // ThreeCharacterKey: one bit each.
    std::array<quint64, 512> Beginnings{};
    // The folded names by the code of their first character.
    std::array<std::vector<QString>, 32> NamesByFirst;
};

// A folded character as a number below 32: a to z as 1 to 26, other ASCII
// characters as 0, all others as 27 to 31. Different characters may share a
// code, never the other way round.
inline unsigned CharacterCode(char16_t folded)
{
    static constexpr std::array<quint8, 128> ascii = [] {
        std::array<quint8, 128> codes{};
        for (int c = 'a'; c <= 'z'; ++c)
            codes[c] = quint8(c - 'a' + 1);
        return codes;
    }();
    return folded < 128 ? ascii[folded] : 27u + folded % 5u;
}

// Three folded characters as a 15-bit key.
inline unsigned ThreeCharacterKey(char16_t a, char16_t b, char16_t c)
{
    return (CharacterCode(a) << 10) | (CharacterCode(b) << 5) | CharacterCode(c);
}

inline bool HasKey(const std::array<quint64, 512>& bits, unsigned key) { return (bits[key >> 6] >> (key & 63)) & 1; }

const TMonthTranslations& MonthTranslations()
{
    static const TMonthTranslations table = [] {
        TMonthTranslations t;
        auto add = [&t](const char16_t* from, const char16_t* to, const char16_t* unless = nullptr) {
            t.Entries.push_back({TPhrase(QString::fromUtf16(from)), QString::fromUtf16(to),
                                 unless ? std::optional<TPhrase>(TPhrase(QString::fromUtf16(unless))) : std::nullopt});
            const TPhrase& name = t.Entries.back().From;
            t.Signatures.push_back(name.Signature);
            Q_ASSERT(name.Folded.size() >= 3);
            const unsigned key = ThreeCharacterKey(name.Folded[0].unicode(), name.Folded[1].unicode(),
                                                   name.Folded[2].unicode());
            t.Beginnings[key >> 6] |= quint64(1) << (key & 63);
            t.NamesByFirst[CharacterCode(name.Folded[0].unicode())].push_back(name.Folded);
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

// Whether some month name of the translation table occurs in s, ignoring case.
// When none does, MonthToEnglish changes nothing: each of its replacements
// needs its name in the text, and without a first replacement the text stays
// as it was for every later one. Every name has three characters or more; the
// names are compared in full only where the text holds the key of the first
// three characters of a name.
bool AnyMonthTranslationOccurs(QStringView s)
{
    using TextTools::FoldUnit;
    const TMonthTranslations& table = MonthTranslations();
    const qsizetype n = s.size();
    if (n < 3)
        return false;
    char16_t a = FoldUnit(s[0].unicode());
    char16_t b = FoldUnit(s[1].unicode());
    for (qsizetype i = 2; i < n; ++i) {
        const char16_t c = FoldUnit(s[i].unicode());
        if (HasKey(table.Beginnings, ThreeCharacterKey(a, b, c))) {
            for (const QString& name : table.NamesByFirst[CharacterCode(a)]) {
                if (name.size() > n - (i - 2))
                    continue;
                qsizetype k = 0;
                while (k < name.size() && FoldUnit(s[i - 2 + k].unicode()) == name[k].unicode())
                    ++k;
                if (k == name.size())
                    return true;
            }
        }
        a = b;
        b = c;
    }
    return false;
}

// The month abbreviations a month word must reduce to before spaces or dots
// around it are read as date separators.
const QString& MonthAbbreviations()
{
    static const QString list = QStringLiteral(
        "\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\"");
    return list;
}

// Whether s holds a digit or an ASCII sign that the keyword matcher keeps (it
// drops blanks and ( ) : / $ * & \ | . = #). The month translation leaves
// such a character as it is, and so does upper-casing: the matcher would
// compare a text holding it with the three-letter abbreviations, in vain.
bool HoldsKeptNonLetter(QStringView s)
{
    static constexpr std::array<bool, 128> kept = [] {
        std::array<bool, 128> k{};
        for (int c = 0; c < 128; ++c)
            k[c] = !((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
        for (char c : std::string_view(" ():/$*&\\|.=#"))
            k[quint8(c)] = false;
        return k;
    }();
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 128 && kept[c.unicode()]; });
}

bool IsAscii(QStringView s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The exact match of an ASCII text with the month abbreviations, as the
// keyword matcher makes it: without blanks and ( ) : / $ * & \ | . = #, and
// upper-cased, the text must be one of them. (The matcher's other change,
// "payment s", needs more letters than an abbreviation has.)
bool IsAsciiAbbreviation(QStringView s)
{
    static constexpr std::string_view dropped = " ():/$*&\\|.=#";
    static constexpr const char* abbreviations[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    char kept[3];
    int count = 0;
    for (QChar c : s) {
        const char u = char(c.unicode());
        if (dropped.find(u) != std::string_view::npos)
            continue;
        if (count == 3)
            return false;
        kept[count++] = (u >= 'a' && u <= 'z') ? char(u - 32) : u;
    }
    return count == 3 && std::any_of(std::begin(abbreviations), std::end(abbreviations), [&](const char* a) {
               return a[0] == kept[0] && a[1] == kept[1] && a[2] == kept[2];
           });
}

bool IsMonthAbbreviation(QStringView s)
{
    // Without a letter neither the translation nor the match can find a month.
    if (!TextTools::HasLetterOrNonAscii(s))
        return false;
    if (Shortcuts::Enabled() && HoldsKeptNonLetter(s))
        return false;
    const bool translated = !Shortcuts::Enabled() || AnyMonthTranslationOccurs(s);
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
    if (Shortcuts::Enabled() && IsAscii(text))
        return IsAsciiAbbreviation(text);
    return TMatchHelper::Match(text.toString(), MonthAbbreviations(), true);
}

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

const TMonthNames& MonthNames()
{
    static TMonthNames names = [] {
        TMonthNames n;
        static const char* const english[12] = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};
        for (int m = 0; m < 12; ++m) {
            const QString full = QString::fromLatin1(english[m]).toUpper();
            n.Names[m][0] = full.left(3);
            n.Names[m][1] = full;
        }
        return n;
    }();
    const TFormatSettings& fs = SystemFormat();
    if (!StillHolds(names.SystemShortSource, fs.ShortMonthNames) ||
        !StillHolds(names.SystemLongSource, fs.LongMonthNames)) {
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

// The month named by a text in English or the system's language (a month
// translation already applied): its beginning, upper-cased and trimmed.
int MonthOfTranslated(QStringView english)
{
    // The upper case of a plain (ASCII) text changes only a to z, and changes
    // neither its length nor the blanks that trimming removes.
    if (Shortcuts::Enabled() && IsAscii(english)) {
        const auto asciiUpper = [](QChar c) {
            const char16_t u = c.unicode();
            return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
        };
        return MonthBeginningWith(Trimmed(english), asciiUpper);
    }
    const auto asIs = [](QChar c) { return c.unicode(); };
    return MonthBeginningWith(QStringView(english.toString().toUpper()).trimmed(), asIs);
}

// LocateMonth for a part of a text.
int MonthNumber(QStringView s)
{
    // Text without letters is neither translated nor changed by upper-casing.
    if (!TextTools::HasLetterOrNonAscii(s))
        return MonthBeginningWith(Trimmed(s), [](QChar c) { return c.unicode(); });
    if (Shortcuts::Enabled() && !AnyMonthTranslationOccurs(s))
        return MonthOfTranslated(s);
    return MonthOfTranslated(TDateHelper::MonthToEnglish(s.toString()));
}

// Whether the three-letter form of a weekday occurs in s, ignoring case. When
// none does, the weekday step removes nothing: each name begins with its form.
bool AnyWeekdayOccurs(QStringView s)
{
    using TextTools::FoldUnit;
    static constexpr char16_t forms[7][3] = {{'m', 'o', 'n'}, {'t', 'u', 'e'}, {'w', 'e', 'd'}, {'t', 'h', 'u'},
                                             {'f', 'r', 'i'}, {'s', 'a', 't'}, {'s', 'u', 'n'}};
    static const std::array<quint64, 512> keys = [] {
        std::array<quint64, 512> k{};
        for (const auto& form : forms) {
            const unsigned key = ThreeCharacterKey(form[0], form[1], form[2]);
            k[key >> 6] |= quint64(1) << (key & 63);
        }
        return k;
    }();
    if (s.size() < 3)
        return false;
    char16_t a = FoldUnit(s[0].unicode());
    char16_t b = FoldUnit(s[1].unicode());
    for (qsizetype i = 2; i < s.size(); ++i) {
        const char16_t c = FoldUnit(s[i].unicode());
        if (HasKey(keys, ThreeCharacterKey(a, b, c))) {
            for (const auto& form : forms)
                if (form[0] == a && form[1] == b && form[2] == c)
                    return true;
        }
        a = b;
        b = c;
    }
    return false;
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

// Clean-up of ordinals, separators and stray words: each entry replaces its
// first case-sensitive occurrence, in this order ("DE C" every occurrence).
// The ASCII characters a text holds, one bit each in exact case; all other
// characters share the last bit. Characters added later keep it a cover of
// the text: a phrase whose characters it does not all hold cannot occur.
class TAsciiSet {
public:
    TAsciiSet() = default;
    explicit TAsciiSet(QStringView s) { Add(s); }

    void Add(QStringView s)
    {
        for (QChar c : s) {
            const char16_t u = c.unicode() < 128 ? c.unicode() : 127;
            FBits[u >> 6] |= quint64(1) << (u & 63);
        }
    }
    bool HoldsAll(const TAsciiSet& other) const
    {
        return (other.FBits[0] & ~FBits[0]) == 0 && (other.FBits[1] & ~FBits[1]) == 0;
    }
    bool Holds(char16_t c) const
    {
        const char16_t u = c < 128 ? c : 127;
        return (FBits[u >> 6] >> (u & 63)) & 1;
    }

private:
    quint64 FBits[2] = {};
};

struct TDateEdit {
    TPhrase From;
    QString To;
    bool Every;
    TAsciiSet Characters;   // of From
};

const std::vector<TDateEdit>& DateEdits()
{
    static const std::vector<TDateEdit> edits = [] {
        std::vector<TDateEdit> e;
        auto add = [&e](const char* from, const char* to, bool every = false) {
            e.push_back({TPhrase(QString::fromLatin1(from)), QString::fromLatin1(to), every,
                         TAsciiSet(QString::fromLatin1(from))});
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

// What the first steps need to know of a text, found in one pass.
class TShape {
public:
    enum TFlag : quint8 {
        SignificantDigit = 1,   // a digit 1 to 9
        Dot = 2,
        Colon = 4,
        Blank = 8,
        Dash = 16,
        LetterOrNonAscii = 32,
        NotPlain = 64,          // anything but digits, blanks and "/" "-" "." ","
    };

    explicit TShape(QStringView s)
    {
        for (QChar c : s)
            FFlags |= c.unicode() < 128 ? AsciiFlags[c.unicode()] : quint8(LetterOrNonAscii | NotPlain);
    }

    bool Has(TFlag f) const { return (FFlags & f) != 0; }

private:
    static constexpr std::array<quint8, 128> AsciiFlags = [] {
        std::array<quint8, 128> flags{};
        for (int c = 0; c < 128; ++c) {
            if (c >= '1' && c <= '9')
                flags[c] = SignificantDigit;
            else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
                flags[c] = LetterOrNonAscii | NotPlain;
            else if (c != '0' && c != '/' && c != ',')
                flags[c] = NotPlain;
        }
        flags['.'] = Dot;
        flags[' '] = Blank;
        flags['-'] = Dash;
        flags[':'] = Colon | NotPlain;
        return flags;
    }();

    quint8 FFlags = 0;
};

// Whether s holds a "." that no step before the dot test can remove, while
// dots do not separate dates: then the dot test refuses the text. Only the
// cuts of a time (which need a ":") and of a time zone (which needs "UTC")
// shorten the text at an arbitrary point; the month steps that turn dots into
// "/" or cut the text need a month word, and none of the other steps touches
// a dot. A text with neither a ":" nor a letter nor any character outside
// ASCII meets none of these.
bool KeepsRefusedDot(const TShape& shape)
{
    return !DotCountsAsDateSeparator() && shape.Has(TShape::Dot) && !shape.Has(TShape::Colon) &&
           !shape.Has(TShape::LetterOrNonAscii);
}

// Whether t, as the clean-up steps leave it (without blanks), can no longer
// be read as a date. Word characters are all but the digits and the
// characters that the later steps turn into "/": "," "-" "." "/" "'" and the
// system's date separator; a word is a run of them. The later steps keep the
// words apart: the month translation replaces word characters by letters, the
// digit runs get "/" around them, and every other character ends as "/" (or
// the dot test refuses the text). So every word becomes a part of its own when
// the text is split at "/", the other parts being digits only. A word is no
// whole number: it can only be read as the month, while every date order
// reads the day and the year from two others of the first three parts. So t
// cannot be read when
// - it holds two words, or
// - it holds a word that no month translation touches (none of the names
//   occurs in it, and replacements elsewhere cannot reach it) and that is no
//   beginning of a month name.
// The 6- or 8-character reading of four or more parts fails as well: its day
// and year pieces would be digits only, and its month piece, two characters
// long, no month. This holds when the system's date separator is neither a
// letter nor a digit, which the month translation or the digit runs could
// treat otherwise; for other separators nothing is rejected here.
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
    bool ascii = true;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isWordCharacter(t[i]))
            continue;
        if (start >= 0 && end < i)
            return true;   // a second word
        if (start < 0)
            start = i;
        end = i + 1;
        ascii = ascii && t[i].unicode() < 0x80;
    }
    if (start < 0)
        return false;
    const QStringView word = t.mid(start, end - start);
    if (AnyMonthTranslationOccurs(word))
        return false;
    const auto asciiUpper = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
    };
    return (ascii ? MonthBeginningWith(Trimmed(word), asciiUpper) : MonthOfTranslated(word)) == 0;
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
        month = MonthNumber(monthText);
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

// Steps of the clean-up, from the text as given to the text whose parts are
// read as a date: times, weekdays, ordinals, month words and stray signs go,
// month names become English and digit runs are set apart. False when the
// text is certainly no date.
bool CleanUp(const QString& s, QString& t)
{
    TFoldedText text(s);
    if (text.Contains(BalanceWord()))
        return false;

    t = WithoutTimeZone(WithoutTime(text.Text()));
    if (t.size() != text.Text().size())
        text.Assign(std::move(t));

    if (!Shortcuts::Enabled() || AnyWeekdayOccurs(text.Text())) {
        for (const auto& [day, shortDay] : Weekdays()) {
            text.ReplaceFirst(day, QString());
            text.ReplaceFirst(shortDay, QString());
        }
    }

    t = text.Text().trimmed();
    RemoveWhere(t, [](QChar c) { return c == u'#'; });
    if (t.size() != text.Text().size())
        text.AssignPart(std::move(t));
    // The edits are exact-case: they are only sought when the text holds all
    // their characters.
    TAsciiSet characters(text.Text());
    for (const TDateEdit& edit : DateEdits()) {
        if (Shortcuts::Enabled() && !characters.HoldsAll(edit.Characters))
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
    if (!Shortcuts::Enabled() || characters.Holds(u'*') || characters.Holds(u'\u00A0'))
        RemoveWhere(t, [](QChar c) { return c == u'Â' || c == QChar(0x00A0) || c == u'*'; });

    // An abbreviated month with a dot (MAR.07.2017), unless a year follows it.
    TMarks marks(t);
    const qsizetype dot = marks.Dot;
    if (dot > 0 && !marks.Slash && !marks.Comma) {
        const QStringView rest = Trimmed(QStringView(t).mid(dot + 2));
        qint64 number = 0;
        const bool yearFollows = TextTools::ReadWholeNumber(rest, number) && number >= 32;
        if (!yearFollows && IsMonthAbbreviation(QStringView(t).left(dot))) {
            t.replace(u'.', u'/');
            marks = TMarks(t);
        }
    }

    // Day and month as two words (15 JAN), unless the number is a year.
    qsizetype space = marks.Space;
    if (space > 0 && !marks.Slash && !marks.Comma) {
        const QStringView after = QStringView(t).mid(space + 1);
        if (IsMonthAbbreviation(after)) {
            qint64 number = 0;
            const bool yearMonth = !after.contains(u' ') &&
                                   TextTools::ReadWholeNumber(QStringView(t).left(space), number) && number > 31;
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
        if (space > 0 && second >= 0 && TextTools::ReadWholeNumber(after.mid(second + 1), number) && number > 0 &&
            IsMonthAbbreviation(QStringView(t).left(space)))
            t.replace(u' ', u'/');
        else
            t.remove(u' ');
    }

    // Two dates of one month (MAR12/MAR14): keep the first.
    const qsizetype slash = t.indexOf(u'/');
    if (slash >= 4 && slash <= 6 && QStringView(t).mid(slash + 1, 3) == QStringView(t).left(3) &&
        IsMonthAbbreviation(QStringView(t).left(3)))
        t.truncate(slash);

    if (Shortcuts::Enabled() && CannotBeDate(t))
        return false;
    if (LooksLikeMoney(t) || t.startsWith(u"BALANCE"))
        return false;

    t = TDateHelper::MonthToEnglish(t);
    t = SplitDigitRuns(t);
    return true;
}


void ReplaceFirst(QString& t, QStringView what, QStringView with)
{
    const qsizetype at = TextTools::FindIn(t, what);
    if (at >= 0)
        t.replace(at, what.size(), with.toString());
}

// CleanUp for a plain text (made of digits, blanks and "/" "-" "." ","
// only) with a digit 1 to 9. Of all the clean-up steps only
// the trimming, the first three edits (" - ", "-" and "/ " to "/") and the
// removal of blanks can change it: the others need a letter, a character
// outside ASCII or one of ":" "#" "*" "'", or they let it pass (no money sign,
// no "other" character next to a digit), or they look for month words, which
// a text without letters does not hold.
QString PlainCleanedUp(const QString& s, const TShape& shape)
{
    if (!shape.Has(TShape::Blank) && !shape.Has(TShape::Dash))
        return s;
    QString t = s.trimmed();
    ReplaceFirst(t, u" - ", u"/");
    ReplaceFirst(t, u"-", u"/");
    ReplaceFirst(t, u"/ ", u"/");
    RemoveWhere(t, [](QChar c) { return c == u' '; });
    return t;
}

// The last steps: the separators become "/", the parts are read in the date
// orders, starting with `firstOrder`, and an unambiguous date confirms its
// order. t is the cleaned-up text, s the text as given.
bool ReadDate(QString& t, const QString& s, double& aDate, qsizetype firstOrder, int YearToUse)
{
    const qsizetype firstDot = t.indexOf(u'.');
    if (firstDot >= 0) {
        if (!DotCountsAsDateSeparator())
            return false;
        if (MonthNumber(QStringView(t).left(firstDot)) > 0)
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
                TDateHelper::SetConfirmedDateFormat(order);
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
    return ConvertDateFrom(s, aDate, first, YearToUse);
}

bool TDateHelper::ConvertDate(const QString& s, double& aDate, int YearToUse)
{
    // The current order is the preferred one, or the first when the preferred
    // names none.
    return ConvertDateFrom(s, aDate, std::max(GetDateFormatIndex(QString()), 0), YearToUse);
}

bool TDateHelper::ConvertDateFrom(const QString& s, double& aDate, qsizetype firstOrder, int YearToUse)
{
    aDate = 0;
    const TShape shape(s);
    // No step before the money test brings in a digit, and that test refuses
    // a text without a digit 1 to 9: most words end here.
    if (!shape.Has(TShape::SignificantDigit))
        return false;
    if (Shortcuts::Enabled() && KeepsRefusedDot(shape))
        return false;
    if (YearToUse == 0)
        YearToUse = WorkingYear();
    QString t;
    if (Shortcuts::Enabled() && !shape.Has(TShape::NotPlain))
        t = PlainCleanedUp(s, shape);
    else if (!CleanUp(s, t))
        return false;
    return ReadDate(t, s, aDate, firstOrder, YearToUse);
}

bool TDateHelper::IsDate(const QString& s, bool /*ignorealphas*/)
{
    double ignored = 0;
    return ConvertDate(s, ignored, 0);
}

bool TDateHelper::FindDate(const QString& s, double& d1)
{
    static const QString starts = QStringLiteral(
        "\"JAN\",\"FEB\",\"MAR\",\"APR\",\"MAY\",\"JUN\",\"JUL\",\"AUG\",\"SEP\",\"OCT\",\"NOV\",\"DEC\",\"DIC\"");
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
    for (const TRangeWord& w : words) {
        const qsizetype found = text.indexOf(w.Word);
        if (found < 0)
            continue;
        const qsizetype k = found + w.Lead;
        if (k < 1)
            continue;
        FindDate(text.left(k), d1);
        FindDate(text.mid(k + w.Offset), d2);
        if (d1 > 0 || d2 > 0) {
            if (d1 == 0)
                d1 = d2;
            if (d2 == 0)
                d2 = d1;
            return true;
        }
    }
    return d1 > 0;
}

int TDateHelper::LocateMonth(const QString& s) { return MonthNumber(s); }

bool TDateHelper::HasMonth(const QString& s)
{
    const int month = LocateMonth(s);
    return month >= 1 && month <= 12;
}

QString TDateHelper::MonthToEnglish(const QString& s)
{
    if (Shortcuts::Enabled() && !AnyMonthTranslationOccurs(s))
        return s;
    TFoldedText text(s);
    if ((text.Signature().Chars & TextTools::LetterBits) == 0)
        return s;
    const TMonthTranslations& table = MonthTranslations();
    for (size_t i = 0; i < table.Signatures.size(); ++i) {
        if (!text.Signature().Covers(table.Signatures[i]))
            continue;
        const TMonthTranslation& tr = table.Entries[i];
        const qsizetype pos = text.IndexOf(tr.From);
        if (pos < 0 || (tr.UnlessContains && text.Contains(*tr.UnlessContains)))
            continue;
        text.Replace(pos, tr.From.Text.size(), tr.To);
    }
    return text.Text();
}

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
