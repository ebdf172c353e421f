#include "DirectionMarkers.h"

#include <gtest/gtest.h>

namespace {

TEST(DirectionMarkers, MarkersAndLettersBesideAnAmount)
{
    const struct {
        const char* text;
        TMoneyDirection direction;
        bool letter;   // may stand after an amount on its own
    } cases[] = {
        {"S", mdOut, true},      {"H", mdIn, true},      {"D", mdOut, true},   {"C", mdIn, true},
        {"DR", mdOut, true},     {"CR", mdIn, true},     {"Af", mdOut, true},  {"Bij", mdIn, true},
        {"Soll", mdOut, true},   {"Haben", mdIn, true},  {"Debet", mdOut, true}, {"Avere", mdIn, true},
        {" h ", mdIn, true},     {"+", mdIn, true},
        {"DIRECT DEBIT", mdOut, false},   // a type-column value, too long to follow an amount
        {"0", mdOut, false},              // digits mark direction only inside a type column
        {"1", mdIn, false},
        {"X", mdNone, false},    {"SH", mdNone, false},  {"", mdNone, false},  {"EUR", mdNone, false},
    };
    for (const auto& c : cases) {
        const QString s = QString::fromUtf8(c.text);
        EXPECT_EQ(MarkerDirection(s), c.direction) << c.text;
        EXPECT_EQ(IsDirectionLetter(s), c.letter) << c.text;
    }
}

}  // namespace
