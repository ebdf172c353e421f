#pragma once

#include "ParsedTransaction.h"
#include "QIFEncoding.h"

#include <QString>
#include <QStringList>

struct TQIFOutputOptions;

// Writes transactions and account headers as QIF lines for one of twelve
// target programs (the name is the historical one: it writes QIF, it does not
// read it). The target, identified by its position in the target list,
// decides the date pattern, whether an account block precedes the records,
// whether the cleared flag is written and which decimal separator is used.
// The writer reads its transactions and never changes them.
class TQIFParser {
public:
    enum Target : quint8 {
        Quicken2017 = 0,
        Quicken2015 = 1,
        Quicken2014 = 2,
        QuickenMac2007 = 3,
        YNAB = 4,
        MSMoney = 5,
        NetSuite = 6,
        MYOB = 7,
        AccountEdge = 8,
        OldMSMoneyNonUS = 9,
        QuickenFrench2015 = 10,
        QuickenFrenchBefore2015 = 11,
    };
    static constexpr int TargetCount = 12;

    // Empties QIFLines, writes the record of T into it and returns it.
    static QStringList& TransactionToQIF(const TParsedTransaction& T, QStringList& QIFLines,
                                         const TQIFOutputOptions& options);
    // The same with the options given one by one; the D line of targets
    // without a date pattern of their own takes the default of SetDateFormat.
    static QStringList& TransactionToQIF(const TParsedTransaction& T, QStringList& QIFLines,
                                         const QString& QIFNumberFormat, const QString& QIFSharesFormat,
                                         bool AlwaysMarkCleared, quint8 QIFTarget);
    // Appends QIFType + QIFValue unless the value is empty.
    static void TransactionItemToQIF(QStringList& QIFLines, const QString& QIFType, const QString& QIFValue);
    // Empties QIFLines, writes the header lines for account A (which may be
    // absent) and returns QIFLines.
    static QStringList& QIFAccountInfo(const TParsedAccount* A, QStringList& QIFLines,
                                       const QString& DefaultAccountType, const QString& DefaultAccountLabel,
                                       const TQIFOutputOptions& options);
    static QStringList& QIFAccountInfo(const TParsedAccount* A, QStringList& QIFLines,
                                       const QString& DefaultAccountType, const QString& DefaultAccountLabel,
                                       quint8 QIFTarget);
    static QString QIFAccountType(const QString& RawAccountType, const QString& DefaultAccountType);
    static QString GetInvestmentAction(const QString& RawAction);
    static QString Cleanup(const QString& s);
    // The target's own date pattern; empty for targets that write the
    // options' date pattern.
    static QString OutputDateFormatForTarget(quint8 QIFTarget);
    static bool HasOwnDatePattern(quint8 QIFTarget) { return !OutputDateFormatForTarget(QIFTarget).isEmpty(); }
    // The date pattern that new output options start with ("MM/DD'YYYY"
    // until replaced).
    static void SetDateFormat(const QString& s);
    static QString DateFormat();
    // The twelve target names in order; when `list` is given its contents are replaced by them.
    static const QStringList& FillQIFTargets(QStringList* list = nullptr);
    // A number pattern without a negative section gets one: "0.00" becomes "0.00;-0.00".
    static QString WithNegativeSection(const QString& pattern);
    // Whether an account block is written before the records of this target.
    static bool WritesAccountBlock(quint8 QIFTarget, const QString& accountTypeWord);

    // A step before writing: the reference loses its "+" signs (which marks
    // the transaction touched when there were any). The QIF lines do not
    // depend on it; importers that read the reference from the transaction
    // afterwards get it without the signs.
    static void RemoveReferencePlusSigns(TParsedTransaction& T);
};

// How records are written, as one value: the target program, the patterns,
// the cleared flag and the text encoding of the file.
struct TQIFOutputOptions {
    quint8 Target = TQIFParser::Quicken2017;
    // The D line pattern of targets without one of their own (YNAB, MS Money).
    QString DatePattern = TQIFParser::DateFormat();
    // Number patterns with a negative section (see WithNegativeSection):
    // amounts, and prices, quantities and commissions.
    QString AmountPattern = QStringLiteral("0.00;-0.00");
    QString SharesPattern = QStringLiteral("0.000000;-0.000000");
    bool MarkAllCleared = true;
    TQIFEncoding Encoding = TQIFEncoding::Western;
};
