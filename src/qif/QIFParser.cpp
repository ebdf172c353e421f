#include "QIFParser.h"

#include "FormatSettings.h"
#include "Formatting.h"

#include <cmath>

namespace {

QString& WriterDateFormat()
{
    static QString format = QStringLiteral("MM/DD'YYYY");
    return format;
}

// The D-line pattern: separators are quoted so they are written literally
// (a bare "/" would otherwise stand for the system date separator).
QString QuotedDatePattern(const QString& pattern)
{
    QString p = pattern;
    p.remove('"');
    QString quoted;
    for (QChar c : p) {
        if (c == '-' || c == '.' || c == '/' || c == '\'')
            quoted += QStringLiteral("\"") + c + QStringLiteral("\"");
        else
            quoted += c;
    }
    return quoted;
}

const QString& QIFDatePattern(const TQIFOutputOptions& options)
{
    thread_local QString source, quoted;
    QString p = TQIFParser::OutputDateFormatForTarget(options.Target);
    if (p.isEmpty())
        p = options.DatePattern;
    if (p != source || quoted.isEmpty()) {
        source = p;
        quoted = QuotedDatePattern(p);
    }
    return quoted;
}

// Numbers are written with "." for every target but "old MS Money non US",
// which takes the system's decimal separator. A copy of the settings is used,
// so nothing process-wide changes while a record is written.
TFormatSettings NumberSettingsFor(quint8 target)
{
    TFormatSettings fs = SystemFormat();
    if (target != TQIFParser::OldMSMoneyNonUS)
        fs.DecimalSeparator = '.';
    return fs;
}

bool WritesClearedFlag(quint8 target)
{
    return target != TQIFParser::NetSuite && target != TQIFParser::MYOB && target != TQIFParser::AccountEdge &&
           target != TQIFParser::OldMSMoneyNonUS;
}

QString TagsText(const QString& rawTag)
{
    if (rawTag.isEmpty())
        return QString();
    QString tags = rawTag.trimmed();
    if (!tags.startsWith('/'))
        tags.prepend('/');
    tags.replace(", ", " /");
    tags.replace(",", " /");
    return " " + tags;
}

QString TransferAccount(const QString& payee)
{
    const QString upper = payee.toUpper();
    for (const QString& phrase : {QStringLiteral("TRANSFER FROM "), QStringLiteral("TRANSFER TO ")}) {
        const int at = upper.indexOf(phrase);
        if (at >= 0)
            return payee.mid(at + phrase.size());
    }
    return QString();
}

}  // namespace

QStringList& TQIFParser::TransactionToQIF(const TParsedTransaction& T, QStringList& QIFLines,
                                          const QString& QIFNumberFormat, const QString& QIFSharesFormat,
                                          bool AlwaysMarkCleared, quint8 QIFTarget)
{
    TQIFOutputOptions options;
    options.Target = QIFTarget;
    options.AmountPattern = QIFNumberFormat;
    options.SharesPattern = QIFSharesFormat;
    options.MarkAllCleared = AlwaysMarkCleared;
    return TransactionToQIF(T, QIFLines, options);
}

QStringList& TQIFParser::TransactionToQIF(const TParsedTransaction& T, QStringList& QIFLines,
                                          const TQIFOutputOptions& options)
{
    const TFormatSettings fs = NumberSettingsFor(options.Target);
    auto number = [&fs](const QString& pattern, double value) {
        return Formatting::FormatNumber(pattern, value, fs);
    };

    QIFLines.clear();
    int nonZeroParts = 0;
    if (T.HasSplits())
        for (const TParsedTransaction* part : T.SplitParts())
            if (part->SplitAmount() != 0)
                ++nonZeroParts;

    TransactionItemToQIF(QIFLines, "D", Formatting::FormatDate(QIFDatePattern(options), T.Date(), fs));

    const QString check = T.CheckNum();
    QString action = GetInvestmentAction(T.InvestmentAction()).toUpper();

    if (T.SecurityName().isEmpty() || T.Quantity() == 0)
        TransactionItemToQIF(QIFLines, "N", check);
    const bool purchase = !T.SecurityName().isEmpty() && T.Quantity() != 0 && action == "BUY";
    TransactionItemToQIF(QIFLines, "T", number(options.AmountPattern, purchase ? std::fabs(T.Amount()) : T.Amount()));
    TransactionItemToQIF(QIFLines, "A", T.Address());

    const QString payee = Cleanup(T.Payee()).left(255);
    const QString memo = Cleanup(T.Memo()).left(255);
    if (T.RawCategory().toUpper() != "TRANSFER") {
        QString category = T.RawJustCategory().left(255);
        category.remove(',');
        category.remove('.');
        TransactionItemToQIF(QIFLines, "L", category + TagsText(T.RawTag()).left(32));
    } else {
        TransactionItemToQIF(QIFLines, "L", TransferAccount(payee));
    }

    if (WritesClearedFlag(options.Target))
        TransactionItemToQIF(QIFLines, "C", options.MarkAllCleared ? QStringLiteral("*") : T.Cleared());
    TransactionItemToQIF(QIFLines, "F", T.Reimbursed());

    if (!T.SecurityName().trimmed().isEmpty()) {
        if (action == "BUY" && T.Memo().toUpper() == "CHANGE IN MARKET VALUE")
            action = "ReinvDiv";
        else if (action == "INTEREST INCOME")
            action = "INTINC";
        TransactionItemToQIF(QIFLines, "Y", T.SecurityName().trimmed());
        TransactionItemToQIF(QIFLines, "N", action);
        TransactionItemToQIF(QIFLines, "I", number(options.SharesPattern, T.Price()));
        TransactionItemToQIF(QIFLines, "Q", number(options.SharesPattern, T.Quantity()));
        TransactionItemToQIF(QIFLines, "O",
                             T.Commission() == 0 ? QString() : number(options.SharesPattern, T.Commission()));
    } else if (action == "REMINDER") {
        TransactionItemToQIF(QIFLines, "N", action);
    }
    if (memo != payee)
        TransactionItemToQIF(QIFLines, "M", memo);
    TransactionItemToQIF(QIFLines, "P", payee);

    if (nonZeroParts > 1) {
        for (const TParsedTransaction* part : T.SplitParts()) {
            TransactionItemToQIF(QIFLines, "E", Cleanup(part->Memo().left(64)));
            TransactionItemToQIF(QIFLines, "S", Cleanup(part->RawCategory().left(40)));
            TransactionItemToQIF(QIFLines, "$", number(options.AmountPattern, part->SplitAmount()));
        }
    }
    QIFLines << QStringLiteral("^");
    return QIFLines;
}

void TQIFParser::TransactionItemToQIF(QStringList& QIFLines, const QString& QIFType, const QString& QIFValue)
{
    if (!QIFValue.isEmpty())
        QIFLines << QIFType + QIFValue;
}

bool TQIFParser::WritesAccountBlock(quint8 QIFTarget, const QString& accountTypeWord)
{
    switch (QIFTarget) {
    case Quicken2017:
    case Quicken2014:
    case QuickenMac2007:
    case QuickenFrenchBefore2015:
        return true;
    case Quicken2015:
    case QuickenFrench2015:
        return accountTypeWord == "Invst";
    default:
        return false;
    }
}

QStringList& TQIFParser::QIFAccountInfo(const TParsedAccount* A, QStringList& QIFLines,
                                        const QString& DefaultAccountType, const QString& DefaultAccountLabel,
                                        const TQIFOutputOptions& options)
{
    return QIFAccountInfo(A, QIFLines, DefaultAccountType, DefaultAccountLabel, options.Target);
}

QStringList& TQIFParser::QIFAccountInfo(const TParsedAccount* A, QStringList& QIFLines,
                                        const QString& DefaultAccountType, const QString& DefaultAccountLabel,
                                        quint8 QIFTarget)
{
    QIFLines.clear();
    QString label = DefaultAccountLabel;
    if (A && !A->AccountName.isEmpty())
        label = A->AccountName;
    if (A && !A->TargetAccountName.isEmpty())
        label = A->TargetAccountName;
    const QString type = QIFAccountType(A ? A->FinalAccountType() : QString(), DefaultAccountType);
    if (WritesAccountBlock(QIFTarget, type))
        QIFLines << "!ACCOUNT" << "N" + label << "T" + type << "^";
    QIFLines << "!Type:" + type;
    return QIFLines;
}

QString TQIFParser::QIFAccountType(const QString& RawAccountType, const QString& DefaultAccountType)
{
    const QString raw = RawAccountType.isEmpty() ? DefaultAccountType : RawAccountType;
    switch (TParsedAccount::GetAccountType(raw)) {
    case 2: return QStringLiteral("CCard");
    case 3: return QStringLiteral("Cash");
    case 4: return QStringLiteral("Invst");
    case 5: return QStringLiteral("Oth A");
    case 6: return QStringLiteral("Oth L");
    default: return QStringLiteral("Bank");
    }
}

QString TQIFParser::GetInvestmentAction(const QString& RawAction)
{
    const QString action = RawAction.toUpper().trimmed();
    if (action.startsWith("BUY") && action != "BUYX")
        return QStringLiteral("BUY");
    if (action.startsWith("SELL") && action != "SELLX")
        return QStringLiteral("SELL");
    return action;
}

QString TQIFParser::Cleanup(const QString& s)
{
    // A "*" stays: it is part of what card statements print ("UBER *TRIP",
    // "*0865") and means nothing inside a payee or memo line.
    QString t = s;
    t.replace('!', '.');
    t.replace('\'', ' ');
    return t;
}

QString TQIFParser::OutputDateFormatForTarget(quint8 QIFTarget)
{
    switch (QIFTarget) {
    case Quicken2017:
    case Quicken2015:
    case Quicken2014:
    case QuickenMac2007:
    case QuickenFrench2015:
    case QuickenFrenchBefore2015:
        return QStringLiteral("MM/DD'YYYY");
    case NetSuite:
    case AccountEdge:
    case OldMSMoneyNonUS:
        return QStringLiteral("DD/MM/YYYY");
    case MYOB:
        return QStringLiteral("DD/MM/YY");
    default:
        return QString();
    }
}

void TQIFParser::SetDateFormat(const QString& s) { WriterDateFormat() = s; }

QString TQIFParser::DateFormat() { return WriterDateFormat(); }

const QStringList& TQIFParser::FillQIFTargets(QStringList* list)
{
    static const QStringList targets = {
        "Quicken 2017 for PC", "Quicken 2015-16 for PC", "Quicken 2014 or earlier",
        "Quicken 2007 for Mac", "YNAB", "MS Money or other",
        "NetSuite", "MYOB", "AccountEdge",
        "old MS Money non US", "Quicken French 2015-16", "Quicken French before 2015-16",
    };
    if (list)
        *list = targets;
    return targets;
}

void TQIFParser::RemoveReferencePlusSigns(TParsedTransaction& T)
{
    if (T.Reference().contains('+'))
        T.SetReference(QString(T.Reference()).remove('+'));
}

QString TQIFParser::WithNegativeSection(const QString& pattern)
{
    return pattern.contains(';') ? pattern : pattern + ";-" + pattern;
}
