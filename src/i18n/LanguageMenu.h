#pragma once

#include <QList>
#include <QLocale>
#include <QString>

class TLanguageTranslator;

// One language item of the "Language" menu.
struct TLanguageMenuItem {
    QString Caption;  // "de - Deutsch", "en - English ( Canada )"
    QString Code;     // "de", "en-ca"
    bool Checked = false;
};

// What the "Language" menu shows after its fixed items ("Add/Edit
// translation...", "Submit selected translation", a separator).
struct TLanguageMenuModel {
    QList<TLanguageMenuItem> Languages;  // sorted by caption
    bool SubmitEnabled = false;          // the current language comes from a file, and sending is on

    // Built each time the menu opens: every locale with a translation for its
    // language and country, or else for its language alone, once per caption;
    // the current language checked. uploadSwitchedOn: the translation upload
    // has an address.
    static TLanguageMenuModel Build(const TLanguageTranslator& translator, const QList<QLocale>& installedLocales,
                                    bool uploadSwitchedOn);

    // The user picked a language: switches to it when it is not the current
    // one and says whether it did (the caller then stores the code).
    static bool Choose(TLanguageTranslator& translator, const QString& code);
};
