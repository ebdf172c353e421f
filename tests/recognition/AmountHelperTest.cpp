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
        {u"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpaceGroupedAmountLength(QString::fromUtf16(c.Text)), c.Length)
            << QString::fromUtf16(c.Text).toStdString();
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
