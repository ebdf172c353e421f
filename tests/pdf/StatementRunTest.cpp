// The page pass of a statement run on element layouts built in the test:
// repairs, bank and kind, statement year and period, sections and tables.
#include "ParserTestSupport.h"

#include "PDFStatementParser.h"

#include <QRandomGenerator>

#include <iterator>

namespace {

class StatementRun : public ParserFixture {
protected:
    // Runs the parser over the pages; they stay alive for inspection.
    QStringList Run(std::initializer_list<std::unique_ptr<TPage>*> list = {})
    {
        for (auto* p : list) {
            (*p)->Number = static_cast<int>(pages.size()) + 1;
            pages.push_back(std::move(*p));
        }
        return RunPages();
    }
    QStringList Run(std::unique_ptr<TPage> page)
    {
        page->Number = static_cast<int>(pages.size()) + 1;
        pages.push_back(std::move(page));
        return RunPages();
    }
    QStringList RunPages()
    {
        TParsedStatement statement;
        parser.Run(pages, statement);
        return Describe(Keep(std::move(statement)));
    }
    const TPage& Page(int n = 1) const { return *pages.at(n - 1); }

    void TearDown() override
    {
        parser.FreeRun();
        ParserFixture::TearDown();
    }

    TPDFStatementParser parser;
    TPageList pages;
};

// Each layout is one row of texts; the repairs join some of them.
TEST_F(StatementRun, RepairsJoinSplitTexts)
{
    struct Case {
        std::initializer_list<TBox> row;
        const char* expected;   // the page's texts after the run
    };
    const Case cases[] = {
        {{{"05", 300, 40, 10}, {"JAN", 300, 52, 16}, {"2016", 300, 70, 20}}, "05 JAN 2016"},
        {{{"JAN", 300, 40, 16}, {"05", 300, 58, 10}}, "JAN 05"},
        {{{"JANUARY", 300, 40, 40}, {"05", 300, 82, 10}}, "JANUARY 05"},   // month name and whole number
        {{{"123.45", 300, 400, 30}, {"-", 300, 431, 4}}, "-123.45"},
        {{{"Check", 300, 40, 30}, {"#", 300, 72, 6}}, "Check #"},
        {{{"Daily", 300, 40, 25}, {"Balance", 300, 67, 40}}, "Daily Balance"},
        {{{"Amount=", 300, 40, 35}}, "Amount"},
        {{{"Td", 300, 40, 12}, {"Canada", 300, 54, 30}}, "Td|Canada"},
    };
    for (const Case& c : cases) {
        ParserFixture::TearDown();
        TRecognitionStateGuard fresh;
        pages.clear();
        auto page = MakePage(c.row);
        Run(std::move(page));
        EXPECT_EQ(Values(Page()).join(u'|'), QString::fromUtf8(c.expected)) << c.expected;
    }
}

TEST_F(StatementRun, PeriodWrittenAsDatesAndAWord)
{
    auto page = MakePage({
        {"01/01/2016", 300, 40, 45},
        {"01/31/2016", 300, 150, 45},
        {"THROUGH", 300, 100, 40},
    });
    Run(std::move(page));
    // Sorted by position the page reads date, THROUGH, date; then one text.
    EXPECT_EQ(Values(Page()), QStringList{"01/01/2016 THROUGH 01/31/2016"});
    EXPECT_EQ(Page().Texts.first()->Right(), 193);
    EXPECT_EQ(TDateHelper::WorkingYear(), 2016);
    EXPECT_TRUE(parser.YearFound());
}

TEST_F(StatementRun, BankFromJoinedWords)
{
    auto page = MakePage({{"TD", 50, 40, 12}, {"CANADA", 50, 54, 40}, {"Statement", 80, 40, 50}});
    Run(std::move(page));
    EXPECT_EQ(Values(Page()).first(), "TD CANADA");
    EXPECT_EQ(TBankRules::BankCode(), bcTDCard);
    EXPECT_EQ(TBankRules::StatementKind(), skCreditCard);
    EXPECT_EQ(TRecognitionState::Current().BankCode, bcTDCard);   // what the reading order sees
}

TEST_F(StatementRun, BankFromTheFileNameStopsDetection)
{
    auto page = MakePage({{"Chase Total Checking", 50, 40, 100}, {"Credit Card", 70, 40, 60}});
    page->Filename = "/tmp/hsbc-2017-01.pdf";
    Run(std::move(page));
    EXPECT_EQ(TBankRules::BankCode(), bcHSBC);
    EXPECT_EQ(TBankRules::StatementKind(), skUnknown);
    EXPECT_TRUE(parser.KeepHeader());
}

TEST_F(StatementRun, KindAndKeepHeaderFromPageOne)
{
    auto page = MakePage({{"CHASE", 50, 40, 40}, {"Total Checking", 70, 40, 70}});
    Run(std::move(page));
    EXPECT_EQ(TBankRules::BankCode(), bcChase);
    EXPECT_EQ(TBankRules::StatementKind(), skBankAccount);
    EXPECT_FALSE(parser.KeepHeader());
}

TEST_F(StatementRun, StatementYearFromThePeriod)
{
    auto first = MakePage({
        {"Statement period Nov 01 2016 to Nov 30 2016", 50, 40, 200},
        {"Balance as of 2015", 70, 40, 90},
    });
    Run(std::move(first));
    EXPECT_EQ(TDateHelper::WorkingYear(), 2016);
    EXPECT_TRUE(parser.YearFound());

    // A later complete period of an acceptable year still counts.
    TRecognitionStateGuard fresh;
    pages.clear();
    auto second = MakePage({
        {"Statement period Nov 01 2016 to Nov 30 2016", 50, 40, 200},
        {"Previous period 01/01/2015 to 01/31/2015", 70, 40, 200},
    });
    Run(std::move(second));
    EXPECT_EQ(TDateHelper::WorkingYear(), 2015);
}

TEST_F(StatementRun, YearFromWordsUnlessLaterThanTheUsersYear)
{
    auto page = MakePage({{"Year to date 2016", 50, 40, 90}});
    Run(std::move(page));
    EXPECT_EQ(TDateHelper::WorkingYear(), 2016);

    TRecognitionStateGuard fresh;
    pages.clear();
    auto later = MakePage({{"Statement period Nov 01 2018 to Nov 30 2018", 50, 40, 200}});
    Run(std::move(later));
    EXPECT_EQ(TDateHelper::WorkingYear(), 2017);
    EXPECT_FALSE(parser.YearFound());
}

TEST_F(StatementRun, PeriodAcrossAYearEndIsKeptOnTheTable)
{
    auto page = MakePage({{"Statement period Dec 15 2016 to Jan 14 2017", 50, 40, 200}});
    Run(std::move(page));
    const TCompleteTable& t = *parser.CompleteTables().front();
    EXPECT_EQ(DateSerial::ToDate(t.fromdate), QDate(2016, 12, 15));
    EXPECT_EQ(DateSerial::ToDate(t.todate), QDate(2017, 1, 14));
}

// Table with heading: Date, Description, Amount, Balance.
std::unique_ptr<TPage> CheckingPage(std::initializer_list<TBox> more)
{
    std::initializer_list<TBox> heading = {
        {"Date", 100, 40, 22}, {"Description", 100, 100, 60}, {"Amount", 100, 420, 40}, {"Balance", 100, 500, 40},
    };
    auto page = MakePage(heading);
    for (const TBox& b : more)
        AddExtracted(*page, QString::fromUtf8(b.text), b.top, b.left, b.width, b.height);
    return page;
}

TEST_F(StatementRun, LinesUnderAHeading)
{
    auto page = CheckingPage({
        {"01/05", 114, 40, 25}, {"COFFEE SHOP", 114, 100, 60}, {"-4.50", 114, 430, 30}, {"995.50", 114, 505, 35},
        {"01/06", 127, 40, 25}, {"PAYROLL", 127, 100, 40}, {"500.00", 127, 430, 30}, {"1,495.50", 127, 500, 40},
    });
    const QStringList found = Run(std::move(page));
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found[0].startsWith("2017-01-05|-4.50|"));
    EXPECT_TRUE(found[1].startsWith("2017-01-06|500.00|"));
    EXPECT_EQ(transactions[0]->Memo(), "COFFEE SHOP");
    EXPECT_EQ(transactions[1]->Balance(), 1495.5);
    // The transactions are the statement's, in its own account.
    EXPECT_EQ(transactions[0]->Account(), statements.back().Account());
    EXPECT_EQ(AccountRegistry().Count(), 0);
}

TEST_F(StatementRun, SectionTitlesGiveTheMoneyDirection)
{
    auto page = MakePage({
        {"Deposits and Additions", 100, 40, 100},
        {"Date", 114, 40, 22}, {"Description", 114, 100, 60}, {"Amount", 114, 420, 40},
        {"01/05", 128, 40, 25}, {"PAYROLL", 128, 100, 40}, {"500.00", 128, 430, 30},
        {"Withdrawals", 160, 40, 60},
        {"Date", 174, 40, 22}, {"Description", 174, 100, 60}, {"Amount", 174, 420, 40},
        {"01/06", 188, 40, 25}, {"RENT", 188, 100, 30}, {"900.00", 188, 430, 30},
    });
    const QStringList found = Run(std::move(page));
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found[0].startsWith("2017-01-05|500.00|"));
    EXPECT_TRUE(found[1].startsWith("2017-01-06|-900.00|"));
}

TEST_F(StatementRun, SummaryFiguresOpenNoSection)
{
    auto page = MakePage({
        {"Withdrawals", 60, 40, 60}, {"1,234.00", 60, 300, 40},
        {"DEPOSITS AND ADDITIONS 12", 74, 40, 120},
        {"Statement", 90, 40, 50},
    });
    Run(std::move(page));
    for (const auto& t : parser.CompleteTables()) {
        EXPECT_FALSE(t->debits);
        EXPECT_FALSE(t->credits);
    }
}

TEST_F(StatementRun, ActivitySectionSkipsCheckLists)
{
    auto page = MakePage({
        {"Checks Paid", 60, 40, 60},
        {"Statement", 74, 300, 50},
        {"ACCOUNT ACTIVITY", 90, 40, 90},
        {"Statement", 104, 300, 50},
    });
    Run(std::move(page));
    const auto& tables = parser.CompleteTables();
    int checkTables = 0;
    for (const auto& t : tables) {
        if (t->checks) {
            ++checkTables;
            EXPECT_TRUE(t->skip);
        }
    }
    EXPECT_EQ(checkTables, 1);
    EXPECT_TRUE(tables.back()->alltransactions);
}

// The check list repeats checks of the activity list above it. (When the
// check list prints a heading of its own, the new heading starts a table that
// is not skipped, and the checks are read twice.)
TEST_F(StatementRun, ChecksAfterAnActivityListAreSkipped)
{
    auto page = MakePage({
        {"ACCOUNT ACTIVITY", 60, 40, 90},
        {"Date", 74, 40, 22}, {"Description", 74, 100, 60}, {"Amount", 74, 420, 40},
        {"01/05", 88, 40, 25}, {"CHECK 1042", 88, 100, 50}, {"-120.00", 88, 430, 30},
        {"Checks Paid", 101, 40, 60},
        {"01/05", 114, 40, 25}, {"1042", 114, 100, 20}, {"120.00", 114, 430, 30},
    });
    const QStringList found = Run(std::move(page));
    ASSERT_EQ(found.size(), 1);   // the check is listed once, in the activity
    EXPECT_TRUE(found[0].startsWith("2017-01-05|-120.00|"));
    EXPECT_TRUE(parser.CompleteTables().back()->skip);
    EXPECT_TRUE(parser.CompleteTables().back()->checks);
}

TEST_F(StatementRun, AGapSplitsATableUnderTheSameHeading)
{
    auto page = CheckingPage({
        {"01/05", 114, 40, 25}, {"COFFEE", 114, 100, 40}, {"-4.50", 114, 430, 30},
        {"Fees", 150, 40, 20},   // more than two text heights below
        {"01/06", 164, 40, 25}, {"SERVICE FEE", 164, 100, 50}, {"-1.00", 164, 430, 30},
    });
    const QStringList found = Run(std::move(page));
    ASSERT_EQ(found.size(), 2);
    QList<const TCompleteTable*> withLines;
    for (const auto& t : parser.CompleteTables())
        if (!t->Lines.empty())
            withLines << t.get();
    ASSERT_EQ(withLines.size(), 2);
    EXPECT_EQ(Values(withLines[0]->Header), Values(withLines[1]->Header));
}

TEST_F(StatementRun, TotalsEndTheTableExceptForOneBank)
{
    const auto layout = [] {
        return CheckingPage({
            {"01/05", 114, 40, 25}, {"COFFEE", 114, 100, 40}, {"-4.50", 114, 430, 30},
            {"TOTAL DEBITS", 127, 40, 60}, {"4.50", 127, 430, 30},
            {"01/06", 140, 40, 25}, {"FEE", 140, 100, 20}, {"-1.00", 140, 430, 30},
        });
    };
    // The number of lines of the first table that has any.
    const auto firstTableLines = [this] {
        for (const auto& t : parser.CompleteTables())
            if (!t->Lines.empty())
                return static_cast<int>(t->Lines.size());
        return 0;
    };
    QStringList found = Run(layout());
    EXPECT_EQ(firstTableLines(), 1);
    EXPECT_EQ(found.size(), 2);   // the line after the totals is read on its own

    ParserFixture::TearDown();
    TRecognitionStateGuard fresh;
    pages.clear();
    auto chase = layout();
    chase->Filename = "Chase statement.pdf";
    found = Run(std::move(chase));
    EXPECT_EQ(TBankRules::BankCode(), bcChase);
    EXPECT_EQ(firstTableLines(), 3);   // the totals line stays in the table ...
    EXPECT_EQ(found.size(), 2);        // ... and yields no transaction
}

TEST_F(StatementRun, LineOutsideAnyTableBecomesATableOfItsOwn)
{
    auto page = MakePage({
        {"01/05", 300, 40, 25}, {"COFFEE SHOP", 300, 100, 60}, {"4.50", 300, 430, 30},
        {"01/06", 313, 40, 25}, {"02/05", 313, 100, 25},   // a period, not a line
        {"end", 340, 40, 20},
    });
    const QStringList found = Run(std::move(page));
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found[0].startsWith("2017-01-05|4.50|"));
    const TCompleteTable& first = *parser.CompleteTables().front();
    EXPECT_TRUE(first.IsHeaderArtificial);
    EXPECT_EQ(Values(first.Header), SplitBar("Date|Memo|Amount"));
}

TEST_F(StatementRun, TableContinuesOnTheNextPageWhenItHoldsDates)
{
    auto one = CheckingPage({{"01/05", 114, 40, 25}, {"COFFEE", 114, 100, 40}, {"-4.50", 114, 430, 30}});
    auto two = MakePage({
        {"01/06", 60, 40, 25}, {"FEE", 60, 100, 20}, {"-1.00", 60, 430, 30},
        {"Page 2", 700, 40, 30},
    });
    const QStringList found = Run({&one, &two});
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found[1].startsWith("2017-01-06|-1.00|"));
}

TEST_F(StatementRun, PageWithoutDatesStartsATableWithoutHeading)
{
    auto one = CheckingPage({{"01/05", 114, 40, 25}, {"COFFEE", 114, 100, 40}, {"-4.50", 114, 430, 30}});
    auto two = MakePage({{"Important notice", 60, 40, 80}, {"Page 2", 700, 40, 30}});
    Run({&one, &two});
    EXPECT_FALSE(parser.CurrentTable()->HeaderFound());
}

// Pages of statement words, dates, amounts and section titles scattered at
// random: the run ends, and every transaction it keeps has a date and an
// amount.
TEST_F(StatementRun, ScatteredTextsOnManyPages)
{
    static const char* const words[] = {
        "Date", "Description", "Amount", "Balance", "Withdrawals", "Deposits", "Check", "#", "Transaction",
        "details", "TOTAL DEBITS", "Checks Paid", "ACCOUNT ACTIVITY", "DAILY BALANCES", "TRANSFERS",
        "Statement period Nov 01 2016 to Nov 30 2016", "01/05", "12/31/2016", "JAN", "05", "2016", "-", "=",
        "THROUGH", "12.50", "-4.50", "1,234.56", "CR", "COFFEE SHOP", "Page 1 of 2", "Ending Balance",
        "DEPOSITS AND ADDITIONS", "Trans", "Post Date", "Описание", "", " ", "MONEY", "OUT", "Due Date",
    };
    QRandomGenerator random(20170105);
    for (int n = 0; n < 60; ++n) {
        auto page = std::make_unique<TPage>();
        page->Number = n + 1;
        const auto add = [&](const QString& text, int top, int left, int width) {
            AddExtracted(*page, text, top, left, width);
        };
        const auto word = [&] { return QString::fromUtf8(words[random.bounded(int(std::size(words)))]); };
        for (int row = 0; row < 60; ++row) {
            const int top = row * 12 + random.bounded(0, 3);
            switch (random.bounded(4)) {
            case 0:   // a transaction row
                add(QStringLiteral("%1/%2").arg(random.bounded(1, 13)).arg(random.bounded(1, 29)), top, 40, 25);
                add(word(), top, 100, 60);
                add(QString::number(random.bounded(-5000, 5000) / 100.0, 'f', 2), top, 430, 30);
                break;
            case 1:   // scattered words
                for (int k = random.bounded(0, 5); k > 0; --k)
                    add(word(), top, random.bounded(0, 560), random.bounded(1, 120));
                break;
            default:
                break;
            }
        }
        pages.push_back(std::move(page));
    }
    RunPages();
    EXPECT_FALSE(transactions.isEmpty());
    for (const TParsedTransaction* t : transactions) {
        EXPECT_GT(t->Date(), 0) << Describe(*t).toStdString();
        EXPECT_NE(t->Amount(), 0) << Describe(*t).toStdString();
    }
}

TEST_F(StatementRun, EmptyAndDegeneratePages)
{
    auto empty = std::make_unique<TPage>();
    auto single = MakePage({{"", 10, 10, 1}});
    auto odd = MakePage({{"-", 10, 10, 1}, {"=", 10, 12, 1}, {"THROUGH", 10, 14, 1}, {"TO", 10, 16, 1}});
    EXPECT_TRUE(Run({&empty, &single, &odd}).isEmpty());
    EXPECT_FALSE(parser.CompleteTables().empty());
}

}  // namespace
