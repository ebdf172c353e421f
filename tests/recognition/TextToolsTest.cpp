// The quick tests of the text toolbox against plain reference answers: a
// character mask must never say no where a text holds the characters, and a
// trigram set must find every place where one of its phrases begins.
#include "TextTools.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using TextTools::TCharMask;
using TextTools::TTrigramSet;

// Characters at the edges of the mask's words and beyond ASCII.
const char16_t Edges[] = {0, 1, 31, 32, 33, 63, 64, 65, 94, 95, 96, 97, 126, 127, 128, 0xA0, 0x212A, 0xFFFF};

QString RandomText(std::mt19937& random, int maxLength)
{
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> pick(0, int(std::size(Edges)) + 127);
    QString s;
    for (int n = length(random); n > 0; --n) {
        const int k = pick(random);
        s += QChar(k < int(std::size(Edges)) ? Edges[k] : char16_t(k - std::size(Edges)));
    }
    return s;
}

// The characters of s, every one from 128 on as 128.
std::set<char16_t> Characters(const QString& s)
{
    std::set<char16_t> chars;
    for (QChar c : s)
        chars.insert(c.unicode() < 128 ? c.unicode() : 128);
    return chars;
}

TEST(CharMask, AgreesWithTheCharactersOfTheText)
{
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        const QString a = RandomText(random, 12);
        const QString b = RandomText(random, 3);
        const std::set<char16_t> ca = Characters(a), cb = Characters(b);
        const TCharMask ma(a), mb(b);
        const bool covered = std::includes(ca.begin(), ca.end(), cb.begin(), cb.end());
        ASSERT_EQ(ma.Covers(mb), covered) << a.toStdString() << " / " << b.toStdString();
        ASSERT_EQ(ma == mb, ca == cb);
        for (char16_t c : Edges)
            ASSERT_EQ(ma.Has(c), ca.count(c < 128 ? c : 128) == 1) << int(c);
        // One character at a time gives the same mask as the whole text.
        TCharMask added;
        for (QChar c : a)
            added.Add(c.unicode());
        ASSERT_TRUE(added == ma);
        // The folded mask is that of the folded text, small letters counted
        // as capitals.
        QString folded = TextTools::FoldCase(a);
        for (QChar& c : folded)
            c = QChar(TextTools::AsciiUpper(c));
        ASSERT_TRUE(TCharMask::OfFolded(a) == TCharMask(folded)) << a.toStdString();
    }
    EXPECT_TRUE(TCharMask::Of("():/") == TCharMask(u"/:)(("));
    EXPECT_FALSE(TCharMask(u"\u00E9").Has(u'e'));
}

TEST(TrigramSet, FindsEveryPlaceWhereAPhraseBegins)
{
    const QStringList phrases = {QStringLiteral("mar"), QStringLiteral("août"), QStringLiteral("déc"),
                                 QStringLiteral("juil")};
    TTrigramSet set;
    for (const QString& p : phrases)
        set.Insert(p);
    std::mt19937 random(11);
    const QString letters = QStringLiteral("MARmarJUILjuilAOÛTaoûtDÉCdéc 1/.\u212A");
    std::uniform_int_distribution<int> pick(0, int(letters.size()) - 1);
    for (int i = 0; i < 3000; ++i) {
        QString s;
        for (int n = i % 9; n > 0; --n)
            s += letters[pick(random)];
        const QString folded = TextTools::FoldCase(s);
        std::set<qsizetype> expected;
        for (const QString& p : phrases)
            for (qsizetype at = folded.indexOf(p.left(3)); at >= 0; at = folded.indexOf(p.left(3), at + 1))
                expected.insert(at);
        std::set<qsizetype> found;
        set.AnyIn(s, [&](qsizetype at, char16_t, char16_t, char16_t) {
            found.insert(at);
            return false;
        });
        // The set may report more places, never fewer.
        ASSERT_TRUE(std::includes(found.begin(), found.end(), expected.begin(), expected.end())) << s.toStdString();
    }
    EXPECT_FALSE(set.AnyIn(u"MA", [](qsizetype, char16_t, char16_t, char16_t) { return true; }));
    EXPECT_FALSE(set.AnyIn(u"xyz abc", [](qsizetype, char16_t, char16_t, char16_t) { return true; }));
    EXPECT_TRUE(set.AnyIn(u"12 MAR", [](qsizetype at, char16_t, char16_t, char16_t) { return at == 3; }));
}

}  // namespace
