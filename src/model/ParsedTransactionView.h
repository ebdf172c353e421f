#pragma once

#include <QString>
#include <QStringList>

#include <array>

class TParsedTransaction;

// The columns in which the review list shows transactions: ten columns in a
// fixed order, their captions, which captions are right-aligned, and the text
// of each cell under the display or the output patterns.
//
// Captions start in English; a window's translation pass replaces those that
// carry a language key (TranslateCaption), and Header and RightColumns return
// the captions as they are at the time of the call. Column positions never
// change. Captions and patterns are process-wide: every list of transactions
// shows them alike.
class TParsedTransactionView {
public:
    // The columns by position: the one list of them (the review list sorts
    // and the window shows by these).
    enum Column {
        RowNumberColumn,
        DateColumn,
        AmountColumn,
        WithdrawalColumn,
        DepositColumn,
        PayeeColumn,
        DescriptionColumn,
        CheckNumberColumn,
        ReferenceColumn,
        BalanceColumn,
        Columns   // how many there are
    };

    // The ten captions in column order.
    static QStringList Header();
    // The captions of columns that hold numbers and are right-aligned.
    static QStringList RightColumns();
    static int ColumnCount();
    // Whether the caption of column N is one of RightColumns.
    static bool IsRightAligned(int N);

    // The text of T in column N under the current patterns; empty for a
    // position outside the columns.
    static QString ColumnValue(const TParsedTransaction& T, int N);
    // Every cell of T in column order, after SetFormats(output).
    static QStringList Row(const TParsedTransaction& T, bool output);
    // The same, written into existingRow (emptied first), which is returned.
    static QStringList& Row(const TParsedTransaction& T, bool output, QStringList& existingRow);

    // Makes the output pattern set (true) or the display set (false) current.
    static void SetFormats(bool output);

    // Replace one pattern of a set; the change takes effect at the next SetFormats.
    static void SetViewDateFormat(const QString& s);
    static void SetViewAmountFormat(const QString& s);
    static void SetViewPriceFormat(const QString& s);
    static void SetViewQuantityFormat(const QString& s);
    static void SetOutputDateFormat(const QString& s);
    static void SetOutputAmountFormat(const QString& s);
    static void SetOutputPriceFormat(const QString& s);
    static void SetOutputQuantityFormat(const QString& s);

    // The current pattern set's patterns.
    static QString DateFormat();
    static QString AmountFormat();
    static QString PriceFormat();
    static QString QuantityFormat();

    // Gives every caption that carries the language key the translated text;
    // false when no caption carries that key.
    static bool TranslateCaption(quint16 key, const QString& text);

    // Back to the English captions and the initial pattern sets, display set
    // current (tests start from here).
    static void Reset();
};

// The texts of one list of rows: the captions of the ten columns (which a
// window's translation pass may replace) and the display patterns, held by
// that list. Making a row's texts reads and changes no process-wide state,
// and the row number is the list's, not the transaction's.
class TRowFormatter {
public:
    using Column = TParsedTransactionView::Column;
    static constexpr int ColumnCount = TParsedTransactionView::Columns;

    // English captions, the display patterns (2017-Mar-07, 1,234.50).
    TRowFormatter();

    // The ten captions in column order.
    QStringList Header() const;
    static bool IsRightAligned(int column);
    // Gives every caption that carries the language key the translated text;
    // false when no caption carries that key.
    bool TranslateCaption(quint16 key, const QString& text);

    // The text of T in `column` when it is row `rowNumber` (1-based) of the
    // list; empty for a position outside the columns.
    QString Cell(const TParsedTransaction& T, int rowNumber, int column) const;
    // Every cell in column order.
    QStringList Row(const TParsedTransaction& T, int rowNumber) const;

private:
    std::array<QString, ColumnCount> FCaptions;
    QString FDatePattern;
    QString FAmountPattern;
};
