// Text elements, lines, pages and the element orders.
#include "PDFElements.h"
#include "RecognitionStateGuard.h"

#include "AmountHelper.h"
#include "DateHelper.h"
#include "DateSerial.h"
#include "MatchHelper.h"
#include "Shortcuts.h"
#include "StatementTextMaker.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Date recognition as a statement run starts it: month first, year 2017, the
// dot still a date separator; no bank recognised.
class Elements : public ::testing::Test {
protected:
    TRecognitionStateGuard recognition;
};

const char* TypeName(TTextElementType t)
{
    switch (t) {
    case tenull:
        return "tenull";
    case tetext:
        return "tetext";
    case tenumber:
        return "tenumber";
    case tedate:
        return "tedate";
    }
    return "?";
}

// --- Classification ----------------------------------------------------------

TEST_F(Elements, ClassifiesTextNumbersAndDates)
{
    struct Case {
        const char* text;
        TTextElementType type;
    };
    const Case cases[] = {
        {"12/05/2017", tedate},
        {"12-05", tedate},
        {"12 MAY", tedate},
        {"12.05.2017", tedate},   // two dots, while the dot separates dates
        {"05JAN", tedate},        // 5, 7 and 9 characters without separators
        {"05JAN17", tedate},
        {"05JAN2017", tedate},
        {"12.05", tenumber},      // one dot and five characters: never a date here
        {"150317", tenumber},     // a date to date recognition, but six characters
        {"20170307", tenumber},   // eight characters
        {"$12/05", tetext},
        {"NIL", tenumber},
        {"nil", tenumber},
        {"N.I.L.", tenumber},
        {"125", tenumber},
        {"1,234", tenumber},
        {"12.50", tenumber},
        {"-5", tenumber},
        {"Deposit", tetext},
        {"", tetext},
    };
    for (const Case& c : cases) {
        TRecognitionStateGuard fresh;
        const TTextElement e(QString::fromUtf8(c.text));
        EXPECT_STREQ(TypeName(e.ElementType()), TypeName(c.type)) << c.text;
        EXPECT_EQ(e.isDate(), c.type == tedate) << c.text;
        EXPECT_EQ(e.isText(), c.type == tetext) << c.text;
        EXPECT_EQ(e.Year(), 0) << c.text;
    }
}

// The classification steps one after the other, with the full steps of the
// recognisers (no shortcuts, no test skipped).
TTextElementType ClassifiedStepByStep(const QString& s)
{
    if (TMatchHelper::Match(s, QStringLiteral("\"NIL\""), true))
        return tenumber;
    const qsizetype firstDot = s.indexOf(u'.');
    const bool twoDots = firstDot >= 0 && s.indexOf(u'.', firstDot + 1) >= 0;
    const QString confirmed = TDateHelper::ConfirmedDateFormat();
    if (TDateHelper::IsDate(s, false) && !s.contains(u'$')) {
        const qsizetype n = s.size();
        const bool compact = (n == 5 || n == 7 || n == 9) && !s.contains(u',') && !s.contains(u'.');
        if (twoDots || s.contains(u'/') || s.contains(u'-') || s.contains(u' ') || compact) {
            if (s.contains(u'/'))
                TDateHelper::ConsiderDotAsSeparator(false);
            return tedate;
        }
        // A text that is no date element confirms no date order.
        TDateHelper::SetConfirmedDateFormat(confirmed);
    }
    if (IsAmount(s)) {
        if (s.contains(u'.') && DotCountsAsDateSeparator())
            TDateHelper::ConsiderDotAsSeparator(false);
        return tenumber;
    }
    return tetext;
}

// The type, and the date state that classification leaves behind.
std::string Classification(TTextElementType type)
{
    return std::string(TypeName(type)) + (DotCountsAsDateSeparator() ? " dots" : " no dots") + " " +
           TDateHelper::ConfirmedDateFormat().toStdString();
}

TEST_F(Elements, ClassificationTakesTheStepsOnGeneratedTexts)
{
    TStatementTextMaker texts(4242);
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const QString s = texts.Next();
        const bool dots = i % 2 == 0;
        std::string quick, full;
        {
            TRecognitionStateGuard fresh;
            TDateHelper::ConsiderDotAsSeparator(dots);
            const TTextElement e(s);
            LearnDateSeparators(e);
            quick = Classification(e.ElementType());
        }
        {
            TRecognitionStateGuard fresh;
            TDateHelper::ConsiderDotAsSeparator(dots);
            Shortcuts::SetEnabled(false);
            full = Classification(ClassifiedStepByStep(s));
        }
        EXPECT_EQ(quick, full) << "text: '" << s.toStdString() << "'";
    }
}

TEST_F(Elements, ReassigningTheValueClassifiesAgain)
{
    TTextElement e("Deposit", 100, 72, 10, 40);
    e.SetValue("01/15/2017");
    EXPECT_TRUE(e.isDate());
    e.SetValue("1,234.56");
    EXPECT_EQ(e.ElementType(), tenumber);
    EXPECT_EQ(std::make_tuple(e.Top, e.Left, e.Height, e.Width), std::make_tuple(100, 72, 10, 40));
}

// An element made as extraction makes it: date recognition learns from it.
struct TLearned {
    explicit TLearned(const char* text) : Element(text) { LearnDateSeparators(Element); }
    TTextElement Element;
};

TEST_F(Elements, DateWithSlashOrNumberWithDotEndsDotAsDateSeparator)
{
    TLearned before("12.05.2017");
    EXPECT_TRUE(before.Element.isDate());
    EXPECT_TRUE(DotCountsAsDateSeparator());

    TLearned dashDate("12-05");   // a date without "/" changes nothing
    EXPECT_TRUE(DotCountsAsDateSeparator());

    TLearned slashDate("01/05/2017");
    EXPECT_FALSE(DotCountsAsDateSeparator());
    TLearned after("12.05.2017");   // two dots: still a date
    EXPECT_TRUE(after.Element.isDate());

    {
        TRecognitionStateGuard fresh;
        TLearned amount("12.50");
        EXPECT_FALSE(DotCountsAsDateSeparator());
    }
    {
        TRecognitionStateGuard fresh;
        TLearned noDot("1,234");
        EXPECT_TRUE(DotCountsAsDateSeparator());
    }
}

// Only a text accepted as a date element confirms a date order: the amount
// 2,27 reads as the date 2/27 but stays an amount and confirms nothing.
TEST_F(Elements, OnlyDateElementsConfirmADateOrder)
{
    TDateHelper::SetPreferredDateFormat(QStringLiteral("D/M/Y"));
    const struct {
        const char* text;
        TTextElementType type;
        const char* confirmed;
    } cases[] = {
        {"2,27", tenumber, "d/m/y"},
        {"12.25", tenumber, "d/m/y"},
        {"3/25/2017", tedate, "m/d/y"},   // a date element does confirm
    };
    for (const auto& c : cases) {
        TDateHelper::SetConfirmedDateFormat(QStringLiteral("d/m/y"));
        const TTextElement e(QString::fromUtf8(c.text));
        EXPECT_EQ(e.ElementType(), c.type) << c.text;
        EXPECT_EQ(TDateHelper::ConfirmedDateFormat(), QString::fromUtf8(c.confirmed)) << c.text;
    }
}

// Making or changing an element leaves the dot flag alone: the element only
// tells what its text shows.
TEST_F(Elements, ElementsTellWhatTheirTextShowsAboutDots)
{
    struct Case {
        const char* text;
        bool rulesOut;
    };
    const Case cases[] = {
        {"01/05/2017", true}, {"12.50", true},  {"12-05", false},   {"1,234", false},
        {"12.05.2017", false}, {"$12/05", false}, {"Deposit", false}, {"125", false},
    };
    for (const Case& c : cases) {
        TTextElement e("Deposit");
        e.SetValue(c.text);
        EXPECT_EQ(e.RulesOutDottedDates(), c.rulesOut) << c.text;
        EXPECT_TRUE(DotCountsAsDateSeparator()) << c.text;
    }
    TTextElement e("Deposit");
    SetText(e, "01/05/2017");   // changed during a run
    EXPECT_FALSE(DotCountsAsDateSeparator());
}

TEST_F(Elements, AmountsNeedADecimalPart)
{
    struct Case {
        const char* text;
        bool amount;
    };
    const Case cases[] = {
        {"12.50", true}, {"12.5", true}, {"1,234", true}, {"(1,234.56)", true}, {"12,50", true},
        {"125", false},  {"12.", false}, {"12.5 ", false}, {"abc", false},      {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TTextElement::CheckIfAmount(c.text), c.amount) << c.text;
        EXPECT_EQ(TTextElement(c.text).isAmount(), c.amount) << c.text;
    }
    // The element keeps its readings until its text changes.
    TTextElement e("12.50");
    EXPECT_TRUE(e.isAmount());
    EXPECT_EQ(e.AmountValue(), 12.5);
    for (const Case& c : cases) {
        e.SetValue(c.text);
        EXPECT_EQ(e.isAmount(), c.amount) << "after SetValue: " << c.text;
        EXPECT_EQ(e.AmountValue(), AmountValue(c.text)) << "after SetValue: " << c.text;
    }
}

TEST_F(Elements, WholeNumbers)
{
    struct Case {
        const char* text;
        bool number;   // CheckIfNumber
        bool whole;    // isWholeNumber
    };
    const Case cases[] = {
        {"125", true, true},     {"1234^", true, true},      {"**12", true, true},   {" 7 ", true, true},
        {"123456", true, true},  {"-5", false, true},        {"NIL", false, true},   {"0", false, true},
        {"12.50", false, false}, {"1,234", false, false},    {"ABC", false, false},  {"", false, false},
        {"12 3", false, true},   {"99999999999", false, false},   // '12 3' reads as the amount 123
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TTextElement::CheckIfNumber(c.text), c.number) << c.text;
        EXPECT_EQ(TTextElement(c.text).isWholeNumber(), c.whole) << c.text;
    }
}

TEST_F(Elements, ExtractDateSplitsALeadingDateAtABlank)
{
    struct Case {
        const char* text;
        bool found;
        const char* date;
        const char* memo;
    };
    const Case cases[] = {
        {"12/05/2017 COFFEE SHOP", true, "12/05/2017", "COFFEE SHOP"},
        {"12/05 COFFEE SHOP", true, "12/05", "COFFEE SHOP"},   // the words are no year
        {"05 JAN 2017 COFFEE", true, "05 JAN 2017", "COFFEE"},   // the longest date wins
        {"12/05/2017   COFFEE  ", true, "12/05/2017  ", "COFFEE"},   // cut at the last blank
        {"12/05", false, "", ""},
        {"COFFEE 12/05", false, "", ""},
        {"Wed 01/05/2017 COFFEE", true, "Wed 01/05/2017", "COFFEE"},
        {"Wednesday 01/05/2017 COFFEE", false, "", ""},   // its blank after the date is the 21st character
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        const TTextElement e(c.text);
        QString date = "unchanged", memo = "unchanged";
        EXPECT_EQ(e.ExtractDate(date, memo), c.found) << c.text;
        EXPECT_EQ(e.StartsWithDate(), c.found) << c.text;
        EXPECT_EQ(date, c.found ? QString(c.date) : QString("unchanged")) << c.text;
        EXPECT_EQ(memo, c.found ? QString(c.memo) : QString("unchanged")) << c.text;
        EXPECT_EQ(e.Value(), QString(c.text));
    }
}

TEST_F(Elements, ExtractAmountSplitsALeadingAmount)
{
    QString amount, memo;
    EXPECT_TRUE(TTextElement("1,234.56 DEPOSIT THANK YOU").ExtractAmount(amount, memo));
    EXPECT_EQ(amount, "1,234.56");
    EXPECT_EQ(memo, "DEPOSIT THANK YOU");
    EXPECT_FALSE(TTextElement("DEPOSIT 1,234.56").ExtractAmount(amount, memo));
    EXPECT_FALSE(TTextElement("1,234.56").ExtractAmount(amount, memo));
}

TEST_F(Elements, AmountAndDateValues)
{
    EXPECT_DOUBLE_EQ(TTextElement("(1,234.56)").AmountValue(), -1234.56);
    EXPECT_DOUBLE_EQ(TTextElement("Deposit").AmountValue(), 0);

    EXPECT_DOUBLE_EQ(TTextElement("01/15/2016").DateValue(), DateSerial::RecognisedFromDate(QDate(2016, 1, 15)));
    TTextElement noYear("01/15");
    EXPECT_DOUBLE_EQ(noYear.DateValue(), DateSerial::RecognisedFromDate(QDate(2017, 1, 15)));
    noYear.SetYear(2015);
    EXPECT_DOUBLE_EQ(noYear.DateValue(), DateSerial::RecognisedFromDate(QDate(2015, 1, 15)));
    EXPECT_DOUBLE_EQ(TTextElement("Deposit").DateValue(), 0);
}

TEST_F(Elements, TypeNamesForTraceLines)
{
    EXPECT_EQ(TTextElement("01/15/2017").ElementTypeAsString(), "date");
    EXPECT_EQ(TTextElement("12.50").ElementTypeAsString(), "number");
    EXPECT_EQ(TTextElement("Deposit").ElementTypeAsString(), "text");
}

// --- Geometry ------------------------------------------------------------------

TEST_F(Elements, EdgesAreInclusive)
{
    const TTextElement e("x", 100, 50, 11, 21);
    EXPECT_EQ(e.Right(), 70);
    EXPECT_EQ(e.Bottom(), 110);
    EXPECT_EQ(e.Middle(), 105);
    EXPECT_EQ(e.HMiddle(), 60);
}

TEST_F(Elements, GeometricTests)
{
    // Reference element: x 100..119, y 200..209.
    const TTextElement ref("ref", 200, 100, 10, 20);
    TLine line;
    line.Left = 100;
    line.Right = 119;
    line.Top = 200;
    line.Bottom = 209;

    struct Case {
        int left, width, top, height;
        bool sameColumn;   // FitsElementVertically(ref) and FitsLineVertically(line)
        bool sameRow;      // FitsLineHorizontally(line)
        bool under;        // UnderLine(line)
    };
    const Case cases[] = {
        {119, 10, 209, 10, true, true, false},   // touching the last x and y positions; starts on the right edge
        {120, 10, 210, 10, false, false, false}, // one past them
        {90, 10, 190, 10, false, false, false},  // ends just before both
        {90, 11, 190, 11, true, true, false},    // shares x 100 and y 200; ends on the left edge
        {90, 22, 300, 10, true, false, true},    // centre 101 right of the left edge
        {90, 20, 300, 10, true, false, false},   // centre 100 is on it: not strictly right
        {60, 100, 205, 2, true, true, true},     // wider than the line on both sides
    };
    for (const Case& c : cases) {
        const TTextElement e("e", c.top, c.left, c.height, c.width);
        const std::string at = "left " + std::to_string(c.left) + " width " + std::to_string(c.width) + " top "
                               + std::to_string(c.top);
        EXPECT_EQ(e.FitsElementVertically(ref), c.sameColumn) << at;
        EXPECT_EQ(ref.FitsElementVertically(e), c.sameColumn) << at;
        EXPECT_EQ(e.FitsLineVertically(line), c.sameColumn) << at;
        EXPECT_EQ(e.FitsLineHorizontally(line), c.sameRow) << at;
        EXPECT_EQ(e.UnderLine(line), c.under) << at;
    }
}

// --- Lines -----------------------------------------------------------------------

TEST_F(Elements, LineKeepsItsBoxFirstDateAndFirstAmount)
{
    TTextElement date("01/15/2017", 100, 50, 10, 40);
    TTextElement count("3", 100, 100, 10, 5);         // a whole number is no amount
    TTextElement amount("1,234.56", 98, 300, 12, 45);
    TTextElement memo("COFFEE SHOP", 111, 100, 9, 60);
    TTextElement date2("01/16/2017", 111, 50, 9, 40);
    TTextElement amount2("5.00", 111, 300, 9, 20);

    TLine line;
    line.AddText(&date);
    EXPECT_EQ(std::make_tuple(line.Left, line.Right, line.Top, line.Bottom), std::make_tuple(50, 89, 100, 109));
    line.AddText(&count);
    line.AddText(&amount);
    line.AddText(&memo);
    line.AddText(&date2);
    line.AddText(&amount2);
    EXPECT_EQ(line.Texts.size(), 6);
    EXPECT_EQ(line.DateText, &date);
    EXPECT_EQ(line.AmountText, &amount);
    EXPECT_EQ(std::make_tuple(line.Left, line.Right, line.Top, line.Bottom), std::make_tuple(50, 344, 98, 119));
    EXPECT_EQ(line.Middle, 119 - 9 / 2);
    EXPECT_EQ(line.LastLineHeight, 9);

    line.Clear();
    EXPECT_TRUE(line.Texts.isEmpty());
    EXPECT_EQ(std::make_tuple(line.Left, line.Right, line.Top, line.Bottom), std::make_tuple(0, 0, 0, 0));
    line.AddText(&memo);
    EXPECT_EQ(std::make_tuple(line.Left, line.Right, line.Top, line.Bottom), std::make_tuple(100, 159, 111, 119));
}

TEST_F(Elements, LineHasText)
{
    TTextElement a("Payment Due Date"), b("Page 1, of 2");
    TLine line;
    line.AddText(&a);
    line.AddText(&b);
    struct Case {
        const char* words;
        bool found;
    };
    const Case cases[] = {
        {"DATE", true},           {"due date", true},         {"page", true},
        {"BALANCE,DATE", true},   {"BALANCE,TOTAL", false},   {"\"1, OF\",X", true},
        {"\"1, OF", true},        {"Q, OF 2", true},          {"\"Q, OF 2\"", false},  {",,", false},
        {"", false},              {" DATE", true},            {"DATE ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line.HasText(c.words), c.found) << c.words;
    EXPECT_FALSE(TLine().HasText("DATE"));
}

// --- Pages and the element pool ------------------------------------------------------

TEST_F(Elements, PageOwnsItsElements)
{
    TPage page;
    TTextElement* a = page.AddText(std::make_unique<TTextElement>("a"));
    TTextElement* c = page.AddText(std::make_unique<TTextElement>("c"));
    TTextElement* b = page.InsertText(1, std::make_unique<TTextElement>("b"));
    EXPECT_EQ(page.Texts, QList<TTextElement*>({a, b, c}));

    std::unique_ptr<TTextElement> taken = page.TakeText(0);
    EXPECT_EQ(taken.get(), a);
    page.DeleteText(1);
    EXPECT_EQ(page.Texts, QList<TTextElement*>({b}));

    TElementPool pool;
    EXPECT_EQ(pool.Add(std::move(taken)), a);
    TTextElement* made = pool.Create("01/15", 100, 72, 10, 1);
    EXPECT_TRUE(made->isDate());
    EXPECT_EQ(made->Width, 1);
    EXPECT_EQ(pool.Count(), 2);
    // The page, the pool and what they hold are freed with them (checked by
    // the sanitizer build).
}

// --- Orders --------------------------------------------------------------------------

QStringList Values(const QList<TTextElement*>& list)
{
    QStringList values;
    for (const TTextElement* e : list)
        values << e->Value();
    return values;
}

TEST_F(Elements, TopComparerSnapsRowsOneUnitApart)
{
    // Both orders of the input give one row in left-to-right order, with the
    // lower element raised to the higher one.
    for (bool lowerFirst : {false, true}) {
        TTextElement high("high", 100, 300, 10, 40), low("low", 101, 50, 10, 40);
        QList<TTextElement*> list = lowerFirst ? QList<TTextElement*>{&low, &high} : QList<TTextElement*>{&high, &low};
        SortTextElements(list, TextElementTopComparer);
        EXPECT_EQ(Values(list), QStringList({"low", "high"})) << lowerFirst;
        EXPECT_EQ(low.Top, 100) << lowerFirst;
        EXPECT_EQ(high.Top, 100) << lowerFirst;
    }
}

TEST_F(Elements, TopComparerKeepsRowsApart)
{
    struct Case {
        const char* why;
        int topB, heightA, heightB, bank;
    };
    const Case cases[] = {
        {"bank code 8", 101, 10, 10, 8},
        {"two units apart", 102, 10, 10, 0},
        {"heights differ by 2", 101, 10, 12, 0},
        {"too small for one unit (6 * 3 div 10 = 1)", 101, 6, 6, 0},
    };
    for (const Case& c : cases) {
        TRecognitionStateGuard fresh;
        fresh.State().BankCode = c.bank;
        TTextElement a("a", 100, 300, c.heightA, 40), b("b", c.topB, 50, c.heightB, 40);
        QList<TTextElement*> list{&b, &a};
        SortTextElements(list, TextElementTopComparer);
        EXPECT_EQ(Values(list), QStringList({"a", "b"})) << c.why;
        EXPECT_EQ(b.Top, c.topB) << c.why;
    }
}

TEST_F(Elements, ComparersAnswerZeroForMissingOrEqualElements)
{
    TTextElement a("a", 100, 50, 10, 10), twin("a", 100, 50, 12, 30), other("b", 100, 50, 10, 10);
    for (TTextElementComparer cmp :
         {TextElementTopComparer, TextElementColumnComparer, TextElementLeftComparer, TextElementLineComparer}) {
        EXPECT_EQ(cmp(nullptr, &a), 0);
        EXPECT_EQ(cmp(&a, nullptr), 0);
        EXPECT_EQ(cmp(&a, &a), 0);
    }
    EXPECT_EQ(TextElementTopComparer(&a, &twin), 0);
    EXPECT_EQ(TextElementColumnComparer(&a, &twin), 0);
    // Same place, other text: still ordered the same (by position, so 0 as well).
    EXPECT_EQ(TextElementLeftComparer(&a, &other), 0);
}

TEST_F(Elements, ColumnComparer)
{
    struct Case {
        const char* why;
        int leftB, widthB, topB;
        int sign;   // of compare(a, b); a is at left 100, width 40, top 200
    };
    const Case cases[] = {
        {"same left, b below", 100, 10, 300, -1},
        {"same right, b above", 130, 10, 100, 1},
        {"centres closer than tops: one column", 110, 20, 150, 1},
        {"centres farther than tops: by left", 300, 40, 150, -1},
        {"centres farther, b to the left", 10, 40, 220, 1},
    };
    for (const Case& c : cases) {
        TTextElement a("a", 200, 100, 10, 40), b("b", c.topB, c.leftB, 10, c.widthB);
        const int r = TextElementColumnComparer(&a, &b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.why;
    }
}

TEST_F(Elements, LeftAndLineComparers)
{
    TTextElement a("a", 200, 100, 10, 40), b("b", 100, 100, 10, 40), c("c", 100, 50, 10, 40);
    QList<TTextElement*> list{&a, &b, &c};
    SortTextElements(list, TextElementLeftComparer);
    EXPECT_EQ(Values(list), QStringList({"c", "b", "a"}));
    SortTextElements(list, TextElementLineComparer);
    EXPECT_EQ(Values(list), QStringList({"c", "b", "a"}));
    c.Top = 300;
    SortTextElements(list, TextElementLineComparer);
    EXPECT_EQ(Values(list), QStringList({"b", "a", "c"}));
}

TEST_F(Elements, SortOfAPageInReadingOrder)
{
    TPage page;
    const struct {
        const char* text;
        int top, left;
    } items[] = {{"12.50", 121, 400}, {"Deposit", 120, 150}, {"01/02", 120, 50}, {"Header", 80, 50},
                 {"01/03", 140, 50},  {"Fee", 141, 150},     {"3.00", 140, 400}};
    for (const auto& i : items)
        page.AddText(std::make_unique<TTextElement>(i.text, i.top, i.left, 10, 30));
    SortTextElements(page.Texts, TextElementTopComparer);
    EXPECT_EQ(Values(page.Texts), QStringList({"Header", "01/02", "Deposit", "12.50", "01/03", "Fee", "3.00"}));
    for (const TTextElement* e : page.Texts) {
        if (e->Value() != "Header") {
            EXPECT_TRUE(e->Top == 120 || e->Top == 140) << e->Value().toStdString() << " at " << e->Top;
        }
    }
}

int g_calls = 0;
int Erratic(TTextElement* a, TTextElement* b)
{
    ++g_calls;
    a->Top += 1;   // moves elements while sorting, worse than the top comparer
    return (g_calls * 7919 + b->Left) % 3 - 1;
}

TEST_F(Elements, SortSurvivesComparersThatAreNoOrder)
{
    std::vector<std::unique_ptr<TTextElement>> owned;
    QList<TTextElement*> list;
    for (int i = 0; i < 500; ++i) {
        owned.push_back(std::make_unique<TTextElement>(QString::number(i), i % 7, i % 13, 10, 10));
        list << owned.back().get();
    }
    SortTextElements(list, Erratic);
    const std::set<TTextElement*> before(list.begin(), list.end());
    EXPECT_EQ(before.size(), 500u);
    EXPECT_GT(g_calls, 0);
}

// The reading order follows the bank of the recognition state current on the
// thread: a parse's own while it runs.
TEST_F(Elements, TopComparerSeesTheBankOfTheCurrentState)
{
    const auto oneRow = [] {
        TTextElement a("a", 100, 300, 10, 40), b("b", 101, 50, 10, 40);
        QList<TTextElement*> list{&a, &b};
        SortTextElements(list, TextElementTopComparer);
        return Values(list) == QStringList({"b", "a"});
    };
    EXPECT_TRUE(oneRow());
    {
        TRecognitionState bank8;
        bank8.BankCode = 8;
        TRecognitionScope scope(bank8);
        EXPECT_FALSE(oneRow());
    }
    EXPECT_TRUE(oneRow());
}

}  // namespace
