#include "TextTools.h"

#include "Shortcuts.h"

#include <climits>
#include <limits>

namespace TextTools {

namespace {

// Bits 0-25 Latin letters, 26 digits, 27 control characters, 28-47 space and
// punctuation (the ones dates and narratives use most get a bit of their own),
// 48-63 everything outside ASCII.
struct TAsciiBits {
    quint64 Bit[128];
    constexpr TAsciiBits() : Bit()
    {
        constexpr char punctuation[] = " -/.,':#*$()+&^?=!\"%;<>@[\\]_`{|}~";
        for (int c = 0; c < 128; ++c) {
            int bit = 27;
            if (c >= 'a' && c <= 'z')
                bit = c - 'a';
            else if (c >= 'A' && c <= 'Z')
                bit = c - 'A';
            else if (c >= '0' && c <= '9')
                bit = 26;
            for (int i = 0; punctuation[i] != 0; ++i)
                if (punctuation[i] == c)
                    bit = 28 + i % 20;
            Bit[c] = quint64(1) << bit;
        }
    }
};

constexpr TAsciiBits AsciiBits;

inline quint64 CharBit(char16_t folded)
{
    if (folded < 0x80)
        return AsciiBits.Bit[folded];
    return quint64(1) << (48 + folded % 16);
}

}  // namespace

bool ReadWholeNumber(QStringView s, qint64& value)
{
    qsizetype i = 0;
    bool negative = false;
    if (!s.isEmpty() && (s[0] == u'+' || s[0] == u'-')) {
        negative = s[0] == u'-';
        i = 1;
    }
    if (i == s.size())
        return false;
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        const int digit = c - u'0';
        v = v > (limit - digit) / 10 ? limit : v * 10 + digit;
    }
    value = negative ? -v : v;
    return true;
}

bool IsWholeNumber(QStringView s)
{
    qint64 ignored;
    return ReadWholeNumber(s, ignored);
}

// Reads a whole number written as optional blanks, an optional sign and
// digits, nothing else, within the 32-bit range.
bool ReadInt32(QStringView s, int& value)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i == n)
        return false;
    long long acc = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        acc = acc * 10 + (c - u'0');
        if (acc > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        acc = -acc;
    if (acc > INT_MAX || acc < INT_MIN)
        return false;
    value = static_cast<int>(acc);
    return true;
}

void ReplaceFirst(QString& t, QStringView what, QStringView with)
{
    const qsizetype at = FindIn(t, what);
    if (at >= 0)
        t.replace(at, what.size(), with.constData(), with.size());
}

QString TrimBlanks(const QString& s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s.at(first).unicode() <= ' ')
        ++first;
    while (last > first && s.at(last - 1).unicode() <= ' ')
        --last;
    return first == 0 && last == s.size() ? s : s.mid(first, last - first);
}

qint64 WholeNumberOr(QStringView s, qint64 fallback)
{
    qint64 value;
    return ReadWholeNumber(s, value) ? value : fallback;
}

qsizetype FindIn(QStringView haystack, QStringView needle, qsizetype from)
{
    if (from < 0 || needle.size() > haystack.size() - from)
        return -1;
    if (needle.isEmpty())
        return from;
    const char16_t* h = haystack.utf16();
    const char16_t* n = needle.utf16();
    const qsizetype m = needle.size();
    const char16_t first = n[0];
    for (qsizetype i = from, last = haystack.size() - m; i <= last; ++i) {
        if (h[i] != first)
            continue;
        qsizetype k = 1;
        while (k < m && h[i + k] == n[k])
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

QString FoldCase(QStringView s)
{
    QString folded(s.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < s.size(); ++i)
        out[i] = FoldUnit(s[i].unicode());
    return folded;
}

TSignature SignatureOf(QStringView s)
{
    // ASCII letters of either case have the bit of their folded form.
    TSignature sig;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        sig.Chars |= u < 0x80 ? AsciiBits.Bit[u] : CharBit(FoldUnit(u));
    }
    return sig;
}

bool HasLetterOrNonAscii(QStringView s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || ((u | 0x20) >= u'a' && (u | 0x20) <= u'z'))
            return true;
    }
    return false;
}

TPhrase::TPhrase(const QString& text) : Text(text), Folded(FoldCase(text)), Signature(SignatureOf(text)) {}

TFoldedText::TFoldedText(QString text) : FText(std::move(text)), FSignature(SignatureOf(FText)) {}

void TFoldedText::Assign(QString text)
{
    FText = std::move(text);
    FFoldedValid = false;
    FSignature = SignatureOf(FText);
}

void TFoldedText::AssignPart(QString text)
{
    // The old signature covers the part as well: enough for telling that a
    // phrase cannot occur.
    if (!Shortcuts::Enabled()) {
        Assign(std::move(text));
        return;
    }
    FText = std::move(text);
    FFoldedValid = false;
}

const QString& TFoldedText::Folded()
{
    if (!FFoldedValid) {
        FFolded = FoldCase(FText);
        FFoldedValid = true;
    }
    return FFolded;
}

void TFoldedText::Replace(qsizetype pos, qsizetype len, const QString& with)
{
    FText.replace(pos, len, with);
    if (FFoldedValid)
        FFolded.replace(pos, len, FoldCase(with));
    // The old signature with that of the new characters covers the text:
    // enough for the signature's one use, telling that a phrase cannot occur.
    if (Shortcuts::Enabled())
        FSignature.Chars |= SignatureOf(with).Chars;
    else
        FSignature = SignatureOf(FText);
}

void TFoldedText::RemoveAll(const TPhrase& phrase)
{
    qsizetype pos = IndexOf(phrase);
    if (pos < 0 || phrase.Text.isEmpty())
        return;
    const QString& folded = Folded();
    const qsizetype len = phrase.Folded.size();
    QString text;
    text.reserve(FText.size());
    qsizetype from = 0;
    while (pos >= 0) {
        text += QStringView(FText).mid(from, pos - from);
        from = pos + len;
        pos = FindIn(folded, phrase.Folded, from);
    }
    text += QStringView(FText).mid(from);
    Assign(std::move(text));
}

}  // namespace TextTools
