// The review list without a window: order, sorting by column, check marks,
// sign changes and the notifications a view relies on.
#include "DateSerial.h"
#include "ReviewList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

double Day(int y, int m, int d) { return DateSerial::RecognisedFromDate(QDate(y, m, d)); }

using View = TParsedTransactionView;

class Recorder : public IReviewListObserver {
public:
    explicit Recorder(const TReviewList& list) : FList(list) {}
    void ReviewListAboutToBeRebuilt() override { Events << QStringLiteral("before %1").arg(FList.Count()); }
    void ReviewListRebuilt() override { Events << QStringLiteral("after %1").arg(FList.Count()); }
    void ReviewRowsChanged(int first, int last) override { Events << QStringLiteral("rows %1-%2").arg(first).arg(last); }
    QStringList Events;

private:
    const TReviewList& FList;
};

class ReviewListTest : public ::testing::Test {
protected:
    struct Entry {
        const char* payee;
        double amount;
        double date;
        double balance;
    };
    void Load(std::initializer_list<Entry> entries)
    {
        for (const Entry& e : entries) {
            auto t = std::make_unique<TParsedTransaction>();
            t->SetPayee(e.payee);
            t->SetAmount(e.amount);
            t->SetDate(e.date);
            t->SetBalance(e.balance);
            transactions << t.get();
            owned.push_back(std::move(t));
        }
        list.SetShowsTexts(true);
        list.Rebuild(transactions);
    }
    QString Order() const
    {
        QStringList payees;
        for (const TReviewRow& row : list.Rows())
            payees << row.Transaction->Payee();
        return payees.join(' ');
    }

    std::vector<std::unique_ptr<TParsedTransaction>> owned;
    QList<TParsedTransaction*> transactions;
    TReviewList list;
};

TEST_F(ReviewListTest, RebuildMakesOneCheckedRowPerTransactionInOrder)
{
    Load({{"a", 1, 0, 0}, {"b", 2, 0, 0}});
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Rows().at(1).Number, 2);
    EXPECT_EQ(list.RowNumberOf(transactions.at(1)), 2);
    EXPECT_EQ(list.Rows().at(1).Texts.at(View::RowNumberColumn), "2");
    // Building the list writes nothing into the transactions.
    EXPECT_EQ(transactions.at(1)->Row(), 0);
    transactions.at(1)->SetNotTouched();
    list.Rebuild(transactions);
    EXPECT_FALSE(transactions.at(1)->isTouched());
    EXPECT_TRUE(list.Rows().at(0).Checked && list.Rows().at(1).Checked);
    EXPECT_EQ(list.Rows().at(1).Texts.at(View::PayeeColumn), "b");
    EXPECT_EQ(list.SortColumn(), View::RowNumberColumn);
    EXPECT_EQ(list.SortDirection(), TReviewList::TDirection::Ascending);
}

TEST_F(ReviewListTest, ColumnClicksSortAndTurnTheDirection)
{
    Load({{"rent", -50, Day(2024, 3, 9), 9},
          {"pay", 10, Day(2024, 3, 1), 10},
          {"Coffee", -3.5, Day(2024, 3, 5), 100},
          {"book", 10, Day(2024, 3, 2), 20}});
    struct Click {
        int column;
        const char* order;
    };
    const Click clicks[] = {
        {View::AmountColumn, "rent Coffee pay book"},     // equal amounts keep their order
        {View::AmountColumn, "pay book Coffee rent"},     // second click: descending
        {View::DateColumn, "pay book Coffee rent"},       // a new column starts ascending
        {View::PayeeColumn, "book Coffee pay rent"},      // texts ignoring case
        {View::BalanceColumn, "pay Coffee book rent"},    // by text: "10.00" < "100.00" < "20.00" < "9.00"
        {View::WithdrawalColumn, "pay book Coffee rent"}, // withdrawals 0, 0, 3.5, 50
        {View::DepositColumn, "Coffee rent pay book"},
        {View::RowNumberColumn, "rent pay Coffee book"},
        {View::RowNumberColumn, "book Coffee pay rent"},
    };
    for (const Click& c : clicks) {
        list.SortByColumn(c.column);
        EXPECT_EQ(Order(), c.order) << "column " << c.column;
    }
    list.SortByColumn(TReviewList::ColumnCount);   // no such column: nothing happens
    EXPECT_EQ(Order(), "book Coffee pay rent");

    // Rebuilding restores the order of the transactions and its mark.
    list.Rebuild(transactions);
    EXPECT_EQ(Order(), "rent pay Coffee book");
    list.SortByColumn(View::RowNumberColumn);
    EXPECT_EQ(Order(), "book Coffee pay rent");
}

TEST_F(ReviewListTest, CompareFollowsTheDirectionAndIgnoresRowsWithoutTransaction)
{
    Load({{"a", -50, 0, 0}, {"b", 10, 0, 0}});
    const TReviewRow& low = list.Rows().at(0);
    const TReviewRow& high = list.Rows().at(1);
    using D = TReviewList::TDirection;
    EXPECT_LT(TReviewList::Compare(low, high, View::AmountColumn, D::Ascending), 0);
    EXPECT_GT(TReviewList::Compare(low, high, View::AmountColumn, D::Descending), 0);
    EXPECT_EQ(TReviewList::Compare(low, high, View::AmountColumn, D::None), 0);
    EXPECT_EQ(TReviewList::Compare(low, TReviewRow{}, View::AmountColumn, D::Ascending), 0);
}

TEST_F(ReviewListTest, CheckMarksFollowTheRowsThroughReordering)
{
    Load({{"a", 1, 0, 0}, {"b", 2, 0, 0}, {"c", 3, 0, 0}});
    list.SetChecked(1, false);
    EXPECT_EQ(list.CheckedTransactions(), QList<TParsedTransaction*>({transactions[0], transactions[2]}));
    ASSERT_TRUE(list.Reorder({2, 0, 1}));
    EXPECT_EQ(Order(), "c a b");
    EXPECT_FALSE(list.Rows().at(2).Checked);
    EXPECT_EQ(list.CheckedTransactions(), QList<TParsedTransaction*>({transactions[2], transactions[0]}));

    // An order that does not name every row once changes nothing.
    for (const QList<int>& bad : {QList<int>{0, 1}, QList<int>{0, 0, 1}, QList<int>{0, 1, 3}, QList<int>{-1, 0, 1}})
        EXPECT_FALSE(list.Reorder(bad));
    EXPECT_EQ(Order(), "c a b");

    list.SetAllChecked(false);
    EXPECT_TRUE(list.CheckedTransactions().isEmpty());
    list.SetAllChecked(true);
    EXPECT_EQ(list.CheckedTransactions().size(), 3);
    list.SetChecked(3, false);   // no such row
    EXPECT_EQ(list.CheckedTransactions().size(), 3);
}

TEST_F(ReviewListTest, BalanceMarksComeFromTheirTransactionsAndFollowTheRows)
{
    Load({{"a", 1, 0, 0}, {"b", -2, 0, 0}, {"c", 3, 0, 0}});
    for (const TReviewRow& row : list.Rows())
        EXPECT_EQ(row.Balance, TBalanceMark::Unchecked);
    const TParsedTransaction* wrong = transactions.at(1);
    list.SetRowBalance([wrong](const TParsedTransaction& t) {
        return &t == wrong ? TBalanceMark::Disagrees : TBalanceMark::Agrees;
    });
    list.SortByColumn(View::AmountColumn);
    ASSERT_EQ(Order(), "b a c");
    EXPECT_EQ(list.Rows().at(0).Balance, TBalanceMark::Disagrees);
    EXPECT_EQ(list.Rows().at(1).Balance, TBalanceMark::Agrees);
    list.Rebuild(transactions);
    EXPECT_EQ(list.Rows().at(1).Balance, TBalanceMark::Disagrees);
}

TEST_F(ReviewListTest, SignChangesUndoThemselvesAndRefillTheTexts)
{
    Load({{"a", -12.5, 0, 0}, {"b", 3, 0, 0}});
    TParsedTransaction part1, part2;
    part1.SetSplitAmount(-10);
    part2.SetSplitAmount(-2.5);
    transactions[0]->AddSplitTransaction(&part1);
    transactions[0]->AddSplitTransaction(&part2);
    list.SetChecked(1, false);

    list.NegateAmount(0);
    EXPECT_EQ(transactions[0]->Amount(), 12.5);
    EXPECT_EQ(list.Rows().at(0).Texts.at(View::AmountColumn), "12.50");
    list.NegateAmount(0);
    EXPECT_EQ(transactions[0]->Amount(), -12.5);

    list.ExchangeSigns();
    EXPECT_EQ(transactions[0]->AmountIn(), 12.5);
    EXPECT_EQ(transactions[0]->AmountOut(), 0);
    EXPECT_EQ(transactions[1]->Amount(), -3);
    EXPECT_EQ(part1.SplitAmount(), 10);
    EXPECT_EQ(list.Rows().at(1).Texts.at(View::AmountColumn), "-3.00");
    EXPECT_FALSE(list.Rows().at(1).Checked);   // check marks stay
    list.ExchangeSigns();
    EXPECT_EQ(transactions[0]->Amount(), -12.5);
    EXPECT_EQ(part2.SplitAmount(), -2.5);
    list.NegateAmount(5);   // no such row: nothing happens
}

TEST_F(ReviewListTest, ViewsHearOfEveryChange)
{
    Load({{"a", 1, 0, 0}, {"b", 2, 0, 0}});
    Recorder recorder(list);
    list.SetObserver(&recorder);
    list.SetChecked(1, false);
    list.SetChecked(1, false);   // no change, no news
    list.SetAllChecked(true);
    list.NegateAmount(0);
    list.ExchangeSigns();
    list.SortByColumn(View::AmountColumn);
    list.Reorder({1, 0});
    list.Clear();
    list.Rebuild(transactions);
    EXPECT_EQ(recorder.Events, QStringList({"rows 1-1", "rows 0-1", "rows 0-0", "rows 0-1", "before 2", "after 2",
                                            "before 2", "after 2", "before 2", "after 0", "before 0", "after 2"}));
    list.SetObserver(nullptr);
}

}  // namespace
