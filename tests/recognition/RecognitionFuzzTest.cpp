#include "DateHelper.h"
#include "DateSerial.h"
#include "NarrativeHelper.h"
#include "RecognitionStateGuard.h"
#include "TextTools.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>
#include <random>

namespace {

// Texts built from pieces of real statements mixed with hostile characters:
// lone surrogates, combining marks, control characters, no-break spaces,
// characters outside the basic plane and case-folding oddities.
class HostileText {
public:
    explicit HostileText(unsigned seed) : FRandom(seed) {}

    QString Next()
    {
        QString s;
        const int pieces = Pick(0, 12);
        for (int i = 0; i < pieces; ++i)
            s += Piece();
        return s;
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRandom); }

    QString Piece()
    {
        static const char* const words[] = {
            "03/07/2017", "25/03/2017", "7.3.2017", "JAN", "MAR12/MAR14", "15", "2017", "-", " - ", "/", ".",
            ",", "'", ":", "T", "(UTC", " ", "  ", "#", "*", "$", "+", "BALANCE", "TO", "THROUGH", "THRU",
            " AU ", "DE C", "ST", "ND", "RD", "TH", "THURSDAY", "MONDAY", "janvier", "März", "décembre",
            "Januar", "CHECK", "CHQ", "NO", "NUMBER", " FOR CHE", "VISA DDA PUR AUT", "POS PURCHASE", "AT ",
            "10:30A", "X1234", "XXXXXX", "?MCC=", "^", "Debit Card Purchase at", "DEBIT ", "0", "99999999999999999999",
            "20170307", "150317", "02/29", "\xC3\x82",
        };
        switch (Pick(0, 5)) {
        case 0:
        case 1:
            return QString::fromUtf8(words[Pick(0, int(std::size(words)) - 1)]);
        case 2:
            return QString(QChar(char16_t(Pick(0, 0x1F))));                   // control character
        case 3:
            return QString(QChar(char16_t(Pick(0xD800, 0xDFFF))));            // lone surrogate
        case 4:
            return QString(QChar(char16_t(Pick(0x0300, 0x036F))));            // combining mark
        default: {
            static const char16_t odd[] = {0x00A0, 0x0080, 0x00A3, 0x00A5, 0x00DF, 0x0130, 0x0131,
                                           0x017F, 0x212A, 0xFB00, 0xFEFF, 0xFFFF, 0x0000, 0x2028};
            if (Pick(0, 3) == 0)
                return QString::fromUtf16(u"\U0001F600");                     // surrogate pair
            return QString(QChar(odd[Pick(0, int(std::size(odd)) - 1)]));
        }
        }
    }

    std::mt19937 FRandom;
};

bool IsRecognisedValue(double d)
{
    if (d == 0)
        return true;
    const double fraction = d - std::floor(d);
    return d < 0 || std::abs(fraction - DateSerial::RecognisedTimeOfDay) < 1e-9;
}

// Checks what must hold for any text: a failed recognition leaves no date, a
// date carries 13:00, clean-up only shortens, a check number is a number.
void CheckAll(const QString& s)
{
    const std::string shown = s.toUtf8().toStdString();
    double d = -1;
    const bool ok = TDateHelper::ConvertDate(s, d, 0);
    if (!ok) {
        EXPECT_EQ(d, 0) << "ConvertDate: " << shown;
    }
    EXPECT_TRUE(IsRecognisedValue(d)) << "ConvertDate: " << shown;

    double d1 = -1;
    double d2 = -1;
    const bool range = TDateHelper::FindDateRange(s, d1, d2);
    if (range) {
        EXPECT_NE(d1, 0) << "FindDateRange: " << shown;
        EXPECT_NE(d2, 0) << "FindDateRange: " << shown;
    } else {
        EXPECT_FALSE(d1 > 0) << "FindDateRange: " << shown;
    }

    TDateHelper::MonthToEnglish(s);
    TDateHelper::LocateMonth(s);

    const QString memo = CleanNarrative(s);
    EXPECT_LE(memo.size(), s.size()) << "CleanNarrative: " << shown;
    const QString payee = ExtractPayee(s);
    EXPECT_LE(payee.size(), memo.size()) << "ExtractPayee: " << shown;
    const QString check = ExtractCheckNumber(s);
    EXPECT_TRUE(check.isEmpty() || TextTools::IsWholeNumber(check)) << "ExtractCheckNumber: " << shown;
    EXPECT_LE(CleanCheckNumber(s).size(), s.size()) << "CleanCheckNumber: " << shown;
}

class RecognitionFuzzTest : public ::testing::Test {
protected:
    TRecognitionStateGuard recognition;
};

TEST_F(RecognitionFuzzTest, RandomAndHostileTextsNeverBreakRecognition)
{
    HostileText texts(20170307);
    for (int i = 0; i < 20000; ++i) {
        TDateHelper::ConsiderDotAsSeparator(i % 2 == 0);
        CheckAll(texts.Next());
        if (HasFailure())
            return;
    }
}

TEST_F(RecognitionFuzzTest, VeryLongTextsAreHandled)
{
    HostileText texts(42);
    QString mixed;
    while (mixed.size() < 200000)
        mixed += texts.Next();
    CheckAll(mixed);
    CheckAll(QString(300000, QChar(u' ')));
    CheckAll(QString(300000, QChar(u'7')));
    CheckAll(QString(100000, QChar(u'/')) + "03/07/2017");
    CheckAll(QString("AT ").repeated(50000));
}

TEST_F(RecognitionFuzzTest, EdgeTextsAreHandled)
{
    const QString texts[] = {
        QString(), QString(QChar(0)), QString(QChar(0xD800)), QString(QChar(0xDC00)) + "03/07/2017",
        QString::fromUtf16(u"03/07/2017\u0301"), QString::fromUtf16(u"\u0301\u0301"), "T:", ":", " :", "(UTC",
        "/", "//", "///", "1/", "/1", "29/02/", "02/29/-1", "-1/-1/-1", "+", "99/99/99999999999999999999",
        "1/1/0120", "1/1/9999", "12/31/9999", "1/1/10000", "0x10/0x10/0x10", "CHECK -5", "CHECK +5",
    };
    for (const QString& s : texts)
        CheckAll(s);
}

}  // namespace
