// Line assembly: the rows of a transaction table collected from a page.
#include "DateSerial.h"
#include "TableTestSupport.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

class LineAssembly : public TableFixture {
protected:
    std::unique_ptr<TPage> page;
    std::unique_ptr<TLine> line;
    int stop = -1;

    void StandardHeader()
    {
        SetHeader({{"Date", 180, 20, 30}, {"Description", 180, 100, 80}, {"Amount", 180, 300, 40},
                   {"Balance", 180, 400, 50}});
    }

    // FindLine from the element at index k; `stop` receives where the scan stopped.
    void Find(int k)
    {
        stop = k;
        line = table.FindLine(*page, page->Texts.at(k), stop);
    }

    TTextElement* At(int i) const { return page->Texts.at(i); }
};

// --- Rows and their ends ---------------------------------------------------------

TEST_F(LineAssembly, WrappedDescriptionJoinsTheRowAndTheNextDateStopsIt)
{
    StandardHeader();
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE SHOP", 200, 100, 70}, {"4.50", 200, 305, 30},
                     {"95.50", 200, 405, 35},
                     {"SEATTLE WA", 212, 100, 60},
                     {"01/16", 224, 20, 30}, {"GROCERY", 224, 100, 50}, {"20.00", 224, 305, 35},
                     {"75.50", 224, 405, 35}});
    {
        TraceRecorder trace;
        Find(0);
        EXPECT_TRUE(trace.lines.contains("line complete"));
    }
    EXPECT_EQ(Values(*line), SplitBar("01/15|COFFEE SHOP SEATTLE WA|4.50|95.50"));
    EXPECT_EQ(stop, 5);   // the next row's date: the caller goes on there
    EXPECT_EQ(At(4)->Value(), "");   // absorbed into the description, still on the page

    Find(5);
    EXPECT_EQ(Values(*line), SplitBar("01/16|GROCERY|20.00|75.50"));
    EXPECT_EQ(stop, 8);   // the page ran out: its last index
}

TEST_F(LineAssembly, ADateBelowARowEndingInTheBalanceColumnStopsTheLine)
{
    StandardHeader();
    // A second date column's entry sits just under the row, within one line height.
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30},
                     {"95.50", 200, 405, 35}, {"01/16", 206, 60, 30}});
    Find(0);
    EXPECT_EQ(stop, 4);
    EXPECT_FALSE(line->Texts.contains(At(4)));

    // Without a figure in the balance column the date is part of the row (and
    // joins the date cell, lying between the date and description titles).
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30},
                     {"01/16", 206, 60, 30}});
    Find(0);
    EXPECT_EQ(Values(*line), SplitBar("01/15 01/16|COFFEE|4.50|"));
    EXPECT_EQ(stop, 4);   // the page ran out on the merged date
}

TEST_F(LineAssembly, ElementsFarRightOfTheHeaderArePassedOver)
{
    StandardHeader();
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30},
                     {"95.50", 200, 405, 35}, {"Page 1 of 3", 200, 520, 60}, {"SEATTLE", 212, 100, 50},
                     {"01/16", 224, 20, 30}});
    Find(0);
    EXPECT_EQ(Values(*line), SplitBar("01/15|COFFEE SEATTLE|4.50|95.50"));   // the scan went on past it
    EXPECT_EQ(At(4)->Value(), "Page 1 of 3");   // beyond 449 + 50: left alone
    EXPECT_EQ(stop, 6);

    // Right of the header but within the last column's width again: taken.
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30},
                     {"95.50", 200, 405, 35}, {"*", 200, 460, 5}});
    Find(0);
    EXPECT_TRUE(line->Texts.contains(At(4)));

    // Capital One: anything right of the header is outside the table.
    TRecognitionStateGuard fresh;
    TBankRules::SetBankCode(bcCapitalOne);
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"*", 200, 460, 5}});
    Find(0);
    EXPECT_FALSE(line->Texts.contains(At(2)));
}

TEST_F(LineAssembly, ATotalLineUnderTheRowStopsIt)
{
    StandardHeader();
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30},
                     {"TOTAL DEBITS", 212, 20, 70}, {"4.50", 212, 305, 30}});
    Find(0);
    EXPECT_EQ(stop, 3);
    EXPECT_EQ(Values(*line), SplitBar("01/15|COFFEE|4.50|"));
}

TEST_F(LineAssembly, SectionAndTotalTextsEndTheLine)
{
    StandardHeader();
    struct Case {
        const char* name;
        std::initializer_list<TBox> boxes;
        int stop;
    };
    const Case cases[] = {
        {"a section title barely below the first element",
         {{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"CHECKS", 203, 20, 40}}, 2},
        {"a non-transaction section under the description",
         {{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"DAILY BALANCE", 212, 100, 70}}, 2},
        {"TOTAL under the description of a row with an amount",
         {{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30}, {"TOTAL", 212, 100, 30}}, 3},
        {"an ordinary wrapped text",
         {{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30}, {"TOTE BAG", 212, 100, 40},
          {"01/16", 224, 20, 30}}, 4},
    };
    for (const Case& c : cases) {
        page = MakePage(c.boxes);
        Find(0);
        EXPECT_EQ(stop, c.stop) << c.name;
    }
}

TEST_F(LineAssembly, ATextWithItsOwnAmountOpensTheNextRow)
{
    StandardHeader();
    // The second row has no date of its own: its text and amount are a transaction.
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30},
                     {"TEA", 212, 100, 30}, {"2.00", 212, 305, 30}});
    Find(0);
    EXPECT_EQ(stop, 3);
    EXPECT_EQ(Values(*line), SplitBar("01/15|COFFEE|4.50|"));
}

TEST_F(LineAssembly, ElementsMoreThanALineBelowEndTheRow)
{
    StandardHeader();
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"SHOP", 225, 100, 50}});
    Find(0);
    EXPECT_EQ(stop, 2);
    EXPECT_EQ(line->Texts.size(), 4);   // date, description and two empty cells
}

// --- Splits and joins ----------------------------------------------------------------

TEST_F(LineAssembly, ADateRunIntoTheFirstTextIsSplitOff)
{
    SetHeader({{"Trans", 180, 20, 30}, {"Description", 180, 100, 80}, {"Amount", 180, 300, 40}});
    page = MakePage({{"01/15 COFFEE SHOP", 200, 20, 170}, {"4.50", 200, 305, 30}});
    TTextElement* first = At(0);
    ASSERT_TRUE(first->isText());
    Find(0);
    ASSERT_EQ(Values(*line), SplitBar("01/15|COFFEE SHOP|4.50"));
    const TTextElement* date = line->Texts.at(0);
    EXPECT_TRUE(date->isDate());
    EXPECT_EQ(std::make_tuple(date->Left, date->Width), std::make_tuple(20, 50));   // 5 of 17 characters
    EXPECT_EQ(line->Texts.at(1), first);
    EXPECT_EQ(std::make_tuple(first->Left, first->Width), std::make_tuple(70, 120));
    EXPECT_EQ(page->Texts.size(), 2);   // the date is on no page
    // The split-off date is read in the year in force while the line was
    // assembled, even when a later page moves the working year.
    const int yearOfTheLine = TDateHelper::WorkingYear();
    TDateHelper::SetWorkingYear(yearOfTheLine - 3);
    EXPECT_EQ(DateSerial::ToDate(date->DateValue()).year(), yearOfTheLine);

    // Under a date title the rest takes the description column's place.
    TRecognitionStateGuard fresh;
    table.Header.Clear();
    SetHeader({{"Date", 180, 20, 30}, {"Description", 180, 100, 80}, {"Amount", 180, 300, 40}});
    page = MakePage({{"15 JAN COFFEE SHOP", 200, 20, 180}, {"4.50", 200, 305, 30}});
    first = At(0);
    ASSERT_TRUE(first->isText());
    Find(0);
    EXPECT_EQ(Values(*line), SplitBar("15 JAN|COFFEE SHOP|4.50"));
    EXPECT_EQ(std::make_tuple(first->Left, first->Width), std::make_tuple(100, 80));
}

TEST_F(LineAssembly, DatesAndAmountsRunIntoLaterTextsAreSplitIntoThePage)
{
    SetHeader({{"Number", 180, 20, 30}, {"Date", 180, 60, 30}, {"Description", 180, 110, 80},
               {"Amount", 180, 300, 40}});
    page = MakePage({{"1234", 200, 20, 25}, {"01/15 COFFEE", 200, 60, 120}, {"4.50", 200, 305, 30}});
    Find(0);
    EXPECT_EQ(Values(*page), SplitBar("1234|01/15|COFFEE|4.50"));
    EXPECT_EQ(At(1)->Width, 50);   // 5 of 12 characters
    EXPECT_EQ(At(2)->Left, 110);   // moved right by the date's share
    EXPECT_EQ(At(2)->Width, 120);  // its width stays
    EXPECT_EQ(Values(*line), SplitBar("1234|01/15|COFFEE|4.50"));

    table.Header.Clear();
    StandardHeader();
    page = MakePage({{"01/15", 200, 20, 30}, {"4.50 COFFEE", 200, 100, 110}});
    TTextElement* rest = At(1);
    Find(0);
    ASSERT_EQ(page->Texts.size(), 3);
    EXPECT_EQ(At(2), rest);
    EXPECT_EQ(std::make_tuple(At(1)->Left, At(1)->Width), std::make_tuple(100, 40));   // 4 of 11 characters
    EXPECT_EQ(rest->Left, 140);
    // Both parts lie under the description title: the cell joins them again.
    EXPECT_EQ(Values(*line), SplitBar("01/15|4.50 COFFEE||"));
}

TEST_F(LineAssembly, MonthNamesJoinTheDayAfterThem)
{
    SetHeader({{"Date", 180, 20, 30}, {"Posted", 180, 60, 40}, {"Description", 180, 110, 80},
               {"Amount", 180, 300, 40}});
    // The first element and a later one.
    page = MakePage({{"JAN", 200, 20, 18}, {"15", 200, 40, 10}, {"JAN", 200, 60, 18}, {"16", 200, 80, 10},
                     {"COFFEE", 200, 110, 50}, {"4.50", 200, 305, 30}});
    Find(0);
    EXPECT_EQ(Values(*page), SplitBar("JAN 15|JAN 16|COFFEE|4.50"));
    EXPECT_TRUE(At(0)->isDate());
    EXPECT_EQ(Values(*line), SplitBar("JAN 15|JAN 16|COFFEE|4.50"));

    // Only the three-letter names, and only on one row.
    page = MakePage({{"JANUARY", 200, 20, 40}, {"15", 200, 62, 10}, {"COFFEE", 200, 100, 50}});
    Find(0);
    EXPECT_EQ(page->Texts.size(), 3);
    page = MakePage({{"JAN", 200, 20, 18}, {"15", 201, 40, 10}, {"COFFEE", 200, 100, 50}});
    Find(0);
    EXPECT_EQ(page->Texts.size(), 3);
}

TEST_F(LineAssembly, AJoinAtThePagesEndStopsAtTheNewLastElement)
{
    StandardHeader();
    page = MakePage({{"JAN", 200, 20, 18}, {"15", 200, 40, 10}});
    Find(0);
    EXPECT_EQ(Values(*page), SplitBar("JAN 15"));
    EXPECT_EQ(stop, 0);
    EXPECT_TRUE(line->Texts.contains(At(0)));

    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30}, {"CR", 200, 336, 15}});
    Find(0);
    EXPECT_EQ(Values(*page), SplitBar("01/15|COFFEE|-4.50"));
    EXPECT_EQ(stop, 2);
}

TEST_F(LineAssembly, APageEndingInAMergedElementIsNotWalkedAgain)
{
    StandardHeader();
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30},
                     {"SEATTLE", 212, 100, 50}});
    Find(0);
    EXPECT_EQ(Values(*line), SplitBar("01/15|COFFEE SEATTLE|4.50|"));
    EXPECT_EQ(stop, 4);   // past the end: SEATTLE is in no line any more

    // Ending in an element that stays in the line: the last index.
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30}});
    Find(0);
    EXPECT_EQ(stop, 2);
}

TEST_F(LineAssembly, SignsAfterAndBeforeAnAmountJoinIt)
{
    StandardHeader();
    struct Case {
        const char* name;
        std::initializer_list<TBox> sign;   // after 01/15, COFFEE and (for trailing signs) 4.50
        bool trailing;
        const char* amount;
        int width;
    };
    const Case cases[] = {
        {"trailing CR", {{"CR", 200, 336, 15}}, true, "-4.50", 30},
        {"trailing cr with blanks", {{" cr ", 200, 336, 15}}, true, "-4.50", 30},
        {"trailing minus", {{"-", 200, 336, 5}}, true, "-4.50", 30},
        {"minus starting inside, a point lower", {{"-", 201, 330, 5}}, true, "-4.50", 30},
        {"leading minus", {{"-", 200, 300, 5}, {"4.50", 200, 306, 30}}, false, "-4.50", 35},
    };
    for (const Case& c : cases) {
        page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}});
        if (c.trailing)
            AddExtracted(*page, "4.50", 200, 305, 30);
        for (const TBox& b : c.sign)
            AddExtracted(*page, QString::fromUtf8(b.text), b.top, b.left, b.width, b.height);
        AddExtracted(*page, "SHOP", 212, 100, 40);
        Find(0);
        // SHOP, the wrapped description, joins COFFEE.
        EXPECT_EQ(Values(*page), QStringList({"01/15", "COFFEE SHOP", c.amount, ""})) << c.name;
        EXPECT_EQ(At(2)->Width, c.width) << c.name;
        EXPECT_TRUE(line->Texts.contains(At(2))) << c.name;
    }
}

TEST_F(LineAssembly, ASignOnAnotherRowStaysApart)
{
    StandardHeader();
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30}, {"-", 212, 300, 5}});
    Find(0);
    EXPECT_EQ(Values(*page), SplitBar("01/15|COFFEE|4.50|-"));
}

// --- Header changes ----------------------------------------------------------------

TEST_F(LineAssembly, AnUndatedRowUnderADateColumnGetsTheLastDate)
{
    StandardHeader();
    TDateHelper::SetWorkingYear(2016);
    table.LastDate = "01/15";
    page = MakePage({{"COFFEE", 200, 100, 50}, {"4.50", 200, 305, 30}, {"95.50", 200, 405, 35}});
    Find(0);
    ASSERT_EQ(Values(*line), SplitBar("01/15|COFFEE|4.50|95.50"));
    const TTextElement* date = line->Texts.at(0);
    EXPECT_EQ(std::make_tuple(date->Top, date->Left, date->Width), std::make_tuple(200, 20, 30));
    EXPECT_EQ(date->Year(), 2016);
    EXPECT_EQ(page->Texts.size(), 3);   // made up: on no page
    EXPECT_FALSE(page->Texts.contains(date));
}

TEST_F(LineAssembly, ADateUnderADescriptionTitleRewritesTheHeader)
{
    SetHeader({{"Description", 180, 20, 80}, {"Amount", 180, 300, 40}, {"Balance", 180, 400, 50}});
    const int headerRight = table.Header.Right;
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 110, 50}, {"4.50", 200, 305, 30}});
    Find(0);
    ASSERT_EQ(Values(table.Header), SplitBar("DATE|MEMO|Amount|Balance"));
    EXPECT_EQ(std::make_tuple(table.Header.Texts.at(0)->Left, table.Header.Texts.at(0)->Width), std::make_tuple(20, 30));
    EXPECT_EQ(table.Header.Texts.at(1)->Left, 51);
    EXPECT_EQ(table.Header.Right, headerRight);
    EXPECT_EQ(Values(*line), SplitBar("01/15|COFFEE|4.50|"));
}

TEST_F(LineAssembly, HeadersWithoutDateOrAmountAreCompletedFromTheLine)
{
    SetHeader({{"Memo", 180, 100, 80}, {"Reference", 180, 200, 60}});
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}, {"A1", 200, 200, 20}, {"4.50", 200, 305, 30}});
    Find(0);
    EXPECT_EQ(Values(table.Header), SplitBar("Date|Memo|Reference|Amount"));
    EXPECT_EQ(Values(*line), SplitBar("01/15|COFFEE|A1|4.50"));
}

// --- First element of a row ---------------------------------------------------------

TEST_F(LineAssembly, FirstInLine)
{
    struct Case {
        const char* name;
        std::initializer_list<TBox> boxes;
        int index;
        bool first;
    };
    const Case cases[] = {
        {"first of three", {{"A", 200, 20, 30}, {"B", 200, 100, 30}, {"C", 200, 200, 30}}, 0, true},
        {"preceded on its row", {{"A", 200, 20, 30}, {"B", 200, 100, 30}, {"C", 200, 200, 30}, {"D", 200, 300, 30}},
         1, false},
        {"row of two texts", {{"A", 200, 20, 30}, {"B", 200, 100, 30}}, 0, false},
        {"date and one more", {{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}}, 0, true},
        {"lone date", {{"01/15", 200, 20, 30}, {"COFFEE", 220, 100, 50}}, 0, false},
        {"row above", {{"X", 180, 20, 30}, {"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}}, 1, true},
        {"previous row ends right of it", {{"X", 200, 300, 30}, {"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}}, 1,
         true},
        {"a number before it is passed over", {{"X", 180, 20, 30}, {"5", 200, 5, 8}, {"01/15", 200, 20, 30},
                                               {"COFFEE", 200, 100, 50}}, 2, true},
        {"not the leftmost", {{"01/15", 200, 100, 30}, {"REF", 201, 20, 30}, {"4.50", 200, 300, 30}}, 0, false},
        {"index out of range", {{"01/15", 200, 20, 30}}, 3, false},
    };
    for (const Case& c : cases) {
        page = MakePage(c.boxes);
        const int i = std::min<int>(c.index, page->Texts.size() - 1);
        EXPECT_EQ(table.FirstInLine(*page, At(i), c.index), c.first) << c.name;
    }
}

// --- The run's walk over a page -------------------------------------------------------

bool PlainInLines(const TCompleteTable& table, const TTextElement* e)
{
    if (table.Header.Texts.contains(e))
        return true;
    return std::any_of(table.Lines.begin(), table.Lines.end(),
                       [e](const std::unique_ptr<TLine>& l) { return l->Texts.contains(e); });
}

// What the statement run does under a found header: every element under it
// that no line holds yet starts a line; the walk goes on where the line stopped.
// With `verify`, every answer of InLines is checked against a plain search.
void Walk(TCompleteTable& table, TPage& page, bool verify = false)
{
    int steps = 0;
    for (int i = 0; i < page.Texts.size(); ++steps) {
        ASSERT_LT(steps, 10 * page.Texts.size()) << "the walk makes no progress";
        TTextElement* h = page.Texts.at(i);
        const bool placed = table.InLines(h);
        if (verify) {
            ASSERT_EQ(placed, PlainInLines(table, h)) << "element " << i << ": " << h->Value().toStdString();
        }
        if (!h->UnderLine(table.Header) || placed) {
            ++i;
            continue;
        }
        if (h->isDate())
            table.LastDate = h->Value();
        table.AddLine(table.FindLine(page, h, i));
    }
}

TEST_F(LineAssembly, AWalkOverAPageCollectsEveryRowOnce)
{
    StandardHeader();
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE SHOP", 200, 100, 70}, {"4.50", 200, 305, 30},
                     {"95.50", 200, 405, 35},
                     {"SEATTLE WA", 212, 100, 60},
                     {"JAN", 224, 20, 18}, {"16", 224, 40, 10}, {"GROCERY", 224, 100, 50}, {"20.00", 224, 305, 35},
                     {"CR", 224, 341, 15}, {"95.50", 224, 405, 35},
                     {"BOOKS", 236, 100, 50}, {"10.00", 236, 305, 35}, {"85.50", 236, 405, 35},
                     {"TOTAL DEBITS", 260, 20, 70}, {"34.50", 260, 305, 35}});
    Walk(table, *page);
    ASSERT_EQ(table.Lines.size(), 4u);
    EXPECT_EQ(Values(*table.Lines[0]), SplitBar("01/15|COFFEE SHOP SEATTLE WA|4.50|95.50"));
    EXPECT_EQ(Values(*table.Lines[1]), SplitBar("JAN 16|GROCERY|-20.00|95.50"));
    // Dated by the table's last date: JAN and 16 were joined while the first
    // line's scan ended on them, so the walk met the date JAN 16.
    EXPECT_EQ(Values(*table.Lines[2]), SplitBar("JAN 16|BOOKS|10.00|85.50"));
    EXPECT_EQ(Values(*table.Lines[3]), SplitBar("|TOTAL DEBITS|34.50|"));
    for (const TTextElement* e : page->Texts)
        EXPECT_EQ(table.InLines(e), PlainInLines(table, e)) << e->Value().toStdString();
}

// A statement page of many rows, some wrapped, some with signs, month names,
// run-together dates and far-right notes; the layout varies with the seed.
std::unique_ptr<TPage> GeneratedPage(quint32 seed, int rows)
{
    QRandomGenerator random(seed);
    auto page = std::make_unique<TPage>();
    auto add = [&](const QString& text, int top, int left, int width) {
        AddExtracted(*page, text, top, left, width);
    };
    int top = 200;
    for (int r = 0; r < rows; ++r) {
        const QString day = QString::number(1 + r % 28);
        switch (random.bounded(4)) {
        case 0:
            add("01/" + day, top, 20, 30);
            add("SHOP " + QString::number(r), top, 100, 60);
            break;
        case 1:
            add("JAN", top, 20, 18);
            add(day, top, 40, 10);
            add("STORE " + QString::number(r), top, 100, 60);
            break;
        case 2:
            add("01/" + day + " CAFE " + QString::number(r), top, 20, 150);
            break;
        default:
            add("FEE " + QString::number(r), top, 100, 60);
            break;
        }
        add(QString::number(random.bounded(1, 999)) + ".50", top, 305, 30);
        if (random.bounded(3) == 0)
            add("CR", top, 336, 15);
        add(QString::number(random.bounded(1000, 9999)) + ".25", top, 405, 35);
        if (random.bounded(5) == 0)
            add("note", top, 520, 30);
        top += 12;
        if (random.bounded(3) == 0) {
            add("CONTINUED " + QString::number(r), top, 100, 80);
            top += 12;
        }
    }
    return page;
}

TEST_F(LineAssembly, PlacedElementsMatchAPlainSearchThroughoutAWalk)
{
    StandardHeader();
    for (quint32 seed = 1; seed <= 5; ++seed) {
        TRecognitionStateGuard fresh;
        TElementPool walkPool;
        TCompleteTable t(walkPool);
        for (const TTextElement* title : table.Header.Texts)
            t.Header.AddText(const_cast<TTextElement*>(title));
        auto generated = GeneratedPage(seed, 60);
        Walk(t, *generated, true);
        EXPECT_GE(t.Lines.size(), 60u) << "seed " << seed;
        // Every line holds something beyond its date: no line was opened by
        // an element that an earlier line had merged into a cell.
        for (const auto& l : t.Lines) {
            const QStringList cells = Values(*l).mid(1);
            EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](const QString& c) { return !c.isEmpty(); }))
                << "seed " << seed << ": " << Values(*l).join(" | ").toStdString();
        }
        for (const TTextElement* e : generated->Texts)
            ASSERT_EQ(t.InLines(e), PlainInLines(t, e)) << "seed " << seed << ": " << e->Value().toStdString();
        // Lines aligned again after they joined the table (as the run does
        // for made-up headers) keep the index in step.
        for (const auto& l : t.Lines)
            t.AdjustLineToHeader(*l);
        for (const TTextElement* e : generated->Texts)
            ASSERT_EQ(t.InLines(e), PlainInLines(t, e)) << "seed " << seed << ": " << e->Value().toStdString();
    }
}

// --- Odd input ----------------------------------------------------------------------

TEST_F(LineAssembly, OddArgumentsGiveALineWithoutCrashing)
{
    StandardHeader();
    page = MakePage({{"01/15", 200, 20, 30}, {"COFFEE", 200, 100, 50}});
    int index = 7;   // wrong index: the element is looked up
    auto found = table.FindLine(*page, At(0), index);
    EXPECT_EQ(Values(*found), SplitBar("01/15|COFFEE||"));
    EXPECT_EQ(index, 1);

    TTextElement stray("01/15", 200, 20, 10, 30);   // on no page
    index = 0;
    found = table.FindLine(*page, &stray, index);
    EXPECT_EQ(Values(*found), SplitBar("01/15"));
    EXPECT_EQ(index, 0);

    found = table.FindLine(*page, nullptr, index);
    EXPECT_TRUE(found->Texts.isEmpty());

    // Empty and odd texts.
    page = MakePage({{"", 200, 20, 0}, {"-", 200, 100, 5}, {"CR", 200, 105, 15}, {"\xF0\x9F\x92\xB0", 200, 200, 10},
                     {"JAN", 200, 300, 18}, {"", 200, 320, 0}});
    index = 0;
    found = table.FindLine(*page, At(0), index);
    EXPECT_FALSE(found->Texts.isEmpty());
}

}  // namespace
