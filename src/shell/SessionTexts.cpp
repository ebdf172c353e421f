#include "SessionTexts.h"

#include <QStringList>

TSessionTexts::TSessionTexts()
    : FTexts{
          {LoadedNothingFound, QStringLiteral("The file is loaded, but no bank or credit card transactions are found.")},
          {LoadedCount, QStringLiteral("The file is loaded and %d bank or credit card transactions are found.")},
          {OpenDialogTitle, QStringLiteral("Select a transaction file(s)")},
          {SaveDialogTitle, QStringLiteral("Save data to...")},
          {CannotSave, QStringLiteral("Cannot save to this file")},
          {AllFiles, QStringLiteral("All Files")},
          {FileBoxPlaceholder, QStringLiteral("Type a file name here or browse and load...")},
          {NoTextFound, QStringLiteral("I could not find any text data in this file. Please make sure it is not "
                                       "scanned PDF file, and it has transaction data.")},
          {UnexpectedError, QStringLiteral("The command stopped on an unexpected error.")},
          {LoadCancelled, QStringLiteral("Loading cancelled; the list is as it was.")},
          {CharactersNotHeld,
           QStringLiteral("Rows %1 hold characters the %2 code page cannot hold (%3): they were written without "
                          "their accents or as \"?\". The YNAB target writes UTF-8 and keeps every character.")},
      }
{
}

bool TSessionTexts::Translate(int key, const QString& text)
{
    const auto it = FTexts.find(key);
    if (it == FTexts.end())
        return false;
    *it = text;
    return true;
}

QString TSessionTexts::OpenDialogFilter() const
{
    return QStringLiteral("(PDF Files)|*.PDF|%1 (*.*)|*.*").arg(Text(AllFiles));
}

QString TSessionTexts::LoadedMessage(int count) const
{
    if (count == 0)
        return Text(LoadedNothingFound);
    QString message = Text(LoadedCount);
    return message.replace(QStringLiteral("%d"), QString::number(count));
}

QString TSessionTexts::CharactersNotHeldMessage(const QList<int>& rows, const QString& codePage,
                                                const QString& characters) const
{
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    return Text(CharactersNotHeld).arg(numbers.join(QStringLiteral(", ")), codePage, characters);
}
