#include "DroppedLine.h"

QString DropReasonText(TDropReason reason)
{
    switch (reason) {
    case TDropReason::BalanceLine: return QStringLiteral("balance line");
    case TDropReason::TotalRow: return QStringLiteral("amount in a total row");
    case TDropReason::SummaryLine: return QStringLiteral("summary line");
    case TDropReason::NoAmountColumn: return QStringLiteral("amount in no amount column");
    case TDropReason::NoDate: return QStringLiteral("no date in the date column");
    case TDropReason::NoDescription: return QStringLiteral("no text under a date carried down");
    case TDropReason::NoTransactionSection: return QStringLiteral("section without transactions");
    case TDropReason::RepeatedChecks: return QStringLiteral("check list repeated by the account activity");
    case TDropReason::OutsideTables: return QStringLiteral("outside any table");
    }
    return QString();
}
