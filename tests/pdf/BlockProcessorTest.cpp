// From text blocks to text elements: filters, heights, joins and splits, on
// blocks given directly (the corners and colours a PDF reader reports).
#include "DateHelper.h"
#include "DateStateTest.h"
#include "BlockProcessor.h"
#include "Trace.h"

#include <gtest/gtest.h>

namespace {

constexpr double PageWidth = 612;
constexpr int PageHeight = 792;

// A block `width` wide and `height` tall whose lower edge lies `lower` points
// above the bottom of the page; its element's Top is then 792 - lower.
TTextBlock Block(const QString& text, double left, double lower, double width, double height = 10,
                 double grey = 0)
{
    TTextBlock b;
    b.Text = text;
    const double xs[4] = {left, left + width, left + width, left};
    const double ys[4] = {lower, lower, lower + height, lower + height};
    for (int i = 0; i < 4; ++i) {
        b.X[i] = xs[i];
        b.Y[i] = ys[i];
    }
    b.Red = b.Green = b.Blue = grey;
    return b;
}

struct Shape {
    QString Value;
    int Top, Left, Height, Width;
    bool operator==(const Shape&) const = default;
};

void PrintTo(const Shape& s, std::ostream* os)
{
    *os << "'" << s.Value.toStdString() << "' t" << s.Top << " l" << s.Left << " h" << s.Height << " w" << s.Width;
}

class Blocks : public DateStateTest {
protected:
    void SetUp() override
    {
        page.Number = 1;
        page.Height = PageHeight;
        page.Width = static_cast<int>(PageWidth);
    }
    void TearDown() override { SetTraceSink(nullptr); }

    std::vector<Shape> Run(const std::vector<TTextBlock>& blocks)
    {
        processor.ProcessPage(page, PageWidth, blocks);
        std::vector<Shape> shapes;
        for (const TTextElement* e : page.Texts)
            shapes.push_back({e->Value(), e->Top, e->Left, e->Height, e->Width});
        return shapes;
    }

    QStringList Values(const std::vector<TTextBlock>& blocks)
    {
        QStringList values;
        for (const Shape& s : Run(blocks))
            values << s.Value;
        return values;
    }

    TPage page;
    TBlockProcessor processor;
};

TEST_F(Blocks, GeometryFromTheCorners)
{
    // Top is the lower edge counted from the top of the page.
    const auto shapes = Run({Block("Statement", 72.7, 690.4, 40.9, 10.2)});
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0], (Shape{"Statement", 792 - 690, 72, 10, 40}));
}

TEST_F(Blocks, CornersAreTakenAsAbsoluteValuesInAnyOrder)
{
    TTextBlock b = Block("Total", 0, 0, 0);
    const double xs[4] = {-130, 100, -100, 130};
    const double ys[4] = {-600, 611, -600, 611};
    std::copy(xs, xs + 4, b.X);
    std::copy(ys, ys + 4, b.Y);
    EXPECT_EQ(Run({b}), (std::vector<Shape>{{"Total", 192, 100, 11, 30}}));
}

TEST_F(Blocks, BlankTextsAndTextBeyondThePageAreDropped)
{
    EXPECT_EQ(Values({Block("  \t ", 72, 600, 20), Block("Wide", 600, 600, 12.5), Block("Edge", 590, 580, 22)}),
              QStringList{"Edge"});
}

TEST_F(Blocks, RuleLinesAreDropped)
{
    struct Case {
        QString text;
        bool kept;
    };
    const Case cases[] = {
        {QString(40, u'_'), false},
        {QString(6, u'-'), false},
        {QString(200, u'-'), false},
        {QString(12, u'*'), false},
        {QString(10, QChar(0x2013)), false},   // en dashes read as "-"
        {QString(10, QChar(0x96)), false},     // the Windows-1252 en dash
        {QString(5, u'-'), true},
        {QString(201, u'-'), true},
        {"---***---", true},
        {"=======", true},
    };
    for (const Case& c : cases) {
        TPage fresh;
        fresh.Height = PageHeight;
        TBlockProcessor p;
        p.ProcessPage(fresh, PageWidth, {Block(c.text, 72, 500, 300)});
        EXPECT_EQ(fresh.Texts.size(), c.kept ? 1 : 0) << c.text.size() << " x " << c.text.left(1).toStdString();
    }
}

TEST_F(Blocks, DashesBecomeMinusSigns)
{
    EXPECT_EQ(Values({Block(QStringLiteral("\u2013") + "12.50", 72, 500, 40), Block(QStringLiteral("A\u0097B"), 200, 500, 40)}),
              QStringList({"-12.50", "A-B"}));
}

TEST_F(Blocks, HeightLimits)
{
    struct Case {
        double height;
        int expected;
    };
    const Case cases[] = {{6, 8}, {7.99, 8}, {8, 8}, {10, 10}, {30, 30}, {40, 40}, {40.9, 40}, {41, 10}, {45, 10}};
    for (const Case& c : cases) {
        TPage fresh;
        fresh.Height = PageHeight;
        TBlockProcessor p;
        p.ProcessPage(fresh, PageWidth, {Block("Heading", 72, 500, 200, c.height)});
        ASSERT_EQ(fresh.Texts.size(), 1) << c.height;
        EXPECT_EQ(fresh.Texts[0]->Height, c.expected) << c.height;
    }
}

TEST_F(Blocks, NarrowBlocksGetAWidthFromTheirCharacters)
{
    // Height 20 is more than 8/5 of width 10: the width becomes 20*5/8 = 12
    // per character. A block as wide as 8/5 of its height keeps its width.
    EXPECT_EQ(Run({Block("AB", 72, 500, 10, 20), Block("CD", 300, 500, 13, 20)}),
              (std::vector<Shape>{{"AB", 292, 72, 20, 24}, {"CD", 292, 300, 20, 13}}));
}

TEST_F(Blocks, WhiteSingleCharactersAreDropped)
{
    EXPECT_EQ(Values({Block("x", 72, 500, 6, 10, 1.0), Block("y", 100, 500, 6, 10, 0.0),
                      Block("zz", 200, 500, 12, 10, 1.0), Block("w", 300, 500, 6, 10, 0.99)}),
              QStringList({"y", "zz", "w"}));
}

TEST_F(Blocks, FragmentsJoinTheElementOnTheirLeft)
{
    // 'Pa' ends at x 83; 'ge' starts at 84, on the same row.
    const auto shapes = Run({Block("Pa", 72, 500, 12), Block("ge", 84, 500, 12), Block("Next", 200, 400, 30)});
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0], (Shape{"Page", 292, 72, 10, 10 * 4 * 5 / 8}));
    EXPECT_EQ(shapes[1].Value, "Next");
}

TEST_F(Blocks, LastFragmentOfAPageIsAlsoKeptAlone)
{
    const TTextBlock pageOf = Block("Page 1 of", 450, 40, 40);
    const TTextBlock nine = Block("9", 491, 40, 6);
    EXPECT_EQ(Values({pageOf, nine, Block("Thank you", 72, 20, 40)}), QStringList({"Page 1 of 9", "Thank you"}));

    TPage second;
    second.Height = PageHeight;
    TBlockProcessor p;
    p.ProcessPage(second, PageWidth, {pageOf, nine});
    ASSERT_EQ(second.Texts.size(), 2);
    EXPECT_EQ(second.Texts[0]->Value(), "Page 1 of 9");
    EXPECT_EQ(second.Texts[1]->Value(), " 9");
}

TEST_F(Blocks, JoinRules)
{
    struct Case {
        const char* why;
        std::vector<TTextBlock> blocks;
        QStringList values;
    };
    const Case cases[] = {
        {"letters after digits get a space",
         {Block("Ref 12", 72, 500, 30), Block("AB", 102, 500, 12), Block("x", 400, 100, 5)},
         {"Ref 12 AB", "x"}},
        {"'by' always gets a space", {Block("Paid", 72, 500, 20), Block("by", 92, 500, 10), Block("x", 400, 100, 5)},
         {"Paid by", "x"}},
        {"spaces inside a fragment go", {Block("Tot", 72, 500, 15), Block("a l", 87, 500, 15), Block("x", 400, 100, 5)},
         {"Total", "x"}},
        {"brackets and dashes do not count", {Block("Call", 72, 500, 20), Block("(1-2)", 92, 500, 25),
                                              Block("x", 400, 100, 5)},
         {"Call (1-2)", "x"}},
        {"four letters are no fragment", {Block("Pa", 72, 500, 12), Block("ging", 84, 500, 20)}, {"Pa", "ging"}},
        {"another row", {Block("Pa", 72, 500, 12), Block("ge", 84, 499, 12)}, {"Pa", "ge"}},
        {"a gap of 3", {Block("Pa", 72, 500, 12), Block("ge", 86, 500, 12)}, {"Pa", "ge"}},
        {"an amount absorbs nothing", {Block("12.50", 72, 500, 25), Block("CR", 97, 500, 10)}, {"12.50", "CR"}},
        {"a date absorbs nothing", {Block("01/15", 72, 500, 25), Block("AB", 97, 500, 10)}, {"01/15", "AB"}},
        {"at most two inserted spaces",
         // 'X' ends at 105; 'X 1' is 10*3*5/8 = 18 wide (right edge 117), 'X 1 Y' 31 (right edge 130).
         {Block("X", 100, 500, 6), Block("1", 106, 500, 6), Block("Y", 118, 500, 6), Block("2", 131, 500, 6),
          Block("x", 400, 100, 5)},
         {"X 1 Y", "2", "x"}},
    };
    for (const Case& c : cases) {
        TPage fresh;
        fresh.Height = PageHeight;
        TBlockProcessor p;
        p.ProcessPage(fresh, PageWidth, c.blocks);
        QStringList values;
        for (const TTextElement* e : fresh.Texts)
            values << e->Value();
        EXPECT_EQ(values, c.values) << c.why;
    }
}

TEST_F(Blocks, PreviousElementCarriesOverToTheNextPage)
{
    processor.ProcessPage(page, PageWidth, {Block("Pa", 72, 500, 12)});
    TPage next;
    next.Height = PageHeight;
    processor.ProcessPage(next, PageWidth, {Block("ge", 84, 500, 12), Block("x", 400, 100, 5)});
    EXPECT_EQ(page.Texts[0]->Value(), "Page");
    ASSERT_EQ(next.Texts.size(), 1);
    EXPECT_EQ(next.Texts[0]->Value(), "x");
}

TEST_F(Blocks, PeriodDateToDateStaysInOneElement)
{
    // A date followed by TO takes the next block whatever its position.
    EXPECT_EQ(Values({Block("JAN 1 TO", 72, 500, 40), Block("JAN 31", 300, 300, 30), Block("x", 400, 100, 5)}),
              QStringList({"JAN 1 TO JAN 31", "x"}));
}

TEST_F(Blocks, PeriodWithoutYearsAndLowerCaseTo)
{
    EXPECT_EQ(Values({Block("12/01 to", 72, 500, 40), Block("12/31", 300, 300, 30), Block("x", 400, 100, 5)}),
              QStringList({"12/01 to 12/31", "x"}));
}

TEST_F(Blocks, WordEndingInToIsNoPeriod)
{
    EXPECT_EQ(Values({Block("Pronto", 72, 500, 40), Block("12/31", 300, 300, 30), Block("x", 400, 100, 5)}),
              QStringList({"Pronto", "12/31", "x"}));
}

TEST_F(Blocks, CompoundBlocksAreCutInProportion)
{
    // 14 characters over 140 points: 10 points a character.
    EXPECT_EQ(Run({Block("01/15 1,234.56", 100, 500, 140)}),
              (std::vector<Shape>{{"01/15", 292, 100, 10, 50}, {"1,234.56", 292, 160, 10, 80}}));

    // 26 characters over 260 points, with a rest that is not tested.
    TPage three;
    three.Height = PageHeight;
    TBlockProcessor p;
    p.ProcessPage(three, PageWidth, {Block("01/15 1,234.56 COFFEE SHOP", 100, 500, 260)});
    std::vector<Shape> shapes;
    for (const TTextElement* e : three.Texts)
        shapes.push_back({e->Value(), e->Top, e->Left, e->Height, e->Width});
    EXPECT_EQ(shapes, (std::vector<Shape>{{"01/15", 292, 100, 10, 50},
                                          {"1,234.56", 292, 170, 10, 80},
                                          {"COFFEE SHOP", 292, 250, 10, 110}}));
}

TEST_F(Blocks, OnlyDatesAmountsAndNumbersAreCut)
{
    struct Case {
        const char* text;
        QStringList values;
    };
    const Case cases[] = {
        {"Deposit 100.00", {"Deposit 100.00"}},
        {"100.00 Deposit", {"100.00 Deposit"}},
        {"100.00 200.00", {"100.00", "200.00"}},
        {"1234*56.78", {"1234", "56.78"}},   // a star separates first
        {"12 100.00", {"12", "100.00"}},
        {"0 100.00", {"0 100.00"}},          // 0 is no number here
        {"*12 100.00", {"*12 100.00"}},      // a separator in front cuts nothing
        // Space thousands with a decimal comma hold one amount.
        {"1 000,00", {"1 000,00"}},
        {"12 345 678,90", {"12 345 678,90"}},
        {"01/03 1 000,00", {"01/03", "1 000,00"}},
        {"1 000,00 2 345,67", {"1 000,00", "2 345,67"}},
        {"1 000,00 S", {"1 000,00 S"}},
        {"12 100,00", {"12 100,00"}},
    };
    for (const Case& c : cases) {
        TPage fresh;
        fresh.Height = PageHeight;
        TBlockProcessor p;
        p.ProcessPage(fresh, PageWidth, {Block(c.text, 100, 500, 140)});
        QStringList values;
        for (const TTextElement* e : fresh.Texts)
            values << e->Value();
        EXPECT_EQ(values, c.values) << c.text;
    }
}

// An amount wrapped inside a narrow cell comes as pieces one line below the
// other; each case stacks its pieces at the given left edges (500 when not
// given), 15 points apart
// (or `step` apart), in the order a reader hands them over.
TEST_F(Blocks, AmountsWrappedInANarrowCellAreJoined)
{
    struct Case {
        QStringList pieces;
        QStringList values;
        std::vector<double> lefts = {};
        double step = 15;
    };
    const Case cases[] = {
        {{"$1,50", "0.00"}, {"$1,500.00"}},   // cut inside the thousands: not $1.50
        {{"$30", "4.24"}, {"$304.24"}},
        {{"$", "0.", "3", "7"}, {"$0.37"}},
        {{"$30", "4.24", "Deposit"}, {"$304.24", "Deposit"}},
        {{"12.50", "34.75"}, {"12.50", "34.75"}},          // two amounts of one right-aligned column
        {{"$1,234.50", "5.00"}, {"$1,234.50", "5.00"}},
        {{"1202", "4.24"}, {"1202", "4.24"}},              // a check number above an amount
        {{"$30", "4.24"}, {"$30", "4.24"}, {500, 516}},    // not aligned
        {{"$30", "4.24"}, {"$30", "4.24"}, {}, 40},        // not the next line
    };
    for (const Case& c : cases) {
        TPage fresh;
        fresh.Height = PageHeight;
        std::vector<TTextBlock> blocks;
        for (qsizetype i = 0; i < c.pieces.size(); ++i) {
            const double left = i < qsizetype(c.lefts.size()) ? c.lefts[i] : 500;
            blocks.push_back(Block(c.pieces[i], left, 500 - i * c.step, 6.0 * c.pieces[i].size(), 12));
        }
        TBlockProcessor fresher;
        fresher.ProcessPage(fresh, PageWidth, blocks);
        QStringList values;
        for (const TTextElement* e : fresh.Texts)
            values << e->Value();
        EXPECT_EQ(values, c.values) << c.pieces.join(" / ").toStdString();
    }
}

TEST_F(Blocks, AWrappedAmountStaysOnTheRowOfItsFirstPiece)
{
    const auto shapes = Run({Block("$30", 586, 500, 20, 12), Block("4.24", 586, 485, 24, 12)});
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0], (Shape{"$304.24", 792 - 500, 586, 12, 24}));
}

TEST_F(Blocks, TraceReportsElementsAndJoins)
{
    QStringList lines;
    SetTraceSink([&](const QString& line) { lines << line; });
    Run({Block("Pa", 72, 500, 12), Block("ge", 84, 500, 12), Block("12.50", 300, 500, 25)});
    EXPECT_EQ(lines, QStringList({"extract: p. 1:Pa;(t:292;b:301;l:72;r:83;h:10;t:text)", "added: Page",
                                  "extract: p. 1:12.50;(t:292;b:301;l:300;r:324;h:10;t:number)"}));
}

}  // namespace
