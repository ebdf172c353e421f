#pragma once

#include "Clock.h"
#include "MainWindowTexts.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QTextBrowser;

// The notice shown once, on the first windowed start on a user account: the
// points that matter when converting PDF statements, with "Ok" and
// "Open guide" (the online manual). The buttons follow the window's language;
// the notice itself is a fixed English text.
class TConverterFirstNotice : public QDialog {
    Q_OBJECT
public:
    // Sized 7/10 by 8/10 of mainWindow and centred over it; 300 x 200 pixels
    // without a main window.
    explicit TConverterFirstNotice(QWidget* mainWindow, const QDate& today = TClock::CurrentDate(),
                                   const TMainWindowTexts& texts = TMainWindowTexts::BuiltIn());

    // Shows the notice modally and returns when it is closed.
    static void Show(QWidget* mainWindow, const TMainWindowTexts& texts = TMainWindowTexts::BuiltIn());

    // The notice as HTML, with today's date in its date line.
    static QString NoticeHtml(const QDate& today);

    // "Open guide": opens the online manual; the notice stays open.
    void OpenGuideClick();

    QTextBrowser* TextControl() const { return FText; }

private:
    QTextBrowser* FText;
};
