#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The texts of the main window and of its own dialogs (the About box, the
// first-run notice, the password prompt) that no list of captions elsewhere
// holds: labels, buttons, menu items, and the patterns of the texts the
// window builds while it runs. Each starts as its built-in English text; the
// window's translation pass replaces it, and the window applies the texts
// again after every pass. Patterns take %1, %2, ... in the order given.
// Further keys of the window's section: the column headings (the captions of
// TParsedTransactionView) and the session's messages (TSessionTexts).
class TMainWindowTexts {
public:
    enum TKey : quint16 {
        HelpButton = 10038,           // "Help" (the Help menu has the same key)
        AboutTitle = 10039,           // "About" (the About menu item has the same key)
        DatesLabel = 10250,           // "Dates:" above both date format boxes
        SetYearLabel = 10251,
        ConvertButton = 10252,
        TargetLabel = 10253,
        AccountTypeLabel = 10254,
        AccountNameLabel = 10255,
        MarkAllCleared = 10256,
        EncodingLabel = 10257,
        AmountsLabel = 10258,
        SharesLabel = 10259,
        OpenMappingFolder = 10260,
        SortByMenu = 10261,
        CheckedCountPattern = 10262,  // %1 checked rows, %2 rows
        PageProgressPattern = 10263,  // %1 file name, %2 page, %3 pages
        BalanceDisagrees = 10264,     // the remark of a row whose balance disagrees
        AboutOk = 10265,
        AboutVersionPattern = 10266,  // %1 the version
        NoticeOk = 10267,
        NoticeOpenGuide = 10268,
        PasswordPrompt = 10269,
        CancelLoad = 10276,           // the button that stops a load
    };

    TMainWindowTexts();
    // The built-in English texts, for a dialog shown without the window.
    static const TMainWindowTexts& BuiltIn();

    QString Text(TKey key) const { return FTexts.value(key); }
    // Every key of these texts.
    QList<TKey> Keys() const;
    // Replaces the text of one of these keys and returns true; other keys
    // are left alone (false).
    bool Translate(quint16 key, const QString& text);

    // "3 of 5 checked".
    QString CheckedCount(qsizetype checked, qsizetype rows) const;
    // "statement.pdf: page 2 of 10".
    QString PageProgress(const QString& fileName, int page, int pages) const;

private:
    QHash<quint16, QString> FTexts;
};
