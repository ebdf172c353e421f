#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <string_view>

// Small text tools shared by the recognisers (dates, amounts, keywords,
// narratives) and the statement parser. They are written for speed: the
// recognisers run on every text of every statement page.
namespace TextTools {

inline bool IsAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Whether s holds an ASCII digit.
inline bool HasDigit(QStringView s)
{
    for (QChar c : s)
        if (IsAsciiDigit(c))
            return true;
    return false;
}

// Replaces the first case-sensitive occurrence of `what` in t, if any.
void ReplaceFirst(QString& t, QStringView what, QStringView with);

namespace CharMaskDetail {

// The bit of an ASCII character. The first word holds " " to "_": the digits,
// the capital letters and most signs, all that upper-cased statement texts
// are made of, so that for them one word decides. The second holds the small
// letters, the rest of the signs and the control characters.
constexpr unsigned Slot(char16_t c) { return (unsigned(c) - 32u) & 127u; }

// The bits of each ASCII character in the two words, looked up rather than
// worked out: texts are masked one character at a time.
struct TTable {
    quint64 Word[2][128];
};

constexpr TTable MakeTable(bool smallsAsCapitals)
{
    TTable table{};
    for (char16_t c = 0; c < 128; ++c) {
        const char16_t k = smallsAsCapitals && c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
        table.Word[Slot(k) >> 6][c] = quint64(1) << (Slot(k) & 63);
    }
    return table;
}

inline constexpr TTable AsIs = MakeTable(false);
inline constexpr TTable SmallsAsCapitals = MakeTable(true);

}  // namespace CharMaskDetail

// The characters a text holds: one bit for each ASCII character and one bit
// for all other characters together. A text can only hold a phrase whose
// characters its mask holds, and that test is far cheaper than a search. A
// mask that gained characters a text lost still tells which phrases the text
// cannot hold.
class TCharMask {
public:
    constexpr TCharMask() = default;
    explicit TCharMask(QStringView s) { Add(s); }

    // The mask of the ASCII characters listed.
    static constexpr TCharMask Of(std::string_view ascii)
    {
        TCharMask mask;
        for (char c : ascii)
            mask.Add(char16_t(static_cast<unsigned char>(c)));
        return mask;
    }

    // The characters of s after simple case folding (FoldUnit), the letters a
    // to z counted as A to Z. Only such masks are compared with each other.
    static TCharMask OfFolded(QStringView s);

    // The mask of any character outside ASCII.
    static constexpr TCharMask NonAscii()
    {
        TCharMask mask;
        mask.FBits[2] = 1;
        return mask;
    }

    constexpr TCharMask operator|(const TCharMask& other) const
    {
        TCharMask mask;
        for (int i = 0; i < 3; ++i)
            mask.FBits[i] = FBits[i] | other.FBits[i];
        return mask;
    }
    constexpr TCharMask& operator|=(const TCharMask& other) { return *this = *this | other; }

    constexpr void Add(char16_t c)
    {
        if (c < 128) {
            FBits[0] |= CharMaskDetail::AsIs.Word[0][c];
            FBits[1] |= CharMaskDetail::AsIs.Word[1][c];
        } else {
            FBits[2] = 1;
        }
    }
    void Add(QStringView s)
    {
        quint64 first = FBits[0], second = FBits[1], other = FBits[2];
        for (QChar ch : s) {
            const char16_t c = ch.unicode();
            if (c >= 128) {
                other = 1;
                continue;
            }
            first |= CharMaskDetail::AsIs.Word[0][c];
            second |= CharMaskDetail::AsIs.Word[1][c];
        }
        FBits[0] = first;
        FBits[1] = second;
        FBits[2] = other;
    }

    // For a character outside ASCII: whether the mask holds any such.
    constexpr bool Has(char16_t c) const
    {
        using CharMaskDetail::Slot;
        return c < 128 ? ((FBits[Slot(c) >> 6] >> (Slot(c) & 63)) & 1) != 0 : FBits[2] != 0;
    }
    constexpr bool Covers(const TCharMask& other) const
    {
        // The first word decides most tests: one branch for it, one for the
        // rest.
        return (other.FBits[0] & ~FBits[0]) == 0 &&
               ((other.FBits[1] & ~FBits[1]) | (other.FBits[2] & ~FBits[2])) == 0;
    }
    constexpr bool Intersects(const TCharMask& other) const
    {
        return ((FBits[0] & other.FBits[0]) | (FBits[1] & other.FBits[1]) | (FBits[2] & other.FBits[2])) != 0;
    }
    constexpr bool operator==(const TCharMask& other) const
    {
        return FBits[0] == other.FBits[0] && FBits[1] == other.FBits[1] && FBits[2] == other.FBits[2];
    }

private:
    // The two words of ASCII bits (see CharMaskDetail::Slot), then 1 for any
    // character from 128 on.
    quint64 FBits[3] = {0, 0, 0};
};

// A whole number: an optional "+" or "-" followed by ASCII digits and nothing
// else (no spaces). value receives it, saturated at the limits of qint64.
bool ReadWholeNumber(QStringView s, qint64& value);
bool IsWholeNumber(QStringView s);
// The value of a whole number, or fallback when s is not one.
qint64 WholeNumberOr(QStringView s, qint64 fallback);

// A whole number written as optional blanks, an optional sign and digits,
// nothing else, within the 32-bit range.
bool ReadInt32(QStringView s, int& value);

// The text without the characters at or below the blank at both ends
// (control characters included, other white space kept).
QString TrimBlanks(const QString& s);

// QStringView::trimmed (white space of every kind at both ends), quicker for
// the usual text that begins and ends with a printable ASCII character.
inline QStringView Trimmed(QStringView v)
{
    const auto printable = [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; };
    if (!v.isEmpty() && printable(v.front()) && printable(v.back()))
        return v;
    return v.trimmed();
}

// The upper case of a to z; every other character as it is.
inline char16_t AsciiUpper(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
}

// First position of needle in haystack from `from` on, or -1. A plain search
// that is quicker than QString's for the short texts of a statement.
qsizetype FindIn(QStringView haystack, QStringView needle, qsizetype from = 0);

// Simple case folding of one UTF-16 unit.
inline char16_t FoldUnit(char16_t c)
{
    if (c < 0x80)
        return unsigned(c - u'A') < 26u ? char16_t(c | 0x20) : c;
    return QChar::toCaseFolded(c);
}

// Simple case folding, one UTF-16 unit for one unit, so that positions in the
// folded copy are positions in the text.
QString FoldCase(QStringView s);

// Runs of three case-folded characters, for a quick test whether any of a few
// phrases may occur in a text: the set holds the first three characters of
// each phrase, and a text holding none of them holds none of the phrases.
// Characters are told apart by a code below 32 (a to z each have their own,
// other ASCII characters share one, the others share five), so the set may
// say yes for a run that no phrase begins with, never no for one that does.
class TTrigramSet {
public:
    // The code of a folded character: a to z as 1 to 26, other ASCII
    // characters as 0, all others as 27 to 31.
    static unsigned Code(char16_t folded) { return folded < 128 ? AsciiCodes[folded] : 27u + folded % 5u; }

    // Adds the first three characters of a folded phrase.
    void Insert(QStringView folded)
    {
        const unsigned key = Key(folded[0].unicode(), folded[1].unicode(), folded[2].unicode());
        FBits[key >> 6] |= quint64(1) << (key & 63);
    }

    bool Has(char16_t a, char16_t b, char16_t c) const
    {
        const unsigned key = Key(a, b, c);
        return (FBits[key >> 6] >> (key & 63)) & 1;
    }

    // Walks the runs of three folded characters of s; at each run in the set
    // asks found(start, a, b, c), with the run's position and its characters,
    // and stops with true when that says yes.
    template <typename Found>
    bool AnyIn(QStringView s, Found found) const
    {
        if (s.size() < 3)
            return false;
        char16_t a = FoldUnit(s[0].unicode());
        char16_t b = FoldUnit(s[1].unicode());
        for (qsizetype i = 2; i < s.size(); ++i) {
            const char16_t c = FoldUnit(s[i].unicode());
            if (Has(a, b, c) && found(i - 2, a, b, c))
                return true;
            a = b;
            b = c;
        }
        return false;
    }

private:
    static constexpr std::array<quint8, 128> AsciiCodes = [] {
        std::array<quint8, 128> codes{};
        for (int c = 'a'; c <= 'z'; ++c)
            codes[c] = quint8(c - 'a' + 1);
        return codes;
    }();

    static unsigned Key(char16_t a, char16_t b, char16_t c) { return (Code(a) << 10) | (Code(b) << 5) | Code(c); }

    quint64 FBits[512] = {};
};

// Latin letters of either case and every character outside ASCII: a text
// whose mask holds none of them holds no letter of any kind.
inline constexpr TCharMask LettersOrNonAscii =
    TCharMask::Of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") | TCharMask::NonAscii();

// Whether s holds a Latin letter or any character outside ASCII.
bool HasLetterOrNonAscii(QStringView s);

// A phrase sought in text, prepared once.
struct TPhrase {
    explicit TPhrase(const QString& text);
    QString Text;    // as given, for case-sensitive search
    QString Folded;  // for search ignoring case
    TCharMask Chars;  // of Folded
};

// A text with a lazily kept case-folded copy and the mask of its folded
// characters, for running many phrase searches and replacements over one
// short text.
class TFoldedText {
public:
    explicit TFoldedText(QString text);

    const QString& Text() const { return FText; }
    // Replaces the whole text.
    void Assign(QString text);
    // Replaces the whole text by one made of some of its characters, in order.
    void AssignPart(QString text);

    // Covers every folded character of the text; after replacements it may
    // also cover characters that they took out.
    const TCharMask& Chars() const { return FChars; }
    // Whether the phrase may occur: false means that it certainly does not.
    bool MayContain(const TPhrase& phrase) const
    {
        return FChars.Covers(phrase.Chars) && phrase.Text.size() <= FText.size();
    }

    // First position of the phrase ignoring case, or -1.
    qsizetype IndexOf(const TPhrase& phrase) { return MayContain(phrase) ? FindIn(Folded(), phrase.Folded) : -1; }
    // First position of the phrase, case-sensitive, or -1.
    qsizetype IndexOfExact(const TPhrase& phrase) const
    {
        return MayContain(phrase) ? FindIn(FText, phrase.Text) : -1;
    }
    bool Contains(const TPhrase& phrase) { return IndexOf(phrase) >= 0; }

    void Replace(qsizetype pos, qsizetype len, const QString& with);
    // Replaces the first occurrence ignoring case; true when there was one.
    bool ReplaceFirst(const TPhrase& phrase, const QString& with)
    {
        const qsizetype pos = IndexOf(phrase);
        if (pos >= 0)
            Replace(pos, phrase.Text.size(), with);
        return pos >= 0;
    }
    // Replaces the first case-sensitive occurrence; true when there was one.
    bool ReplaceFirstExact(const TPhrase& phrase, const QString& with)
    {
        const qsizetype pos = IndexOfExact(phrase);
        if (pos >= 0)
            Replace(pos, phrase.Text.size(), with);
        return pos >= 0;
    }
    // Removes every occurrence ignoring case, scanning the text once from the
    // left (text that comes together through a removal is not sought again).
    void RemoveAll(const TPhrase& phrase);

private:
    const QString& Folded();

    QString FText;
    QString FFolded;
    bool FFoldedValid = false;
    TCharMask FChars;
};

}  // namespace TextTools
