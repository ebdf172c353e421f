#include "MainWindowTexts.h"

TMainWindowTexts::TMainWindowTexts()
    : FTexts{
          {HelpButton, QStringLiteral("Help")},
          {AboutTitle, QStringLiteral("About")},
          {DatesLabel, QStringLiteral("Dates:")},
          {SetYearLabel, QStringLiteral("Set year if missing:")},
          {ConvertButton, QStringLiteral("Convert")},
          {TargetLabel, QStringLiteral("Target:")},
          {AccountTypeLabel, QStringLiteral("Account Type:")},
          {AccountNameLabel, QStringLiteral("Account Name:")},
          {MarkAllCleared, QStringLiteral("Mark All Transactions as cleared")},
          {EncodingLabel, QStringLiteral("Encoding:")},
          {AmountsLabel, QStringLiteral("Amounts:")},
          {SharesLabel, QStringLiteral("Shares:")},
          {OpenMappingFolder, QStringLiteral("Open Mapping Folder")},
          {SortByMenu, QStringLiteral("Sort by")},
          {CheckedCountPattern, QStringLiteral("%1 of %2 checked")},
          {PageProgressPattern, QStringLiteral("%1: page %2 of %3")},
          {BalanceDisagrees,
           QStringLiteral("The balance printed on this row does not follow from the rows before it. Compare the row "
                          "with the statement: an amount may have been read wrongly or a row may be missing. The "
                          "row itself is kept as printed.")},
          {AboutOk, QStringLiteral("OK")},
          {AboutVersionPattern, QStringLiteral("Version %1")},
          {NoticeOk, QStringLiteral("Ok")},
          {NoticeOpenGuide, QStringLiteral("Open guide")},
          {PasswordPrompt, QStringLiteral("PDF Password:")},
          {CancelLoad, QStringLiteral("Cancel")},
      }
{
}

const TMainWindowTexts& TMainWindowTexts::BuiltIn()
{
    static const TMainWindowTexts english;
    return english;
}

QList<TMainWindowTexts::TKey> TMainWindowTexts::Keys() const
{
    QList<TKey> keys;
    for (const quint16 key : FTexts.keys())
        keys << static_cast<TKey>(key);
    return keys;
}

bool TMainWindowTexts::Translate(quint16 key, const QString& text)
{
    const auto it = FTexts.find(key);
    if (it == FTexts.end())
        return false;
    *it = text;
    return true;
}

QString TMainWindowTexts::CheckedCount(qsizetype checked, qsizetype rows) const
{
    return Text(CheckedCountPattern).arg(QString::number(checked), QString::number(rows));
}

QString TMainWindowTexts::PageProgress(const QString& fileName, int page, int pages) const
{
    // All at once: a file name with "%2" in it is shown as it is.
    return Text(PageProgressPattern).arg(fileName, QString::number(page), QString::number(pages));
}
