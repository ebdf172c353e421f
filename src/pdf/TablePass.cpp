#include "TablePass.h"

#include "BankRules.h"
#include "CompleteTable.h"
#include "DateHelper.h"
#include "DateSerial.h"
#include "DirectionMarkers.h"
#include "MatchHelper.h"
#include "NarrativeHelper.h"
#include "StatementBalances.h"
#include "StatementColumnMatches.h"

#include <QRegularExpression>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// One pass of the column mapping: how titles are matched and which date
// vocabulary goes with that mode.
struct TMappingPass {
    bool Exact;
    bool Start;
    const QString& DateVocabulary;
};

class TColumnMapper {
public:
    explicit TColumnMapper(const TCompleteTable& table) : FTable(table)
    {
        for (const TTextElement* title : table.Header.Texts) {
            FTitles << title->Value();
            if (TCompleteTable::IsDateColumn(title->Value())
                && !TMatchHelper::Match(title->Value(), ValueDateTitleWords, true))
                FHasBookingDate = true;
        }
    }

    TTableColumns Map()
    {
        const TMappingPass passes[] = {{true, false, DateTitleWords},
                                       {false, true, DateStartWords},
                                       {false, false, DateCoreWords}};
        for (const TMappingPass& pass : passes)
            MapPass(pass);
        return FColumns;
    }

private:
    int Find(const TMappingPass& pass, const QString& vocabulary)
    {
        return TMatchHelper::MatchList(FTitles, vocabulary, pass.Exact, pass.Start, QString(), &FExcluded);
    }
    void FindIfMissing(int& column, const TMappingPass& pass, const QString& vocabulary)
    {
        if (column < 0)
            column = Find(pass, vocabulary);
    }

    void MapPass(const TMappingPass& pass)
    {
        // Titles that look like columns but are not: claimed so that no role takes them.
        Find(pass, QStringLiteral("\"Debit Card No.\",\"vreemde valuta\",\"in euro's\""));
        // A value date gives way to the booking date beside it.
        if (FHasBookingDate)
            Find(pass, ValueDateTitleWords);
        // A direction column ("S/H") before the debit and credit titles it
        // contains ("Soll/Haben"); only its exact title names one.
        if (pass.Exact)
            FindIfMissing(FColumns.Direction, pass, DirectionColumnTitleWords);
        FindIfMissing(FColumns.Date, pass, pass.DateVocabulary);
        MapPostDate(pass);
        FindIfMissing(FColumns.Credit, pass, CreditTitleWords);
        FindIfMissing(FColumns.Debit, pass, DebitTitleWords);
        if (FColumns.Credit < 0 && FColumns.Debit < 0)
            FindIfMissing(FColumns.Amount, pass, AmountTitleWords);
        FindIfMissing(FColumns.Check, pass, CheckWords);
        if (FColumns.Check < 0 && FTable.checks)
            FColumns.Check = Find(pass, QStringLiteral("\"ROW\""));
        FindIfMissing(FColumns.Description, pass, DescriptionTitleWords);
        FindIfMissing(FColumns.Type, pass, TypeWords);
        FindIfMissing(FColumns.Balance, pass, BalanceTitleWords);
        FindIfMissing(FColumns.Reference, pass, ReferenceWords);
        FindIfMissing(FColumns.Currency, pass, CurrencyWords);
        const TTableColumns& c = FColumns;
        if (c.Date >= 0 && (c.Description >= 0 || c.Type >= 0 || c.Check >= 0 || c.Amount >= 0)) {
            MapGroup(FColumns.Second, pass, true);
            MapGroup(FColumns.Third, pass, false);
        }
    }

    // A date column titled POST... or EFF DATE is the posting date; the
    // transaction date is then sought among the other titles.
    void MapPostDate(const TMappingPass& pass)
    {
        if (FColumns.PostDate >= 0 || FColumns.Date < 0)
            return;
        static const QString postWords = QStringLiteral("\"POST\",\"EFF DATE\"");
        if (TMatchHelper::Match(FTitles.at(FColumns.Date), postWords, false, true)) {
            FColumns.PostDate = FColumns.Date;
            FColumns.Date = Find(pass, pass.DateVocabulary);
            return;
        }
        FColumns.PostDate = TMatchHelper::MatchList(FTitles, postWords, false, true, QString(), &FExcluded);
        if (FColumns.PostDate > FColumns.Date + 1)
            FColumns.PostDate = -1;
    }

    void MapGroup(TTableColumns::TGroup& group, const TMappingPass& pass, bool withBalance)
    {
        FindIfMissing(group.Date, pass, pass.DateVocabulary);
        FindIfMissing(group.Check, pass, CheckWords);
        FindIfMissing(group.Description, pass, DescriptionWords);
        FindIfMissing(group.Type, pass, TypeWords);
        FindIfMissing(group.Amount, pass, AmountWords);
        if (withBalance)
            FindIfMissing(group.Balance, pass, BalanceWords);
    }

    const TCompleteTable& FTable;
    QStringList FTitles;
    QStringList FExcluded;
    TTableColumns FColumns;
    bool FHasBookingDate = false;   // a date title that is not a value date
};

// A group of columns yields transactions when it has a date, an amount and
// at least one text column, all beyond the first `beyond` columns.
bool GroupActive(const TTableColumns::TGroup& g, int beyond)
{
    return g.Date > beyond && g.Amount > beyond && (g.Check > beyond || g.Description > beyond || g.Type > beyond);
}

void AppendToMemo(TParsedTransaction& Q, const QString& text)
{
    Q.SetMemo(Q.Memo().isEmpty() ? text : Q.Memo() + u' ' + text);
}

// The boxes a cell adds to where its transaction was read.
void NoteSource(TParsedTransaction& Q, TTransactionSource::TRole role, const TTextElement& E)
{
    if (E.Page <= 0 || E.Value().isEmpty())
        return;
    TTransactionSource& source = Q.Source();
    if (source.Page == 0)
        source.Page = E.Page;
    for (const QRect& box : E.Boxes())
        source.Boxes << TTransactionSource::TBox{role, box};
}

// Whether a line held a date and an amount: a line that gives no transaction
// is worth a reason then.
bool LooksLikeTransaction(const TLine& L)
{
    bool date = false, amount = false;
    for (const TTextElement* E : L.Texts) {
        date = date || E->isDate();
        amount = amount || E->isAmount();
    }
    return date && amount;
}

TDroppedLine DroppedLine(const TLine& L, TDropReason reason)
{
    TDroppedLine dropped;
    dropped.Reason = reason;
    QStringList texts;
    for (const TTextElement* E : L.Texts) {
        if (!E->Value().isEmpty())
            texts << E->Value();
        if (dropped.Page == 0)
            dropped.Page = E->Page;
    }
    dropped.Text = texts.join(u' ');
    return dropped;
}

// Reads the lines of one table.
class TLineReader {
public:
    // `lastDate`: the last date read, carried from table to table.
    // `balanceLines`: where lines go with the balance printed beside them
    // (none: the table has no balance column).
    TLineReader(TCompleteTable& table, const TTableColumns& columns, TLastDate& lastDate,
                TTableReader::TYearWindow yearWindow, QList<TBalanceLine>* balanceLines,
                QList<TParsedTransaction*>& out, QList<TDroppedLine>& dropped)
        : FTable(table), FColumns(columns), FLastGoodDate(lastDate.Value), FLastDateText(lastDate.Text),
          FYearWindow(yearWindow), FBalanceLines(balanceLines), FOut(out), FDropped(dropped)
    {
    }

    void Read()
    {
        for (const auto& line : FTable.Lines)
            ReadLine(*line);
    }

private:
    using TTransaction = std::unique_ptr<TParsedTransaction>;

    // The run hands the statement's transactions over in one account when it
    // ends; while they are read they belong to none.
    static TTransaction NewTransaction() { return std::make_unique<TParsedTransaction>(); }

    void ReadLine(const TLine& L)
    {
        TTransaction Q = NewTransaction();
        TTransaction Q2, Q3;
        FDateInherited = false;
        const bool second = GroupActive(FColumns.Second, 2);
        const bool third = GroupActive(FColumns.Third, 5);
        for (int k = 0; k < L.Texts.size(); ++k) {
            const TTextElement& E = *L.Texts.at(k);
            ReadCell(*Q, k, E);
            if (second)
                ReadGroupCell(Q2, FColumns.Second, k, E);
            if (third)
                ReadGroupCell(Q3, FColumns.Third, k, E);
        }
        ContinuePreviousMemo(*Q);
        const std::optional<double> balance = PrintedBalance(L);
        const bool onlyBalance = balance && Q->Amount() == 0 && TMatchHelper::Match(Q->Memo(), BalanceWords);
        const bool withoutAmount = Q->Amount() == 0;
        TParsedTransaction* previous = FPrevious;
        const bool looksLikeTransaction = LooksLikeTransaction(L);
        const std::optional<TDropReason> rejection = Rejection(*Q, looksLikeTransaction);
        if (rejection && looksLikeTransaction)
            FDropped << DroppedLine(L, *rejection);
        const TParsedTransaction* accepted = Accept(std::move(Q), rejection.has_value());
        if (FBalanceLines)
            KeepBalance(accepted, balance, onlyBalance, withoutAmount ? previous : nullptr);
        AcceptGroup(std::move(Q2));
        AcceptGroup(std::move(Q3));
    }

    void ReadCell(TParsedTransaction& Q, int k, const TTextElement& E)
    {
        using TRole = TTransactionSource::TRole;
        const TTableColumns& c = FColumns;
        if (k == c.Date || k == c.PostDate) {
            ReadDate(Q, E);
            if (E.isDate())
                NoteSource(Q, TRole::Date, E);
        } else if (k == c.Debit && E.isAmount()) {
            Q.SetAmountOut(std::fabs(E.AmountValue()));
            NoteSource(Q, TRole::Amount, E);
        } else if (k == c.Credit && E.isAmount()) {
            Q.SetAmountIn(std::fabs(E.AmountValue()));
            NoteSource(Q, TRole::Amount, E);
        } else if (k == c.Amount && E.isAmount()) {
            Q.SetAmount(SignedAmount(E));
            ReadDirection(Q, E.Direction);
            NoteSource(Q, TRole::Amount, E);
        } else if (k == c.Check) {
            ReadCheck(Q, E.Value());
            NoteSource(Q, TRole::Other, E);
        } else if (k == c.Description) {
            ReadDescription(Q, E.Value());
            NoteSource(Q, TRole::Description, E);
        } else if (k == c.Reference) {
            Q.SetReference2(E.Value());
            if (Q.CheckNum().isEmpty())
                Q.SetCheckNum(ExtractCheckNumber(Q.Memo()));
            NoteSource(Q, TRole::Other, E);
        } else if (k == c.Type) {
            ReadType(Q, E.Value());
            NoteSource(Q, TRole::Other, E);
        } else if (k == c.Direction)
            ReadDirection(Q, MarkerDirection(E.Value()));
        else if (k == c.Balance)
            Q.SetBalance(Balance(E));
    }

    // A direction marker decides the sign whatever the table's marks say, as
    // a type column does.
    static void ReadDirection(TParsedTransaction& Q, TMoneyDirection direction)
    {
        if (direction == mdOut)
            Q.SetTransactionType(1);
        else if (direction == mdIn)
            Q.SetTransactionType(2);
    }

    // A balance marked in credit ("H", "CR") or in debit ("S") takes the sign of its marker.
    double Balance(const TTextElement& E) const
    {
        const double v = E.AmountValue();
        if (E.Direction == mdOut)
            return -std::fabs(v);
        if (E.Direction == mdIn)
            return std::fabs(v);
        return FTable.reversed ? -v : v;
    }

    // A cell without a readable date keeps the date the line has, or takes
    // the last date read (the line is then a continuation or an undated row).
    void ReadDate(TParsedTransaction& Q, const TTextElement& E)
    {
        const double d = E.DateValue();
        if (d <= 0) {
            if (Q.Date() <= 0) {
                Q.SetDate(FLastGoodDate);
                FDateInherited = true;
            }
            return;
        }
        Q.SetDate(d);
        FLastGoodDate = d;
        FLastDateText = E.Value();
        FDateInherited = false;
    }

    // The balance printed on the line, for the balance check: a marker (CR,
    // DR) gives its side of zero.
    std::optional<double> PrintedBalance(const TLine& L) const
    {
        if (FColumns.Balance < 0 || FColumns.Balance >= L.Texts.size())
            return std::nullopt;
        const TTextElement& E = *L.Texts.at(FColumns.Balance);
        if (!E.isAmount())
            return std::nullopt;
        // A reversed table reads what the holder owes: its balances turn too.
        return FTable.reversed ? -BalanceValue(E.Value(), true) : BalanceValue(E.Value(), false);
    }

    // A transaction's line goes to the balance lines with its balance; a line
    // without an amount that names a balance (opening balance, balance brought
    // forward) with the balance alone. A balance on a row's wrapped second
    // line (`continued`: the transaction that line continues) is that row's.
    void KeepBalance(const TParsedTransaction* accepted, std::optional<double> balance, bool onlyBalance,
                     const TParsedTransaction* continued)
    {
        if (accepted) {
            *FBalanceLines << TBalanceLine{accepted, balance};
        } else if (onlyBalance) {
            *FBalanceLines << TBalanceLine{nullptr, balance};
        } else if (balance && continued && !FBalanceLines->isEmpty()) {
            TBalanceLine& last = FBalanceLines->last();
            if (last.Transaction == continued && !last.Balance)
                last.Balance = balance;
        }
    }

    // The amount of a signed amount column: credit-card sections give the sign,
    // reversed tables flip it, withdrawal sections make it money out (unless
    // marked CR), deposit sections money in.
    double SignedAmount(const TTextElement& E) const
    {
        double v = E.AmountValue();
        if (TBankRules::StatementKind() == skCreditCard && (FTable.debits || FTable.credits))
            return FTable.debits ? -std::fabs(v) : std::fabs(v);
        if (FTable.reversed)
            return -v;
        if (FTable.debits && !E.Value().toUpper().contains(QStringLiteral(" CR")))
            return -std::fabs(v);
        if (FTable.credits && v < 0)
            return std::fabs(v);
        return v;
    }

    // A check cell may carry a memo after a "^" (or after a "*" that follows it).
    static void ReadCheck(TParsedTransaction& Q, const QString& text)
    {
        qsizetype m = text.indexOf(u'^');
        if (m < 0) {
            Q.SetCheckNum(CleanCheckNumber(text));
            return;
        }
        const qsizetype star = text.indexOf(u'*', m + 1);
        if (star >= 0)
            m = star;
        const QString rest = text.mid(m + 1).trimmed();
        if (!rest.isEmpty())
            AppendToMemo(Q, rest);
        Q.SetCheckNum(CleanCheckNumber(text.left(m)));
    }

    // An empty description cell (the cell alignment inserts them) adds no
    // blank to the memo.
    static void ReadDescription(TParsedTransaction& Q, const QString& text)
    {
        const QString narrative = CleanNarrative(text);
        if (!narrative.isEmpty() || Q.Memo().isEmpty())
            AppendToMemo(Q, narrative);
        Q.SetPayee(Q.Payee() + ExtractPayee(text));
        if (Q.CheckNum().isEmpty())
            Q.SetCheckNum(ExtractCheckNumber(Q.Memo()));
    }

    static void ReadType(TParsedTransaction& Q, const QString& text)
    {
        if (!text.isEmpty()) {
            if (TMatchHelper::Match(text, DebitTypeWords, true))
                Q.SetTransactionType(1);
            else if (TMatchHelper::Match(text, CreditTypeWords, true))
                Q.SetTransactionType(2);
        }
        Q.SetTransType(text);
    }

    void ReadGroupCell(TTransaction& Q, const TTableColumns::TGroup& g, int k, const TTextElement& E) const
    {
        if (!Q)
            Q = NewTransaction();
        using TRole = TTransactionSource::TRole;
        if (k == g.Date) {
            double d = 0;
            if (TDateHelper::ConvertDate(E.Value(), d, TDateHelper::WorkingYear())) {
                Q->SetDate(d);
                NoteSource(*Q, TRole::Date, E);
            }
        }
        if (k == g.Amount) {
            const double v = E.AmountValue();
            Q->SetAmount(FTable.debits ? -std::fabs(v) : v);
            NoteSource(*Q, TRole::Amount, E);
        }
        if (k == g.Check) {
            Q->SetCheckNum(CleanCheckNumber(E.Value()));
            NoteSource(*Q, TRole::Other, E);
        }
        if (k == g.Description) {
            Q->SetMemo(E.Value());
            if (Q->CheckNum().isEmpty())
                Q->SetCheckNum(ExtractCheckNumber(Q->Memo()));
            NoteSource(*Q, TRole::Description, E);
        }
        if (k == g.Type)
            Q->SetTransType(E.Value());
    }

    // A dated line without an amount continues the description of the
    // transaction above it, unless it is a balance or total line (ENDING
    // BALANCE under the last row is no part of its description).
    void ContinuePreviousMemo(const TParsedTransaction& Q)
    {
        if (FPrevious && Q.Amount() == 0 && Q.Date() > 0 && !Q.Memo().isEmpty() && !SummaryLine(Q)) {
            FPrevious->SetMemo(FPrevious->Memo() + u' ' + Q.Memo());
            for (const TTransactionSource::TBox& box : Q.Source().Boxes)
                if (box.Role == TTransactionSource::Description)
                    FPrevious->Source().Boxes << box;
        }
    }

    // Balance, total and NIL lines, and which of them. A card's balance
    // transfer, balance protection or balance insurance is a transaction,
    // though it names the balance.
    static std::optional<TDropReason> SummaryLine(const TParsedTransaction& Q)
    {
        static const QRegularExpression balanceProducts(QStringLiteral("BALANCE\\s*(?:TRANSFER|PROTECTION|INSURANCE)"),
                                                        QRegularExpression::CaseInsensitiveOption);
        QString S = Q.Memo() + Q.CheckNum();
        if (S.contains(u"BALANCE", Qt::CaseInsensitive))
            S.remove(balanceProducts);
        if (TMatchHelper::Match(S, NonTransactionLineWords)
            && !TMatchHelper::Match(S, QStringLiteral("\"CREDIT BALANCE\",\"DEBIT BALANCE\"")))
            return SummaryKind(S);
        if (TMatchHelper::Match(S, QStringLiteral("\"NIL\",\"TOTAL\""), true))
            return SummaryKind(S);
        return std::nullopt;
    }

    // Which kind of summary line a text that is one names.
    static TDropReason SummaryKind(const QString& S)
    {
        if (S.contains(u"TOTAL", Qt::CaseInsensitive))
            return TDropReason::TotalRow;
        if (TMatchHelper::Match(S, BalanceLineWords) || TMatchHelper::Match(S, ContinentalBalanceLineWords))
            return TDropReason::BalanceLine;
        return TDropReason::SummaryLine;
    }

    // Why the line gives no transaction; none when it gives one. A line
    // without an amount or a date is only read further when its reason is
    // wanted (it looks like a transaction): a balance or total line says so.
    std::optional<TDropReason> Rejection(const TParsedTransaction& Q, bool reasonWanted) const
    {
        if (Q.Amount() == 0 || Q.Date() == 0) {
            if (reasonWanted)
                if (const std::optional<TDropReason> summary = SummaryLine(Q))
                    return summary;
            return Q.Amount() == 0 ? TDropReason::NoAmountColumn : TDropReason::NoDate;
        }
        if (const std::optional<TDropReason> summary = SummaryLine(Q))
            return summary;
        if (FDateInherited && (Q.Memo() + Q.CheckNum()).isEmpty())
            return TDropReason::NoDescription;
        return std::nullopt;
    }

    // The transaction accepted, or none.
    const TParsedTransaction* Accept(TTransaction Q, bool rejected)
    {
        if (rejected) {
            FPrevious = nullptr;
            return nullptr;
        }
        if (Q->TransactionType() == 1)
            Q->SetAmount(-std::fabs(Q->Amount()));
        else if (Q->TransactionType() == 2)
            Q->SetAmount(std::fabs(Q->Amount()));
        Finish(*Q);
        PlaceInPeriod(*Q);
        PlaceInYearWindow(*Q);
        FPrevious = Q.get();
        FOut << Q.release();
        return FPrevious;
    }

    void AcceptGroup(TTransaction Q)
    {
        if (!Q || Q->Amount() == 0 || Q->Date() == 0)
            return;
        Finish(*Q);
        FOut << Q.release();
    }

    // The type text goes into the memo; a check without memo is named by its number.
    static void Finish(TParsedTransaction& Q)
    {
        if (!Q.TransType().isEmpty()) {
            Q.SetMemo((Q.Memo() + u' ' + Q.TransType()).trimmed());
            Q.SetTransType(QString());
        }
        if (Q.Memo().isEmpty() && !Q.CheckNum().isEmpty())
            Q.SetMemo(QStringLiteral("Check #") + Q.CheckNum());
    }

    // A statement period across a year end gives dates printed without a year
    // the year of the period's end they belong to.
    void PlaceInPeriod(TParsedTransaction& Q) const
    {
        if (FTable.fromdate <= 0 || FTable.todate <= 0)
            return;
        const QDate from = DateSerial::ToDate(FTable.fromdate);
        const QDate to = DateSerial::ToDate(FTable.todate);
        // A 29 February that the period's year lacks keeps its own year.
        using DateSerial::TLeapDay;
        if (DateSerial::ToDate(Q.Date()).month() >= from.month())
            Q.SetDate(DateSerial::WithYear(Q.Date(), from.year(), TLeapDay::KeepDate));
        if (to.month() >= DateSerial::ToDate(Q.Date()).month())
            Q.SetDate(DateSerial::WithYear(Q.Date(), to.year(), TLeapDay::KeepDate));
    }

    // A row dated without a year goes into the twelve months up to the
    // latest date a row can have: a December row on a January statement
    // belongs to the year before. A table with a period across a year end
    // dates its rows by that period instead.
    void PlaceInYearWindow(TParsedTransaction& Q) const
    {
        if (FYearWindow.Year == 0 || (FTable.fromdate > 0 && FTable.todate > 0))
            return;
        const QDate date = DateSerial::ToDate(Q.Date());
        if (date.year() != FYearWindow.Year)
            return;
        constexpr double DaysInAYear = 365;
        const double latest = std::floor(FYearWindow.Latest);
        int year = date.year();
        if (std::floor(Q.Date()) > latest)
            --year;
        else if (std::floor(Q.Date()) <= latest - DaysInAYear)
            ++year;
        if (year == date.year())
            return;
        double withItsYear = 0;
        if (TDateHelper::ConvertDate(FLastDateText, withItsYear, -1))
            return;   // the row prints its year
        Q.SetDate(DateSerial::WithYear(Q.Date(), year, DateSerial::TLeapDay::KeepDate));
    }

    TCompleteTable& FTable;
    const TTableColumns& FColumns;
    double& FLastGoodDate;
    QString& FLastDateText;   // the text the last good date was read from
    TTableReader::TYearWindow FYearWindow;
    QList<TBalanceLine>* FBalanceLines;
    QList<TParsedTransaction*>& FOut;
    QList<TDroppedLine>& FDropped;
    TParsedTransaction* FPrevious = nullptr;   // the last accepted transaction of this table
    bool FDateInherited = false;
};

// Whether the amount column holds negative and positive values.
void AnalyseSigns(TCompleteTable& table, int amount)
{
    if (amount < 0)
        return;
    for (const auto& line : table.Lines) {
        if (amount >= line->Texts.size() || !line->Texts.at(amount)->isAmount())
            continue;
        const double v = line->Texts.at(amount)->AmountValue();
        if (v < 0)
            table.HasNegatives = true;
        else if (v > 0)
            table.HasPositives = true;
    }
    // A signed column is read as printed, whatever the section says.
    if (table.HasNegatives && table.HasPositives) {
        table.credits = false;
        table.debits = false;
    }
}

}  // namespace

TTableColumns TTableReader::MapColumns(const TCompleteTable& table) { return TColumnMapper(table).Map(); }

const TTableColumns& TTableReader::Columns(const TCompleteTable& table)
{
    // The mapping reads the titles and, for a check-number column, the checks mark.
    QString key = table.checks ? QStringLiteral("1") : QStringLiteral("0");
    for (const TTextElement* title : table.Header.Texts)
        key += u'\n' + title->Value();
    auto it = FColumns.constFind(key);
    if (it == FColumns.constEnd())
        it = FColumns.insert(key, MapColumns(table));
    return *it;
}

void TTableReader::ReadTable(TCompleteTable& table, QList<TParsedTransaction*>& transactions)
{
    if (table.skip) {
        const TDropReason reason = table.checks ? TDropReason::RepeatedChecks : TDropReason::NoTransactionSection;
        for (const auto& line : table.Lines)
            if (LooksLikeTransaction(*line))
                FDropped << DroppedLine(*line, reason);
        return;
    }
    const int kind = TBankRules::StatementKind();
    if (Bank().BankAccountTablesReversed && kind == skBankAccount)
        table.reversed = true;
    if (Bank().CardTablesListNoCredits && kind == skCreditCard)
        table.credits = false;

    TTableColumns columns = Columns(table);
    AnalyseSigns(table, columns.Amount);
    if (kind == skCreditCard)
        table.reversed = true;
    if (columns.Check >= 0) {
        if (!table.credits) {
            table.debits = true;
            table.checks = true;
        } else {
            columns.Check = -1;
        }
    }
    QList<TBalanceLine>* balanceLines = columns.Balance >= 0 ? &FBalanceLines : nullptr;
    TLineReader(table, columns, FLastDate, FYearWindow, balanceLines, transactions, FDropped).Read();
}
