#include "QIFEncoding.h"
#include "QIFParser.h"

#include <gtest/gtest.h>

namespace {

TEST(QIFEncoding, ChoosesByOptionAndTarget)
{
    EXPECT_EQ(QIFEncodingFor("Western", 0), TQIFEncoding::Western);
    EXPECT_EQ(QIFEncodingFor("Hebrew", 0), TQIFEncoding::Hebrew);
    EXPECT_EQ(QIFEncodingFor("Japanese", 5), TQIFEncoding::Japanese);
    EXPECT_EQ(QIFEncodingFor("anything", 0), TQIFEncoding::Western);
    EXPECT_EQ(QIFEncodingFor("Hebrew", TQIFParser::YNAB), TQIFEncoding::UTF8WithBOM);
}

TEST(QIFEncoding, WritesCodePageBytesWithCrLf)
{
    // é is 0xE9 and € 0x80 in Windows-1252.
    EXPECT_EQ(EncodeQIFLines({"PCaf\u00e9", "T\u20ac1"}, TQIFEncoding::Western),
              QByteArray("PCaf\xE9\r\nT\x80" "1\r\n"));
    // Hebrew alef is 0xE0 in Windows-1255.
    EXPECT_EQ(EncodeQIFLines({"P\u05d0"}, TQIFEncoding::Hebrew), QByteArray("P\xE0\r\n"));
    // Katakana "ア" is 0x83 0x41 in Shift-JIS; a half-width "ｱ" is 0xB1.
    EXPECT_EQ(EncodeQIFLines({"P\u30a2\uff71"}, TQIFEncoding::Japanese), QByteArray("P\x83\x41\xB1\r\n"));
}

// A letter the code page lacks is written without its accent or stroke;
// only a character with no such letter becomes "?".
TEST(QIFEncoding, CharactersOutsideTheCodePageBecomeTheirLettersOrQuestionMarks)
{
    EXPECT_EQ(EncodeQIFLines({"PP\u0142atno\u015b\u0107 kart\u0105 \u0141\u00f3d\u017a"}, TQIFEncoding::Western),
              QByteArray("PPlatnosc karta L\xF3" "dz\r\n"));   // ó is in Windows-1252
    EXPECT_EQ(EncodeQIFLines({"P\u0150r \u2212 \u0171"}, TQIFEncoding::Western), QByteArray("POr - u\r\n"));
    EXPECT_EQ(EncodeQIFLines({"P\u05d0\u4e2d!"}, TQIFEncoding::Western), QByteArray("P?" "?!\r\n"));
    EXPECT_EQ(EncodeQIFLines({"P\u00e9"}, TQIFEncoding::Japanese), QByteArray("Pe\r\n"));
    // A lone surrogate is no character at all: it is replaced, never an error.
    EXPECT_EQ(EncodeQIFLines({QString("P") + QChar(0xD800)}, TQIFEncoding::Western), QByteArray("P?\r\n"));
}

TEST(QIFEncoding, NamesTheCharactersACodePageCannotHold)
{
    EXPECT_EQ(CharactersNotHeld("P\u0142atno\u015b\u0107 kart\u0105 \u0142", TQIFEncoding::Western),
              "\u0142\u015b\u0107\u0105");
    EXPECT_EQ(CharactersNotHeld("Caf\u00e9 \u20ac", TQIFEncoding::Western), "");
    EXPECT_EQ(CharactersNotHeld("P\u0142atno\u015b\u0107", TQIFEncoding::UTF8WithBOM), "");
    EXPECT_EQ(CharactersNotHeld("\u05d0\u00e9", TQIFEncoding::Hebrew), "\u00e9");
}

TEST(QIFEncoding, Utf8WithByteOrderMark)
{
    EXPECT_EQ(EncodeQIFLines({"P\u05d0"}, TQIFEncoding::UTF8WithBOM), QByteArray("\xEF\xBB\xBFP\xD7\x90\r\n"));
    EXPECT_EQ(EncodeQIFLines({}, TQIFEncoding::UTF8WithBOM), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(EncodeQIFLines({}, TQIFEncoding::Western), QByteArray());
}

}  // namespace
