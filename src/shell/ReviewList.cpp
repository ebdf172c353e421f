#include "ReviewList.h"

#include <algorithm>

namespace {

template <class T>
int SignOf(T difference)
{
    return (difference > 0) - (difference < 0);
}

}  // namespace

// Structural changes are announced around the change, so that a view can let
// go of the rows it holds before they move.
template <class Change>
void TReviewList::Restructure(Change change)
{
    if (FObserver)
        FObserver->ReviewListAboutToBeRebuilt();
    change();
    if (FObserver)
        FObserver->ReviewListRebuilt();
}

void TReviewList::RowsChanged(int first, int last)
{
    if (FObserver && first <= last)
        FObserver->ReviewRowsChanged(first, last);
}

void TReviewList::Fill(TReviewRow& row) const
{
    if (!row.Transaction)
        return;
    if (FShowsTexts)
        row.Texts = FFormatter.Row(*row.Transaction, row.Number);
    row.Balance = FRowBalance ? FRowBalance(*row.Transaction) : TBalanceMark::Unchecked;
}

void TReviewList::SetShowsTexts(bool shows)
{
    FShowsTexts = shows;
    RefillAll();
}

void TReviewList::SetRowBalance(TRowBalance rowBalance)
{
    FRowBalance = std::move(rowBalance);
    RefillAll();
}

void TReviewList::Rebuild(const QList<TParsedTransaction*>& transactions)
{
    Restructure([&] {
        FRows.clear();
        FRows.reserve(transactions.size());
        for (TParsedTransaction* T : transactions) {
            FRows << TReviewRow{T, int(FRows.size()) + 1, true, {}, TBalanceMark::Unchecked};
            Fill(FRows.last());
        }
        FSortColumn = TParsedTransactionView::RowNumberColumn;
        FSortDirection = TDirection::Ascending;
    });
}

int TReviewList::RowNumberOf(const TParsedTransaction* transaction) const
{
    for (const TReviewRow& row : FRows)
        if (row.Transaction == transaction)
            return row.Number;
    return 0;
}

void TReviewList::Clear()
{
    Restructure([&] { FRows.clear(); });
}

bool TReviewList::Reorder(const QList<int>& newOrderOfOldRows)
{
    if (newOrderOfOldRows.size() != FRows.size())
        return false;
    QList<bool> named(FRows.size(), false);
    for (int old : newOrderOfOldRows) {
        if (!HasRow(old) || named.at(old))
            return false;
        named[old] = true;
    }
    Restructure([&] {
        QList<TReviewRow> reordered;
        reordered.reserve(FRows.size());
        for (int old : newOrderOfOldRows)
            reordered << FRows.at(old);
        FRows = std::move(reordered);
    });
    return true;
}

void TReviewList::SortByColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return;
    if (column == FSortColumn && FSortDirection == TDirection::Ascending) {
        FSortDirection = TDirection::Descending;
    } else {
        FSortColumn = column;
        FSortDirection = TDirection::Ascending;
    }
    Restructure([&] {
        std::stable_sort(FRows.begin(), FRows.end(), [this](const TReviewRow& a, const TReviewRow& b) {
            return Compare(a, b, FSortColumn, FSortDirection) < 0;
        });
    });
}

int TReviewList::Compare(const TReviewRow& r1, const TReviewRow& r2, int column, TDirection direction)
{
    const int d = direction == TDirection::Ascending ? 1 : direction == TDirection::Descending ? -1 : 0;
    if (!r1.Transaction || !r2.Transaction)
        return 0;
    const TParsedTransaction& t1 = *r1.Transaction;
    const TParsedTransaction& t2 = *r2.Transaction;
    switch (column) {
    case TParsedTransactionView::RowNumberColumn: return d * SignOf(r1.Number - r2.Number);
    case TParsedTransactionView::DateColumn: return d * SignOf(t1.Date() - t2.Date());
    case TParsedTransactionView::AmountColumn: return d * SignOf(t1.Amount() - t2.Amount());
    case TParsedTransactionView::WithdrawalColumn: return d * SignOf(t1.AmountOut() - t2.AmountOut());
    case TParsedTransactionView::DepositColumn: return d * SignOf(t1.AmountIn() - t2.AmountIn());
    default:
        // The texts as shown: "Balance" too is ordered by its cell text.
        return d * SignOf(QString::compare(r1.Texts.value(column), r2.Texts.value(column), Qt::CaseInsensitive));
    }
}

void TReviewList::SetChecked(int row, bool checked)
{
    if (!HasRow(row) || FRows.at(row).Checked == checked)
        return;
    FRows[row].Checked = checked;
    RowsChanged(row, row);
}

void TReviewList::SetAllChecked(bool checked)
{
    for (TReviewRow& row : FRows)
        if (row.Transaction)
            row.Checked = checked;
    RowsChanged(0, FRows.size() - 1);
}

QList<TParsedTransaction*> TReviewList::CheckedTransactions() const
{
    QList<TParsedTransaction*> list;
    for (const TReviewRow& row : FRows)
        if (row.Checked && row.Transaction)
            list << row.Transaction;
    return list;
}

void TReviewList::NegateAmount(int row)
{
    if (!HasRow(row) || !FRows.at(row).Transaction)
        return;
    TParsedTransaction* T = FRows.at(row).Transaction;
    T->SetAmount(-T->Amount());
    RefillRow(row);
}

void TReviewList::ExchangeSigns()
{
    for (TReviewRow& row : FRows)
        if (row.Transaction) {
            row.Transaction->ReverseSign();
            Fill(row);
        }
    RowsChanged(0, FRows.size() - 1);
}

void TReviewList::RefillRow(int row)
{
    if (!HasRow(row))
        return;
    Fill(FRows[row]);
    RowsChanged(row, row);
}

void TReviewList::RefillAll()
{
    for (TReviewRow& row : FRows)
        Fill(row);
    RowsChanged(0, FRows.size() - 1);
}
