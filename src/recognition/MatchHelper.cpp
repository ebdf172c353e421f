#include "MatchHelper.h"

#include "TextTools.h"
#include "UpperCase.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <unordered_map>

namespace {

using TextTools::TCharMask;

// A quick test whether an entry can occur in a text: its characters and its
// pairs of neighbouring characters (hashed to 256 bits). An entry can only
// occur in a text that holds all of them; this rejects most entries of a
// vocabulary without a substring search.
struct TKey {
    QStringView Text;
    TCharMask Chars;
    quint64 Pairs[4] = {0, 0, 0, 0};

    TKey() = default;
    explicit TKey(QStringView s) : Text(s), Chars(s)
    {
        for (qsizetype i = 1; i < s.size(); ++i) {
            const unsigned pair = (unsigned(s[i - 1].unicode()) * 31u + s[i].unicode()) & 255u;
            Pairs[pair >> 6] |= quint64(1) << (pair & 63);
        }
    }

    bool CanOccurIn(const TKey& text) const
    {
        return text.Chars.Covers(Chars) && (Pairs[0] & ~text.Pairs[0]) == 0 && (Pairs[1] & ~text.Pairs[1]) == 0
               && (Pairs[2] & ~text.Pairs[2]) == 0 && (Pairs[3] & ~text.Pairs[3]) == 0;
    }
};

TKey KeyOf(QStringView s) { return TKey(s); }

inline bool Matches(const TKey& entry, const TKey& text, bool exact, bool start)
{
    if (exact)
        return entry.Chars == text.Chars && entry.Text == text.Text;
    if (entry.Text.isEmpty() || entry.Text.size() > text.Text.size() || !entry.CanOccurIn(text))
        return false;
    return start ? text.Text.startsWith(entry.Text) : text.Text.contains(entry.Text);
}

struct TVocabulary {
    QStringList Entries;
    QList<TKey> Keys;   // one per entry, viewing its characters
};

// Splits a prepared vocabulary text into its entries. Text after a closing
// quote, up to the next comma, still belongs to the entry (entries are split at
// commas only); a quote that is never closed runs to the end of the text.
QStringList SplitCommaList(const QString& t)
{
    QStringList entries;
    if (t.isEmpty())
        return entries;
    const qsizetype n = t.size();
    qsizetype i = 0;
    for (;;) {
        QString entry;
        if (i < n && t[i] == u'"') {
            ++i;
            while (i < n) {
                if (t[i] == u'"') {
                    if (i + 1 < n && t[i + 1] == u'"') {
                        entry.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry.append(t[i++]);
            }
        }
        const qsizetype comma = t.indexOf(u',', i);
        const qsizetype end = comma < 0 ? n : comma;
        entry.append(QStringView(t).sliced(i, end - i));
        entries.append(entry);
        if (comma < 0)
            break;
        i = comma + 1;
    }
    return entries;
}

// Fills v, in its final place (its keys view the entries' characters).
void ParseVocabulary(const QString& vocabularyText, TVocabulary& v)
{
    QString t = UpperCase(vocabularyText);
    t.remove(u' ');
    v.Entries = SplitCommaList(t);
    v.Keys.reserve(v.Entries.size());
    for (const QString& e : v.Entries)
        v.Keys.append(KeyOf(e));
}

// Parsed vocabularies of the calling thread. byText holds one parse per distinct
// vocabulary text (a node-based map, so references to it stay valid). byData
// finds a text object seen before by its character buffer, without hashing its
// characters: the stored copy shares that buffer, so the buffer can neither be
// freed, reused nor changed while it is listed (texts made with
// QString::fromRawData must keep their buffer unchanged, as Qt requires).
struct TVocabularyCache {
    struct TSeen {
        QString Text;
        const TVocabulary* Vocabulary = nullptr;
    };
    static constexpr qsizetype MaxSeen = 1024;

    std::unordered_map<QString, TVocabulary> byText;
    QHash<const QChar*, TSeen> byData;
};

TVocabularyCache& Cache()
{
    thread_local TVocabularyCache cache;
    return cache;
}

const TVocabulary& Prepared(const QString& vocabularyText)
{
    TVocabularyCache& cache = Cache();
    const QChar* data = vocabularyText.constData();
    const auto seen = cache.byData.constFind(data);
    if (seen != cache.byData.cend() && seen->Text.size() == vocabularyText.size())
        return *seen->Vocabulary;

    auto [it, inserted] = cache.byText.try_emplace(vocabularyText);
    if (inserted)
        ParseVocabulary(vocabularyText, it->second);
    // Vocabulary texts built on the fly would otherwise pile up here.
    if (cache.byData.size() >= TVocabularyCache::MaxSeen)
        cache.byData.clear();
    cache.byData.insert(data, {vocabularyText, &it->second});
    return it->second;
}

bool IsRemovedFromMatchText(char16_t c)
{
    if (c < 128)
        return TMatchHelper::RemovedSigns.Has(c);
    switch (c) {
    case u'€': case u'£': case u'¥': case u'Â': case u'™': case u'®':
        return true;
    default:
        return false;
    }
}

char32_t Folded(char16_t c) { return QChar::toCaseFolded(char32_t(c)); }

// Turns every "payment s" (any case) into "payment_s", so that PAYMENT SUMMARY
// does not read as PAYMENTS once the spaces are gone.
void KeepPaymentSApart(char16_t* t, qsizetype n)
{
    static constexpr char16_t Pattern[] = u"payment s";
    constexpr qsizetype Length = 9;
    for (qsizetype at = 0; at + Length <= n; ++at) {
        if (t[at] != u'p' && t[at] != u'P')   // nothing else folds to "p"
            continue;
        qsizetype k = 1;
        while (k < Length && Folded(t[at + k]) == char32_t(Pattern[k]))
            ++k;
        if (k == Length) {
            std::copy_n(u"payment_s", Length, t + at);
            at += Length - 1;
        }
    }
}

// The text as Match compares it: without the characters above, with
// "payment s" kept apart, without spaces, upper-cased.
QString PrepareMatchText(const QString& s)
{
    QString t(s.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(t.data());
    qsizetype n = 0;
    for (QChar c : s) {
        if (!IsRemovedFromMatchText(c.unicode()))
            out[n++] = c.unicode();
    }
    KeepPaymentSApart(out, n);

    // Spaces go; ASCII letters are upper-cased here, anything else by Qt.
    qsizetype m = 0;
    bool ascii = true;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = out[i];
        if (c == u' ')
            continue;
        if (c >= 128)
            ascii = false;
        else if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        out[m++] = c;
    }
    t.truncate(m);
    if (!ascii)
        t = UpperCase(std::move(t));
    return t;
}

// The prepared form of a text to match. The statement rules test one element
// text against vocabulary after vocabulary, so the last text prepared is kept:
// the kept copy shares the caller's character buffer, which can therefore be
// neither freed nor changed while it is kept, and the same buffer means the
// same text.
const TKey& PreparedText(const QString& s)
{
    struct TLastText {
        QString Source;
        QString Prepared;
        TKey Key{QStringView()};
        bool Valid = false;
    };
    thread_local TLastText last;
    if (!last.Valid || s.constData() != last.Source.constData() || s.size() != last.Source.size()
        || s.isEmpty()) {
        last.Source = s;
        last.Prepared = PrepareMatchText(s);
        last.Key = KeyOf(last.Prepared);
        last.Valid = true;
    }
    return last.Key;
}

// ExtraValue upper-cased, or an empty text when it adds nothing: it is empty or
// the vocabulary already holds it (ignoring case).
QString ExtraEntry(const TVocabulary& v, const QString& extraValue)
{
    if (extraValue.isEmpty())
        return {};
    QString extra = UpperCase(extraValue);
    if (v.Entries.contains(extra, Qt::CaseInsensitive))
        return {};
    return extra;
}

}  // namespace

const QStringList& TMatchHelper::Entries(const QString& MatchesAsString)
{
    return Prepared(MatchesAsString).Entries;
}

bool TMatchHelper::Match(const QString& s, const QString& MatchesAsString, bool HasToBeExact,
                         bool HastoStartWith, const QString& ExtraValue)
{
    const TVocabulary& v = Prepared(MatchesAsString);
    const TKey& text = PreparedText(s);
    for (const TKey& entry : v.Keys) {
        if (Matches(entry, text, HasToBeExact, HastoStartWith))
            return true;
    }
    const QString extra = ExtraEntry(v, ExtraValue);
    return !extra.isEmpty() && Matches(KeyOf(extra), text, HasToBeExact, HastoStartWith);
}

int TMatchHelper::MatchList(const QStringList& list, const QString& MatchesAsString, bool HasToBeExact,
                            bool HastoStartWith, const QString& ExtraValue, QStringList* ExcludeList,
                            bool dry)
{
    const TVocabulary& v = Prepared(MatchesAsString);

    struct TCandidate {
        QString Upper;      // what goes into the exclude list
        QString Compared;   // upper-cased, spaces removed
        bool Skipped = false;
    };
    QList<TCandidate> candidates;
    candidates.reserve(list.size());
    for (const QString& item : list) {
        TCandidate c;
        c.Upper = UpperCase(item);
        c.Skipped = ExcludeList && ExcludeList->contains(c.Upper, Qt::CaseInsensitive);
        if (!c.Skipped)
            c.Compared = QString(c.Upper).remove(u' ');
        candidates.append(std::move(c));
    }
    QList<TKey> keys;
    keys.reserve(candidates.size());
    for (const TCandidate& c : candidates)
        keys.append(KeyOf(c.Compared));

    auto firstCandidate = [&](const TKey& entry) -> int {
        for (qsizetype k = 0; k < candidates.size(); ++k) {
            if (!candidates[k].Skipped && Matches(entry, keys[k], HasToBeExact, HastoStartWith))
                return int(k);
        }
        return -1;
    };

    int found = -1;
    for (qsizetype i = 0; i < v.Keys.size() && found < 0; ++i)
        found = firstCandidate(v.Keys[i]);
    if (found < 0) {
        const QString extra = ExtraEntry(v, ExtraValue);
        if (!extra.isEmpty())
            found = firstCandidate(KeyOf(extra));
    }

    if (found >= 0 && ExcludeList && !dry)
        ExcludeList->append(candidates[found].Upper);
    return found;
}
