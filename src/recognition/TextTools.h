#pragma once

#include <QString>
#include <QStringView>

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

    constexpr void Add(char16_t c)
    {
        if (c < 128)
            FBits[Slot(c) >> 6] |= quint64(1) << (Slot(c) & 63);
        else
            FBits[2] = 1;
    }
    void Add(QStringView s)
    {
        quint64 printable = FBits[0], rest = FBits[1], other = FBits[2];
        for (QChar ch : s) {
            const char16_t c = ch.unicode();
            const unsigned slot = Slot(c);
            if (c >= 128)
                other = 1;
            else if (slot < 64)
                printable |= quint64(1) << slot;
            else
                rest |= quint64(1) << (slot & 63);
        }
        FBits[0] = printable;
        FBits[1] = rest;
        FBits[2] = other;
    }

    // For a character outside ASCII: whether the mask holds any such.
    constexpr bool Has(char16_t c) const
    {
        return c < 128 ? ((FBits[Slot(c) >> 6] >> (Slot(c) & 63)) & 1) != 0 : FBits[2] != 0;
    }
    constexpr bool Covers(const TCharMask& other) const
    {
        // The first word decides most tests: one branch for it, one for the
        // rest.
        return (other.FBits[0] & ~FBits[0]) == 0 &&
               ((other.FBits[1] & ~FBits[1]) | (other.FBits[2] & ~FBits[2])) == 0;
    }
    constexpr bool operator==(const TCharMask& other) const
    {
        return FBits[0] == other.FBits[0] && FBits[1] == other.FBits[1] && FBits[2] == other.FBits[2];
    }

private:
    // The bit of an ASCII character. The first word holds " " to "_": the
    // digits, the capital letters and most signs, all that upper-cased
    // statement texts are made of, so that for them one word decides. The
    // second holds the small letters, the rest of the signs and the control
    // characters.
    static constexpr unsigned Slot(char16_t c) { return (unsigned(c) - 32u) & 127u; }

    // The two words of ASCII bits, then 1 for any character from 128 on.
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

// The text without the characters at or below the blank at both ends.
QString TrimBlanks(const QString& s);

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

// The characters a text is made of, after case folding, as 64 bits: one per
// Latin letter, one for all digits, one for all control characters, the
// punctuation and the other characters hashed into the remaining bits. A
// phrase can only occur in a text whose signature covers the phrase's; that
// test is far cheaper than a search and rejects most phrases at once.
struct TSignature {
    quint64 Chars = 0;

    bool Covers(const TSignature& other) const { return (other.Chars & ~Chars) == 0; }
};

TSignature SignatureOf(QStringView s);

// The character bits that stand for letters: the Latin ones and every
// character outside ASCII. A text without them holds no letter of any kind.
constexpr quint64 LetterBits = ((quint64(1) << 26) - 1) | ~((quint64(1) << 48) - 1);

// Whether s holds a Latin letter or any character outside ASCII.
bool HasLetterOrNonAscii(QStringView s);

// A phrase sought in text, prepared once.
struct TPhrase {
    explicit TPhrase(const QString& text);
    QString Text;    // as given, for case-sensitive search
    QString Folded;  // for search ignoring case
    TSignature Signature;
};

// A text with a lazily kept case-folded copy and its signature, for running
// many phrase searches and replacements over one short text.
class TFoldedText {
public:
    explicit TFoldedText(QString text);

    const QString& Text() const { return FText; }
    // Replaces the whole text.
    void Assign(QString text);
    // Replaces the whole text by one made of some of its characters, in order.
    void AssignPart(QString text);

    // Covers every character of the text; after replacements it may also
    // cover characters that they took out.
    const TSignature& Signature() const { return FSignature; }
    // Whether the phrase may occur: false means that it certainly does not.
    bool MayContain(const TPhrase& phrase) const
    {
        return FSignature.Covers(phrase.Signature) && phrase.Text.size() <= FText.size();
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
    TSignature FSignature;
};

}  // namespace TextTools
