#pragma once

#include "LanguageFile.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// A window whose texts come from the language files.
class ITranslatable {
public:
    virtual ~ITranslatable() = default;
    // Applies one text; the window decides by the key what receives it and
    // ignores keys it does not use.
    virtual void Translate(quint16 iKey, const QString& value) = 0;
    // Called once after every text of a pass was applied (also when the file
    // had none for the window), to rebuild texts made of translated pieces.
    virtual void PostTranslate() = 0;
    // The language-file section holding the window's texts (its class name).
    virtual QString GetTranslateSectionName() const = 0;
};

// Where a language's texts come from.
enum class TTranlationLanguageFileType { tlftFile, tlftResource, tlftNotAvailable };

// A locale as the language menu shows it.
struct TMyLocaleInfo {
    QLocale Locale;
    QString Language;         // lower-case ISO 639 code, e.g. "de"
    QString Country;          // lower-case ISO 3166 code, e.g. "at"
    QString CountryLanguage;  // "de-at", or "de" when the caption leaves the country out
    QString Caption;          // "de - Deutsch ( Österreich )" or "de - Deutsch"
};

// The locales the translator takes its default language from.
struct TTranslatorLocales {
    QLocale Current;                   // the user's locale
    std::optional<QLocale> Installer;  // the language an installer recorded, if any
};

// The translation service: knows the current language, reads its texts from a
// ".lng" file on the search path or from the language built into the program,
// and pushes them into every registered window. A language code is a language
// ("de") or a language and a country ("en-ca").
class TLanguageTranslator {
public:
    static const QString NoLanguage;  // "default": the windows' built-in English texts

    explicit TLanguageTranslator(const QString& appName, const TTranslatorLocales& locales);
    TLanguageTranslator(const TLanguageTranslator&) = delete;
    TLanguageTranslator& operator=(const TLanguageTranslator&) = delete;

    const QString& AppName() const { return FAppName; }
    void SetAppName(const QString& appName) { FAppName = appName; }

    const QString& Language() const { return FLanguage; }
    // Stores the code and translates every registered window again, in the
    // order they registered.
    void SetLanguage(const QString& code);

    // Folders searched for "<code>.lng", in order; each ends with "/".
    const QStringList& PathList() const { return FPathList; }
    // Puts a folder at the front of the search path unless it is listed.
    void AddPathInFront(const QString& folder);
    void AddPathAtEnd(const QString& folder);

    // Applies the current language to one window and registers it.
    bool Translate(ITranslatable& O);
    // Unregisters a window; every translatable window does this when it is destroyed.
    void RemoveForm(ITranslatable& O);
    bool IsRegistered(const ITranslatable& O) const { return FTranslatedForms.contains(&O); }

    // Parses the current language's texts. Windows get them through
    // GetTranslateStrings, which parses again only when the language or its
    // file changed.
    void LoadLanguageFile();
    // How often the texts were parsed (for tests).
    int LoadCount() const { return FLoads; }
    // The raw lines of a language's texts (file first, else the built-in
    // language); false when there are none.
    bool GetLanguageFile(const QString& code, QStringList& list) const;
    bool IsTranslationAvailable(const QString& code) const;
    // An empty code means the current language.
    TTranlationLanguageFileType GetTranslationType(const QString& code = QString()) const;
    // With a path: path + code + ".lng". Without: the first existing such file
    // of the search path, or the name it would have in the last folder.
    QString GetFileName(const QString& code, const QString& path = QString()) const;
    static QString GetResourceLanguageName(const QString& code);
    static QString GetResourceLanguageFileName(const QString& code);
    static bool IsResourceLanguageFileAvailable(const QString& code);
    // The section's lines of the current language (read again when the
    // language or its file changed), the "---default---" lines when the
    // section is missing, or nothing.
    std::optional<QStringList> GetTranslateStrings(const QString& sectionName);

    static QString GetLanguageForLocale(const QLocale& locale, bool addCountry);
    QString GetDefaultLanguage() const;
    QString GetDefaultCountry() const;
    QLocale GetInstallerLocale() const;
    // The installer's language, else the user's, with the country or without,
    // when a translation exists for it; otherwise "default".
    QString GetDefaultAvailableLanguage() const;
    static TMyLocaleInfo GetMyLocaleInfo(const QLocale& locale, bool captionCountry);
    // The folder where user translations are saved: the first of the search path.
    QString GetPathToWrite() const;

private:
    // Which texts were parsed: the language, and its file as it was then.
    struct TLoadedLanguage {
        QString Language;
        QString FileName;  // empty: the built-in language, or none
        QDateTime Modified;
        qint64 Size = -1;
        bool operator==(const TLoadedLanguage&) const = default;
    };

    QByteArray LanguageBytes(const QString& code) const;
    TLoadedLanguage CurrentSource() const;

    QString FLanguage = NoLanguage;
    TTranslatorLocales FLocales;
    QString FAppName;
    QList<ITranslatable*> FTranslatedForms;
    TLanguageFileContent FLanguageFileContent;
    std::optional<TLoadedLanguage> FLoaded;
    int FLoads = 0;
    QStringList FPathList;
};

// Registers a window with a translator for the life of this object: it
// translates the window on creation and unregisters it on destruction, so a
// language switch never reaches a destroyed window.
class TTranslatableRegistration {
public:
    TTranslatableRegistration(TLanguageTranslator& translator, ITranslatable& form);
    ~TTranslatableRegistration();
    TTranslatableRegistration(const TTranslatableRegistration&) = delete;
    TTranslatableRegistration& operator=(const TTranslatableRegistration&) = delete;

private:
    TLanguageTranslator& FTranslator;
    ITranslatable& FForm;
};

// The application name the translator is created with; called at start-up
// before any window exists.
void SetTranslatorAppName(const QString& appName);
// The process's translator, created on first use: the program's folder on its
// search path, the user's locale, the default available language.
TLanguageTranslator& Translator();
// The translator after putting folder at the front of its search path.
TLanguageTranslator& TranslatorWithPath(const QString& folder);
// Tests: forgets the translator (no window may be registered with it).
void ResetTranslatorForTests();
