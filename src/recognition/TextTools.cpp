#include "TextTools.h"

#include "Shortcuts.h"

#include <climits>
#include <limits>

namespace TextTools {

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

TCharMask TCharMask::OfFolded(QStringView s)
{
    // The folded text holds no capitals, so its small letters take the
    // capitals' bits: with digits and signs they are then all in the first
    // word, which decides most tests.
    const auto& table = CharMaskDetail::SmallsAsCapitals;
    quint64 first = 0, second = 0, other = 0;
    for (QChar ch : s) {
        char16_t c = ch.unicode();
        if (c >= 128) {
            // A few characters outside ASCII fold into it (the Kelvin sign
            // into k).
            c = FoldUnit(c);
            if (c >= 128) {
                other = 1;
                continue;
            }
        }
        first |= table.Word[0][c];
        second |= table.Word[1][c];
    }
    TCharMask mask;
    mask.FBits[0] = first;
    mask.FBits[1] = second;
    mask.FBits[2] = other;
    return mask;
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

TPhrase::TPhrase(const QString& text) : Text(text), Folded(FoldCase(text)), Chars(TCharMask::OfFolded(text)) {}

TFoldedText::TFoldedText(QString text) : FText(std::move(text)), FChars(TCharMask::OfFolded(FText)) {}

void TFoldedText::Assign(QString text)
{
    FText = std::move(text);
    FFoldedValid = false;
    FChars = TCharMask::OfFolded(FText);
}

void TFoldedText::AssignPart(QString text)
{
    // The old mask covers the part as well: enough for telling that a phrase
    // cannot occur.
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
    // The old mask with that of the new characters covers the text: enough
    // for the mask's one use, telling that a phrase cannot occur.
    if (Shortcuts::Enabled())
        FChars |= TCharMask::OfFolded(with);
    else
        FChars = TCharMask::OfFolded(FText);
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
