#pragma once

#include "BalanceCheck.h"
#include "ParsedTransaction.h"
#include "ParsedTransactionView.h"

#include <QList>
#include <QStringList>

#include <functional>

// One row of the review list: a transaction of the session, its number (its
// 1-based place in the transactions' order, which it keeps through sorting),
// its check mark (selected for conversion), its display texts, one per
// column, and how it fared in the balance check of its statement (Unchecked
// when the statement printed no balance to compare it with), so that a view
// can mark the rows whose balance disagrees.
struct TReviewRow {
    TParsedTransaction* Transaction = nullptr;
    int Number = 0;
    bool Checked = true;
    QStringList Texts;
    TBalanceMark Balance = TBalanceMark::Unchecked;
};

// Told about every change of a review list, so that a view over it (a Qt item
// model) only has to pass the news on. A rebuild (rows added, removed or
// reordered) is announced before and after the change; a change of texts or
// check marks afterwards, for the rows first to last.
class IReviewListObserver {
public:
    virtual ~IReviewListObserver() = default;
    virtual void ReviewListAboutToBeRebuilt() {}
    virtual void ReviewListRebuilt() = 0;
    virtual void ReviewRowsChanged(int first, int last) = 0;
};

// The rows through which the user reviews the transactions of a load: their
// order (sorting never touches the session's transactions), their numbers,
// check marks and signs, and their texts, made by the list's own formatter.
// The list refers to the transactions; it owns none and writes nothing into
// them but the signs the user changes.
class TReviewList {
public:
    // The columns, by position (TParsedTransactionView::Column).
    using TColumn = TParsedTransactionView::Column;
    static constexpr int ColumnCount = TRowFormatter::ColumnCount;
    enum class TDirection { None, Ascending, Descending };
    // The balance check's mark of a transaction.
    using TRowBalance = std::function<TBalanceMark(const TParsedTransaction&)>;

    void SetObserver(IReviewListObserver* observer) { FObserver = observer; }
    // Whether rows carry display texts (a window shows them; a conversion
    // without one needs none). Rows are refilled at once.
    void SetShowsTexts(bool shows);
    const TRowFormatter& Formatter() const { return FFormatter; }
    // Gives the columns' captions that carry the language key the translated
    // text; false when none does.
    bool TranslateCaption(quint16 key, const QString& text) { return FFormatter.TranslateCaption(key, text); }
    // Where rows get their balance marks; rows are refilled at once. Without
    // it every row is Unchecked.
    void SetRowBalance(TRowBalance rowBalance);

    const QList<TReviewRow>& Rows() const { return FRows; }
    int Count() const { return FRows.size(); }

    // One checked row per transaction, in their order, numbered from 1. The
    // order shown is then that of the row numbers, ascending.
    void Rebuild(const QList<TParsedTransaction*>& transactions);
    // The number of the transaction's row; 0 when no row holds it.
    int RowNumberOf(const TParsedTransaction* transaction) const;
    void Clear();
    // Puts the rows in a new order: entry i names the old position of the
    // row that comes i-th. False (and nothing changes) unless it names every
    // row once.
    bool Reorder(const QList<int>& newOrderOfOldRows);

    // A click on a column heading: that column becomes the sort column, its
    // direction goes from none or descending to ascending and from ascending
    // to descending (the previous sort column loses its direction), and the
    // rows are sorted. Equal rows keep their order.
    void SortByColumn(int column);
    int SortColumn() const { return FSortColumn; }
    TDirection SortDirection() const { return FSortDirection; }
    // Negative, zero or positive as r1 comes before, with or after r2 when
    // sorted by `column`: numbers and dates by value, the other columns by
    // their texts ignoring case. Rows without a transaction are equal to any.
    static int Compare(const TReviewRow& r1, const TReviewRow& r2, int column, TDirection direction);

    void SetChecked(int row, bool checked);
    // Every row that holds a transaction.
    void SetAllChecked(bool checked);
    // The transactions of the checked rows, in row order.
    QList<TParsedTransaction*> CheckedTransactions() const;

    // The row's amount changes its sign.
    void NegateAmount(int row);
    // Every row's withdrawal and deposit are exchanged (split parts change
    // their signs too); check marks stay.
    void ExchangeSigns();
    // The texts and marks of one row, or of every row, are made again from
    // their transactions (after a change the list did not make itself).
    void RefillRow(int row);
    void RefillAll();

private:
    bool HasRow(int row) const { return row >= 0 && row < FRows.size(); }
    void Fill(TReviewRow& row) const;
    void RowsChanged(int first, int last);
    template <class Change>
    void Restructure(Change change);

    QList<TReviewRow> FRows;
    TRowFormatter FFormatter;
    bool FShowsTexts = false;
    TRowBalance FRowBalance;
    IReviewListObserver* FObserver = nullptr;
    int FSortColumn = TParsedTransactionView::RowNumberColumn;
    TDirection FSortDirection = TDirection::Ascending;
};
