// Table headers: title roles, made-up and completed headers, placed elements.
#include "TableTestSupport.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

using Table = TableFixture;

// --- Title roles ----------------------------------------------------------------

TEST_F(Table, TitleRoles)
{
    struct Case {
        const char* title;
        int exact;      // HeaderTextMapPrecise(title, true, true)
        int startsWith; // HeaderTextMapPrecise(title, false, true)
        int contains;   // HeaderTextMapPrecise(title, false, false)
        int role;       // HeaderTextMap
    };
    const Case cases[] = {
        {"Date", hmdate, hmdate, hmdate, hmdate},
        {"Trans. Date", hmdate, hmdate, hmdate, hmdate},   // TRANSDATE is an entry once the dot goes
        {"Description", hmdatetext, hmtext, hmtext, hmdatetext},
        {"DETAILS", hmdatetext, hmtext, hmtext, hmdatetext},
        {"Amount", hmamount, hmamount, hmamount, hmamount},
        {"Balance", hmbalance, hmbalance, hmbalance, hmbalance},
        {"Withdrawals", hmnone, hmdebit, hmdebit, hmdebit},
        {"Deposits", hmnone, hmcredit, hmcredit, hmcredit},
        {"Payment", hmdebit, hmdebit, hmdebit, hmdebit},
        {"Payments", hmcredit, hmdebit, hmdebit, hmcredit},   // exact wins over the looser modes
        {"Check No.", hmnone, hmtext, hmtext, hmtext},        // the entry CHECK NO. keeps its dot
        {"Transaction Amount", hmamount, hmdate, hmamount, hmamount},   // starts with TRANS
        {"Total Amount", hmnone, hmnone, hmamount, hmamount},
        // A statement's own date inside a description title makes no date column.
        {"Transaction Details for Statement dated 09 Oct 2017", hmnone, hmtext, hmtext, hmtext},
        {"for Statement dated 09 Oct 2017 Transaction Details", hmnone, hmnone, hmtext, hmtext},
        {"Date Posted", hmnone, hmdate, hmdate, hmdate},
        {"Page 2 of 4", hmnone, hmnone, hmnone, hmnone},
        {"", hmnone, hmnone, hmnone, hmnone},
    };
    for (const Case& c : cases) {
        const QString s = QString::fromUtf8(c.title);
        EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise(s, true, true), c.exact) << c.title;
        EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise(s, false, true), c.startsWith) << c.title;
        EXPECT_EQ(TCompleteTable::HeaderTextMapPrecise(s, false, false), c.contains) << c.title;
        EXPECT_EQ(TCompleteTable::HeaderTextMap(s), c.role) << c.title;
    }
}

// Titles of German, Swiss, Dutch, French, Spanish, Italian and Nordic
// statements that the shipped vocabularies do not know.
TEST_F(Table, ContinentalTitleRoles)
{
    const struct {
        const char* title;
        int role;
    } cases[] = {
        {"Buchungstag", hmdate},  {"Wert", hmdate},           {"Valuta", hmdate},
        {"Dato", hmdate},         {"Betrag EUR", hmamount},   {"Importe", hmamount},
        {"Beløb", hmamount},      {"Belastung", hmdebit},     {"Gutschrift", hmcredit},
        {"Haben", hmcredit},      {"Debet", hmdebit},         {"Dare", hmdebit},
        {"Avere", hmcredit},      {"Bedrag af", hmdebit},     {"Bedrag bij", hmcredit},
        {"Kontostand", hmbalance}, {"Verwendungszweck", hmtext}, {"Nature des opérations", hmtext},
        {"Concepto", hmtext},     {"S/H", hmtext},            {"Af Bij", hmtext},
        {"Soll/Haben", hmtext},   // the direction title wins over the debit word it holds
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCompleteTable::HeaderTextMap(QString::fromUtf8(c.title)), c.role) << c.title;

    // A value date and a booking date are date columns; the amount columns are amount columns.
    EXPECT_TRUE(TCompleteTable::IsDateColumn(QStringLiteral("Wert")));
    EXPECT_FALSE(TCompleteTable::IsAmountColumn(QStringLiteral("Wert")));
    EXPECT_TRUE(TCompleteTable::IsAmountColumn(QStringLiteral("Betrag EUR")));
    EXPECT_TRUE(TCompleteTable::IsAmountColumn(QStringLiteral("Gutschrift")));
    EXPECT_FALSE(TCompleteTable::IsAmountColumn(QStringLiteral("Verwendungszweck")));
}

TEST_F(Table, HeaderMapCombinesTheTitles)
{
    EXPECT_EQ(table.HeaderMap(), hmnone);
    EXPECT_FALSE(table.HeaderComplete());
    EXPECT_FALSE(table.HeaderFound());

    SetHeader({{"Description", 100, 100, 60}});
    EXPECT_EQ(table.HeaderMap(), hmdatetext);
    EXPECT_TRUE(table.HeaderComplete());   // 49 is above 48 ...
    EXPECT_FALSE(table.HeaderFound());     // ... but one title is no header

    table.Header.Clear();
    SetHeader({{"Date", 100, 20, 30}, {"Description", 100, 100, 60}, {"Amount", 100, 300, 40}});
    EXPECT_EQ(table.HeaderMap(), 55);
    EXPECT_TRUE(table.HeaderComplete());
    EXPECT_TRUE(table.HeaderFound());

    table.Header.Clear();
    SetHeader({{"Withdrawals", 100, 200, 60}, {"Deposits", 100, 300, 50}});
    EXPECT_EQ(table.HeaderMap(), hmamount);
    EXPECT_FALSE(table.HeaderComplete());
    EXPECT_TRUE(table.HeaderFound());
}

TEST_F(Table, DateAndAmountColumns)
{
    struct Case {
        const char* title;
        bool date;
        bool amount;
    };
    const Case cases[] = {
        {"Date", true, false},
        {"Posting Date", true, false},
        {"Trans", true, false},                 // starts with an entry of the short list
        {"Reference Date", false, false},       // a reference title
        {"Date Description", false, false},     // a description title
        {"Amount", false, true},
        {"Withdrawals", false, true},
        {"Balance", false, true},
        {"Transaction Amount", false, false},   // holds TRANSACTION, a description word
        {"Total Amount", false, false},         // holds TOTAL, a reference word
        {"Description", false, false},
        {"Check No.", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TCompleteTable::IsDateColumn(c.title), c.date) << c.title;
        EXPECT_EQ(TCompleteTable::IsAmountColumn(c.title), c.amount) << c.title;
    }
}

// --- Completing a header --------------------------------------------------------

TEST_F(Table, AddDateToHeaderPutsADateTitleInFront)
{
    SetHeader({{"Description", 100, 100, 60, 12}, {"Amount", 100, 300, 40, 12}});
    const TLine before = table.Header;
    TLine line;
    FillLine(line, pool, {{"01/15", 120, 20, 30}, {"COFFEE", 120, 110, 50}, {"4.50", 120, 300, 30}});

    table.AddDateToHeader(line);
    ASSERT_EQ(Values(table.Header), SplitBar("Date|Description|Amount"));
    const TTextElement* date = table.Header.Texts.at(0);
    EXPECT_EQ(std::make_tuple(date->Top, date->Left, date->Width, date->Height), std::make_tuple(100, 100, 30, 12));
    EXPECT_EQ(table.Header.Texts.at(1)->Left, 110);   // the former first title moves to the line's second cell
    // Put into the list directly: the box stays.
    EXPECT_EQ(std::make_tuple(table.Header.Left, table.Header.Right), std::make_tuple(before.Left, before.Right));
}

TEST_F(Table, AddDateToHeaderNeedsALeadingDateAndASecondElement)
{
    SetHeader({{"Description", 100, 100, 60}, {"Amount", 100, 300, 40}});
    TLine undated, lone;
    FillLine(undated, pool, {{"COFFEE", 120, 110, 50}, {"01/15", 120, 200, 30}});
    FillLine(lone, pool, {{"01/15", 120, 20, 30}});
    table.AddDateToHeader(undated);
    table.AddDateToHeader(lone);
    EXPECT_EQ(Values(table.Header), SplitBar("Description|Amount"));

    TCompleteTable empty(pool);
    TLine line;
    FillLine(line, pool, {{"01/15", 120, 20, 30}, {"COFFEE", 120, 110, 50}});
    empty.AddDateToHeader(line);   // nothing to complete
    EXPECT_TRUE(empty.Header.Texts.isEmpty());
}

TEST_F(Table, AddAmountToHeaderAppendsAnAmountTitle)
{
    SetHeader({{"Date", 100, 20, 30, 12}, {"Description", 100, 100, 60, 12}});
    TLine line;
    FillLine(line, pool, {{"01/15", 120, 20, 30}, {"COFFEE", 120, 110, 50}, {"4.50", 120, 300, 35}});
    table.AddAmountToHeader(line);
    ASSERT_EQ(Values(table.Header), SplitBar("Date|Description|Amount"));
    const TTextElement* amount = table.Header.Texts.at(2);
    EXPECT_EQ(std::make_tuple(amount->Top, amount->Left, amount->Width, amount->Height),
              std::make_tuple(100, 300, 35, 12));
    EXPECT_EQ(table.Header.Right, 334);   // added with AddText: the box grows

    TLine noAmount;
    FillLine(noAmount, pool, {{"01/15", 140, 20, 30}, {"COFFEE", 140, 110, 50}});
    table.AddAmountToHeader(noAmount);
    EXPECT_EQ(table.Header.Texts.size(), 3);
}

// --- Made-up headers --------------------------------------------------------------

struct ArtificialCase {
    int bank;
    std::initializer_list<TBox> line;
    const char* titles;
};

TEST_F(Table, ArtificialHeaderTitles)
{
    const ArtificialCase cases[] = {
        {bcNone,
         {{"12/05", 200, 20, 30}, {"1234", 200, 60, 25}, {"COFFEE SHOP", 200, 100, 80}, {"4.50", 200, 300, 30},
          {"5.00", 200, 400, 30}},
         "Date|Check|Memo|Amount|Amount 2"},
        {bcCapitalOne,
         {{"12/05", 200, 20, 30}, {"1234", 200, 60, 25}, {"COFFEE SHOP", 200, 100, 80}, {"4.50", 200, 300, 30},
          {"5.00", 200, 400, 30}},
         "Date|Memo|Amount|Amount 2"},
        {bcCapitalOne, {{"1234", 200, 20, 25}, {"12/05", 200, 60, 30}, {"COFFEE", 200, 100, 80}}, "Row #|Date|Memo"},
        {bcNone, {{"12/05", 200, 20, 30}, {"12/07", 200, 60, 30}, {"COFFEE", 200, 100, 80}}, "Date|Date 2|Memo"},
        {bcChase, {{"12/05", 200, 20, 30}, {"12/07", 200, 60, 30}, {"COFFEE", 200, 100, 80}, {"4.50", 200, 300, 30}},
         "Date|Memo|Amount"},
        {bcNone, {{"12/05", 200, 20, 30}, {"^", 200, 55, 3}, {"*", 200, 60, 3}, {"COFFEE", 200, 100, 80}},
         "Date|Memo"},
    };
    for (const ArtificialCase& c : cases) {
        TRecognitionStateGuard fresh;
        TBankRules::SetBankCode(c.bank);
        TCompleteTable t(pool);
        TLine line;
        FillLine(line, pool, c.line);
        t.ArtificialHeader(line);
        EXPECT_EQ(Values(t.Header), SplitBar(c.titles)) << "bank " << c.bank << ", titles " << c.titles;
        EXPECT_TRUE(t.IsHeaderArtificial);
    }
}

TEST_F(Table, ArtificialTitlesStandAboveTheLineAtTheirElements)
{
    TLine line;
    // COFFEE SHOP runs into the amount: its title ends where the amount starts.
    FillLine(line, pool, {{"12/05", 200, 20, 30}, {"COFFEE SHOP", 200, 100, 150}, {"4.50", 200, 200, 30}});
    table.ArtificialHeader(line);
    ASSERT_EQ(Values(table.Header), SplitBar("Date|Memo|Amount"));
    for (const TTextElement* title : table.Header.Texts) {
        EXPECT_EQ(title->Top, 198) << title->Value().toStdString();
        EXPECT_EQ(title->Height, 1) << title->Value().toStdString();
    }
    EXPECT_EQ(table.Header.Texts.at(0)->Left, 20);
    EXPECT_EQ(table.Header.Texts.at(1)->Left, 100);
    EXPECT_EQ(table.Header.Texts.at(1)->Width, 99);
    EXPECT_EQ(table.Header.Texts.at(2)->Width, 30);
}

TEST_F(Table, ArtificialTitlesAreAtMost100Wide)
{
    TLine line;
    FillLine(line, pool, {{"12/05", 200, 20, 30}, {"A VERY LONG DESCRIPTION", 200, 100, 180}, {"4.50", 200, 400, 30}});
    table.ArtificialHeader(line);
    ASSERT_EQ(table.Header.Texts.size(), 3);
    EXPECT_EQ(table.Header.Texts.at(1)->Width, 100);
}

TEST_F(Table, ArtificialHeaderWithDebitAndCreditColumns)
{
    TTextElement* debit = pool.Create("Withdrawals", 80, 300, 10, 60);
    TTextElement* credit = pool.Create("Deposits", 80, 400, 10, 50);
    table.DebitColumn = debit;
    table.CreditColumn = credit;
    TLine line;
    FillLine(line, pool,
             {{"12/05", 200, 20, 30}, {"COFFEE", 200, 100, 80}, {"4.50", 200, 320, 30}, {"7.25", 200, 500, 30}});
    table.ArtificialHeader(line);
    // Once "Date" stands left of the money titles, the header's range covers
    // everything up to them: COFFEE and 4.50 get no title. 7.25 lies beyond,
    // and with both money columns known an amount gets no amount title.
    EXPECT_EQ(Values(table.Header), SplitBar("Date|Debit|Credit|Memo"));
    EXPECT_EQ(table.Header.Texts.at(1)->Left, 300);
    EXPECT_EQ(table.Header.Texts.at(2)->Width, 50);
    EXPECT_EQ(table.Header.Texts.at(3)->Left, 500);
}

TEST_F(Table, ArtificialHeaderRowPosition)
{
    TLine line;
    FillLine(line, pool, {{"12/05", 200, 20, 30}, {"COFFEE", 200, 100, 80}});

    SetHeader({{"Activity", 150, 20, 60}});   // a lone title: its row is kept
    table.ArtificialHeader(line);
    EXPECT_EQ(Values(table.Header), SplitBar("Date|Memo"));
    EXPECT_EQ(table.Header.Texts.at(0)->Top, 150);

    // A found header is left alone.
    const QStringList before = Values(table.Header);
    TLine other;
    FillLine(other, pool, {{"4.50", 300, 20, 30}, {"5.50", 300, 100, 30}});
    table.ArtificialHeader(other);
    EXPECT_EQ(Values(table.Header), before);
}

// --- Placed elements ------------------------------------------------------------------

TEST_F(Table, InLinesFindsTheSameObjectInTheHeaderOrALine)
{
    auto page = MakePage({{"Date", 100, 20, 30}, {"Description", 100, 100, 60}, {"01/15", 120, 20, 30},
                          {"COFFEE", 120, 100, 60}, {"01/16", 140, 20, 30}, {"TEA", 140, 100, 60}});
    table.Header.AddText(page->Texts[0]);
    table.Header.AddText(page->Texts[1]);
    auto first = std::make_unique<TLine>();
    first->AddText(page->Texts[2]);
    first->AddText(page->Texts[3]);
    table.AddLine(std::move(first));

    EXPECT_TRUE(table.InLines(page->Texts[0]));
    EXPECT_TRUE(table.InLines(page->Texts[3]));
    EXPECT_FALSE(table.InLines(page->Texts[4]));
    EXPECT_FALSE(table.InLines(nullptr));
    const TTextElement twin("COFFEE", 120, 100, 10, 60);   // equal, not the same
    EXPECT_FALSE(table.InLines(&twin));

    // A line appended to Lines directly counts as well.
    auto second = std::make_unique<TLine>();
    second->AddText(page->Texts[4]);
    table.Lines.push_back(std::move(second));
    EXPECT_TRUE(table.InLines(page->Texts[4]));
    EXPECT_FALSE(table.InLines(page->Texts[5]));

    // Titles added to the header later count at once.
    table.Header.AddText(page->Texts[5]);
    EXPECT_TRUE(table.InLines(page->Texts[5]));

    // Lines dropped from the table no longer place their elements.
    table.Lines.clear();
    EXPECT_FALSE(table.InLines(page->Texts[3]));
    EXPECT_TRUE(table.InLines(page->Texts[0]));
}

}  // namespace
