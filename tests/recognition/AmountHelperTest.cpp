#include "AmountHelper.h"

#include "DecimalSeparatorGuard.h"

#include <gtest/gtest.h>

namespace {

struct AmountCase {
    const char16_t* Text;
    bool Strict;        // IsAmount
    double Loose;       // AmountValue
};

void ExpectCases(const std::vector<AmountCase>& cases)
{
    for (const AmountCase& c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        SCOPED_TRACE("text: '" + text.toStdString() + "'");
        EXPECT_EQ(IsAmount(text), c.Strict);
        EXPECT_DOUBLE_EQ(AmountValue(text), c.Loose);

        double strictValue = 42;
        EXPECT_EQ(TryParseAmount(text, strictValue, true), c.Strict);
        EXPECT_DOUBLE_EQ(strictValue, c.Strict ? c.Loose : 0.0);
        double looseValue = 42;
        TryParseAmount(text, looseValue, false);
        EXPECT_DOUBLE_EQ(looseValue, c.Loose);
    }
}

TEST(AmountHelper, ReadsStatementAmountsWithDecimalPoint)
{
    ExpectCases({
        // Thousands and decimal separators of every national style.
        {u"$1,234.56", true, 1234.56},
        {u"(1,234.56)", true, -1234.56},
        {u"1.234,56", true, 1234.56},
        {u"EUR 1.234,56", true, 1234.56},
        {u"1 234,56", true, 1234.56},
        {u"1 234 567,89", true, 1234567.89},
        {u"1.234.567,89", true, 1234567.89},
        {u"1,234,567.89", true, 1234567.89},
        {u"12,5", true, 12.5},
        {u"12,50", true, 12.5},
        {u"1,2345", true, 1.2345},
        {u"1,234", true, 1234},
        {u"0,123", true, 123},
        {u"12.345", true, 12.345},
        {u"1'234.50", true, 1234.5},
        {u"1\u00A0234.50", true, 1234.5},
        {u"12\u202F500,00", true, 12500},   // narrow no-break space (French thousands)
        {u"1\u2009234,56", true, 1234.56},   // thin space
        {u"  42  ", true, 42},
        {u"+12.50", true, 12.5},
        {u"-12.50", true, -12.5},
        {u"--12.50", true, 12.5},
        {u"12.50\u0096", true, -12.5},      // an en dash read in the wrong code page
        {u"12\u009650", false, 0},
        {u".50", true, 0.5},
        {u"5.", true, 5},                  // "12." is a number, though not one with decimals
        {u"0", true, 0},
        {u"999999999999.99", true, 999999999999.99},
        // Currency signs and codes.
        {u"\u00A312.50", true, 12.5},
        {u"\u20AC 12,50", true, 12.5},
        {u"\u00A5100", true, 100},
        {u"US$ 5.00", true, 5},
        {u"5.00 USD", true, 5},
        {u"GBP5.00", true, 5},
        {u"POS 12.50", true, 12.5},
        {u"\u00E2\u201A\u00AC12.50", true, 12.5},   // euro sign read in the wrong code page
        // Debit and credit markers.
        {u"12.50 CR", true, -12.5},
        {u"12.50CR", true, -12.5},
        {u"CR 12.50", true, -12.5},
        {u"12.50 cr", true, -12.5},
        {u"12.50 DR", true, -12.5},
        {u"12.50 D", true, -12.5},
        {u"12.50D", true, -12.5},
        {u"12.50 OD", true, -12.5},
        {u"12.50-", true, -12.5},
        {u"12.50C", true, 12.5},
        {u"12.50 KT", true, 12.5},
        {u"(12.50 CR)", true, -12.5},
        {u"DR 12.50", true, -12.5},          // DR in front reads as DR after
        {u"DR 1.234,56", true, -1234.56},
        {u"(-5)", true, -5},
        // A marker glued to the number is junk, not a sign: dropped in loose mode only.
        {u"12.50DR", false, 12.5},
        {u"ABC 12.00", false, 12},
        {u"Balance 1,234.56 as of", false, 1234.56},
        // Not amounts.
        {u"", false, 0},
        {u"   ", false, 0},
        {u"1E5", false, 0},
        {u"abc", false, 0},
        {u"(abc)", false, 0},
        {u".", false, 0},
        {u"-", false, 0},
        {u"1.2.3", false, 0},
        {u"1000000000000", false, 0},
        {u"-1000000000000", false, 0},
        {u"(1000000000000)", false, 0},
        {u"\uFF11\uFF12", false, 0},       // full-width digits are not read
    });
}

TEST(AmountHelper, ReadsStatementAmountsWithDecimalComma)
{
    TDecimalSeparatorGuard guard(u',');
    ExpectCases({
        {u"1,234", true, 1.234},            // the comma stays a decimal comma
        {u"1.234,56", true, 1234.56},
        {u"1,234.56", true, 1234.56},
        {u"1 234,56", true, 1234.56},
        {u"12.50", true, 12.5},
        {u"12,5 CR", true, -12.5},
        {u",5", true, 0.5},
        {u",", false, 0},
        {u"12,50DR", false, 12.5},
    });
}

// Amounts written with spaces between the groups of three digits are found
// at the start of a text, so that a block is not cut at those spaces.
TEST(AmountHelper, SpaceGroupedAmountAtTheStart)
{
    const struct {
        const char16_t* Text;
        qsizetype Length;
    } cases[] = {
        {u"1 000,00", 8},
        {u"-12 500,00", 10},
        {u"1 234 567,89 S", 12},
        {u"1 000,00- COMMISSION", 9},
        {u"1 000,0", 0},          // two decimals
        {u"1 000.00", 0},         // with a decimal point a number and an amount are as likely
        {u"1 000", 0},
        {u"1000 000,00", 0},      // a group of four digits first
        {u"1 00,00", 0},
        {u"1 000,00X", 0},
        {u"12,50 1 000,00", 0},   // not at the start
        {u"8 450 Ft", 8},         // without decimals, with its currency
        {u"\u2212176 550 Ft", 11},
        {u"12 500 K\u010D 3", 9},
        {u"8 450", 0},            // without either: two numbers as likely
        {u"8 450 Ftx", 0},
        {u"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpaceGroupedAmountLength(QString::fromUtf16(c.Text)), c.Length)
            << QString::fromUtf16(c.Text).toStdString();
}

// A minus printed as a dash and a currency before or after the amount, as
// statements of many countries print them.
TEST(AmountHelper, ReadsDashesAndCurrenciesAtEitherEnd)
{
    ExpectCases({
        {u"\u221270,23 \u20AC", true, -70.23},    // minus sign
        {u"\u2013 70,23", true, -70.23},           // en dash and a blank
        {u"70,23\u2212", true, -70.23},
        {u"\u2012\u00A31,234.56", true, -1234.56}, // figure dash before the currency sign
        {u"\uFF0D500", true, -500},               // full-width hyphen-minus
        {u"EUR 12,50", true, 12.5},
        {u"12.50 USD", true, 12.5},
        {u"-1 234,56 z\u0142", true, -1234.56},
        {u"1 234,56 kr", true, 1234.56},
        {u"kr 1 234,56", true, 1234.56},
        {u"1.234,50 kr.", true, 1234.5},
        {u"\u22121 500,00 K\u010D", true, -1500},
        {u"12 500 Ft", true, 12500},
        {u"CHF 1'234.50", true, 1234.5},
        {u"1,234.56 SGD", true, 1234.56},
        {u"HK$ 356.80", true, 356.8},
        {u"R$ 1.234,56", true, 1234.56},
        {u"Rs. 1,20,000.00", true, 120000},
        {u"\u20B9 2,380.50", true, 2380.5},
        {u"550\u5186", true, 550},
        // A currency is taken off only where it stands apart from other letters.
        {u"12,50 z\u0142oty", false, 1250},   // read loosely as before: no currency
        {u"KRONE 12", false, 12},
    });
}

// Amounts of a currency without minor units, and whether a text has decimals.
TEST(AmountHelper, ReadsWholeAmounts)
{
    const struct {
        const char16_t* Text;
        bool Whole;
        double Value;
    } cases[] = {
        {u"550", true, 550},
        {u"1.500", true, 1500},
        {u"1,500", true, 1500},
        {u"12.500.000", true, 12500000},
        {u"-8 450 Ft", true, -8450},
        {u"8 450- Ft", true, -8450},
        {u"(30,000)", true, -30000},
        {u"\u00A51,500", true, 1500},
        {u"\u2212312,000\u5186", true, -312000},
        {u"1.500,000", false, 0},   // two kinds of separators
        {u"1,50", false, 0},        // decimals
        {u"12.50", false, 0},
        {u"1,5000", false, 0},      // a group of four
        {u"ABC", false, 0},
    };
    for (const auto& c : cases) {
        double v = 42;
        EXPECT_EQ(TryParseWholeAmount(QString::fromUtf16(c.Text), v), c.Whole) << QString::fromUtf16(c.Text).toStdString();
        EXPECT_DOUBLE_EQ(v, c.Value) << QString::fromUtf16(c.Text).toStdString();
    }
    for (const char16_t* text : {u"12.50", u"1.234,5", u"85,00 CR", u"\u221270,23 \u20AC", u"$0.99"})
        EXPECT_TRUE(HasMinorUnits(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
    for (const char16_t* text : {u"550", u"1,500", u"12.500", u"8 450 Ft", u"REF 12.50X"})
        EXPECT_FALSE(HasMinorUnits(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
}

TEST(AmountHelper, FailedTextLeavesZero)
{
    double v = 123;
    EXPECT_FALSE(TryParseAmount("not an amount", v, true));
    EXPECT_EQ(v, 0);
    v = 123;
    EXPECT_FALSE(TryParseAmount("(n/a)", v, false));
    EXPECT_EQ(v, 0);
}

}  // namespace
