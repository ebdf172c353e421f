#include "ParsedTransactionView.h"

#include "Formatting.h"
#include "ParsedTransaction.h"

#include <algorithm>
#include <array>

namespace {

// A caption: its English text, its language key (0: never translated) and the
// text shown now.
struct TCaption {
    const char* English;
    quint16 Key;
    QString Text;
};

// Every caption the view knows, columns first.
enum CaptionId {
    cRowNumber, cDate, cAmount, cWithdrawal, cDeposit, cPayee, cDescription, cCheckNumber, cReference,
    cBalance, cDebit, cCredit, cPrice, cQuantity, cCommission, cSplit1, cSplit2, cSplit3, cSplit4,
    CaptionCount
};

constexpr std::array<CaptionId, TParsedTransactionView::Columns> ColumnCaptions{
    cRowNumber, cDate, cAmount, cWithdrawal, cDeposit, cPayee, cDescription, cCheckNumber, cReference, cBalance};

constexpr std::array<CaptionId, 14> RightCaptions{
    cRowNumber, cDebit, cCredit, cAmount, cPrice, cQuantity, cCommission,
    cWithdrawal, cDeposit, cBalance, cSplit1, cSplit2, cSplit3, cSplit4};

std::array<TCaption, CaptionCount> EnglishCaptions()
{
    return {{
        {"Row #", 10017, {}},
        {"Date", 10019, {}},
        {"Amount", 10022, {}},
        {"Withdrawal", 10270, {}},
        {"Deposit", 10271, {}},
        {"Payee", 10072, {}},
        {"Description", 10272, {}},
        {"Check #", 10062, {}},
        {"Reference", 10273, {}},
        {"Balance", 10068, {}},
        {"Debit", 0, {}},
        {"Credit", 0, {}},
        {"Price", 10080, {}},
        {"Quantity of Shares", 10081, {}},
        {"Commission", 10082, {}},
        {"Split 1", 0, {}},
        {"Split 2", 0, {}},
        {"Split 3", 0, {}},
        {"Split 4", 0, {}},
    }};
}

struct TPatternSet {
    QString Date, Amount, Price, Quantity;
};

// The display set writes 2017-Mar-07 and groups thousands; the output set
// writes 03/07/2017 with literal slashes and plain numbers.
const TPatternSet InitialDisplay{"YYYY-MMM-DD", ",0.00;-,0.00", ",0.000000;-,0.000000", ",0.000000;-,0.000000"};
const TPatternSet InitialOutput{"MM'/'DD'/'YYYY", "0.00;-0.00", "0.000000;-0.000000", "0.000000;-0.000000"};

struct TViewState {
    std::array<TCaption, CaptionCount> Captions;
    TPatternSet Display, Output, Current;

    TViewState() { Reset(); }
    void Reset()
    {
        Captions = EnglishCaptions();
        for (TCaption& c : Captions)
            c.Text = QString::fromLatin1(c.English);
        Display = InitialDisplay;
        Output = InitialOutput;
        Current = Display;
    }
};

TViewState& State()
{
    static TViewState state;
    return state;
}

// The captions' texts as they are now.
template <std::size_t N>
QStringList TextsOf(const std::array<CaptionId, N>& ids)
{
    QStringList texts;
    texts.reserve(int(N));
    for (CaptionId id : ids)
        texts << State().Captions[id].Text;
    return texts;
}

// The text of T in column N when it is row `rowNumber`, under the date and
// amount patterns given.
QString CellText(const TParsedTransaction& T, int rowNumber, int N, const QString& datePattern,
                 const QString& amountPattern)
{
    const auto money = [&amountPattern](double value) { return Formatting::FormatNumber(amountPattern, value); };
    const auto moneyOrEmpty = [&money](double value) { return value == 0 ? QString() : money(value); };
    switch (N) {
    case TParsedTransactionView::RowNumberColumn: return QString::number(rowNumber);
    case TParsedTransactionView::DateColumn: return Formatting::FormatDate(datePattern, T.Date());
    case TParsedTransactionView::AmountColumn: return money(T.Amount());
    case TParsedTransactionView::WithdrawalColumn: return moneyOrEmpty(T.AmountOut());
    case TParsedTransactionView::DepositColumn: return moneyOrEmpty(T.AmountIn());
    case TParsedTransactionView::PayeeColumn: return T.Payee();
    case TParsedTransactionView::DescriptionColumn: return T.Memo();
    case TParsedTransactionView::CheckNumberColumn: return T.CheckNum();
    case TParsedTransactionView::ReferenceColumn: return T.Reference2();
    case TParsedTransactionView::BalanceColumn: return money(T.Balance());
    default: return QString();
    }
}

}  // namespace

QStringList TParsedTransactionView::Header() { return TextsOf(ColumnCaptions); }

QStringList TParsedTransactionView::RightColumns() { return TextsOf(RightCaptions); }

int TParsedTransactionView::ColumnCount() { return int(ColumnCaptions.size()); }

bool TParsedTransactionView::IsRightAligned(int N)
{
    if (N < 0 || N >= ColumnCount())
        return false;
    return std::find(RightCaptions.begin(), RightCaptions.end(), ColumnCaptions[N]) != RightCaptions.end();
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction& T, int N)
{
    const TPatternSet& current = State().Current;
    return CellText(T, T.Row(), N, current.Date, current.Amount);
}

QStringList TParsedTransactionView::Row(const TParsedTransaction& T, bool output)
{
    QStringList row;
    return Row(T, output, row);
}

QStringList& TParsedTransactionView::Row(const TParsedTransaction& T, bool output, QStringList& existingRow)
{
    SetFormats(output);
    existingRow.clear();
    existingRow.reserve(ColumnCount());
    for (int column = 0; column < ColumnCount(); ++column)
        existingRow << ColumnValue(T, column);
    return existingRow;
}

void TParsedTransactionView::SetFormats(bool output)
{
    TViewState& state = State();
    state.Current = output ? state.Output : state.Display;
}

void TParsedTransactionView::SetViewDateFormat(const QString& s) { State().Display.Date = s; }
void TParsedTransactionView::SetViewAmountFormat(const QString& s) { State().Display.Amount = s; }
void TParsedTransactionView::SetViewPriceFormat(const QString& s) { State().Display.Price = s; }
void TParsedTransactionView::SetViewQuantityFormat(const QString& s) { State().Display.Quantity = s; }
void TParsedTransactionView::SetOutputDateFormat(const QString& s) { State().Output.Date = s; }
void TParsedTransactionView::SetOutputAmountFormat(const QString& s) { State().Output.Amount = s; }
void TParsedTransactionView::SetOutputPriceFormat(const QString& s) { State().Output.Price = s; }
void TParsedTransactionView::SetOutputQuantityFormat(const QString& s) { State().Output.Quantity = s; }

QString TParsedTransactionView::DateFormat() { return State().Current.Date; }
QString TParsedTransactionView::AmountFormat() { return State().Current.Amount; }
QString TParsedTransactionView::PriceFormat() { return State().Current.Price; }
QString TParsedTransactionView::QuantityFormat() { return State().Current.Quantity; }

bool TParsedTransactionView::TranslateCaption(quint16 key, const QString& text)
{
    if (key == 0)
        return false;
    bool used = false;
    for (TCaption& caption : State().Captions) {
        if (caption.Key == key) {
            caption.Text = text;
            used = true;
        }
    }
    return used;
}

void TParsedTransactionView::Reset() { State().Reset(); }

// ---- TRowFormatter ----------------------------------------------------------

TRowFormatter::TRowFormatter() : FDatePattern(InitialDisplay.Date), FAmountPattern(InitialDisplay.Amount)
{
    const std::array<TCaption, CaptionCount> english = EnglishCaptions();
    for (int column = 0; column < ColumnCount; ++column)
        FCaptions[column] = QString::fromLatin1(english[ColumnCaptions[column]].English);
}

QStringList TRowFormatter::Header() const { return QStringList(FCaptions.cbegin(), FCaptions.cend()); }

bool TRowFormatter::IsRightAligned(int column) { return TParsedTransactionView::IsRightAligned(column); }

bool TRowFormatter::TranslateCaption(quint16 key, const QString& text)
{
    if (key == 0)
        return false;
    const std::array<TCaption, CaptionCount> english = EnglishCaptions();
    bool used = false;
    for (int column = 0; column < ColumnCount; ++column) {
        if (english[ColumnCaptions[column]].Key == key) {
            FCaptions[column] = text;
            used = true;
        }
    }
    return used;
}

QString TRowFormatter::Cell(const TParsedTransaction& T, int rowNumber, int column) const
{
    return CellText(T, rowNumber, column, FDatePattern, FAmountPattern);
}

QStringList TRowFormatter::Row(const TParsedTransaction& T, int rowNumber) const
{
    QStringList row;
    row.reserve(ColumnCount);
    for (int column = 0; column < ColumnCount; ++column)
        row << Cell(T, rowNumber, column);
    return row;
}
