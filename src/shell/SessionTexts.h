#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The texts the session shows the user, by their language keys. They start
// as the built-in English texts; the window's translation pass replaces them
// with Translate(key, text). Messages without a key are not here.
class TSessionTexts {
public:
    enum TKey {
        LoadedNothingFound = 10027,
        LoadedCount = 10028,   // "%d" stands for the number of transactions
        OpenDialogTitle = 10043,
        SaveDialogTitle = 10044,
        CannotSave = 10063,
        AllFiles = 10066,      // in the open dialog's filter
        FileBoxPlaceholder = 10211,
        NoTextFound = 10274,   // a loaded file without any text (a scanned statement)
        UnexpectedError = 10275,
        LoadCancelled = 10277,   // the status after a load the user cancelled
        // Rows written with characters the code page cannot hold: %1 the rows,
        // %2 the code page, %3 the characters.
        CharactersNotHeld = 10278,
    };

    TSessionTexts();

    QString Text(TKey key) const { return FTexts.value(key); }
    // Replaces the text of a key the session shows and returns true; keys of
    // other texts are left alone (false).
    bool Translate(int key, const QString& text);

    // The open dialog's filter: PDF files, then all files.
    QString OpenDialogFilter() const;
    // The message after a load that found `count` transactions.
    QString LoadedMessage(int count) const;
    // The note after a save that wrote the rows numbered `rows` (counted from
    // 1) with `characters` the code page `codePage` cannot hold.
    QString CharactersNotHeldMessage(const QList<int>& rows, const QString& codePage,
                                     const QString& characters) const;

private:
    QHash<int, QString> FTexts;
};
