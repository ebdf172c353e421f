#pragma once

#include "LanguageTranslator.h"
#include "SessionSettings.h"

#include <QDate>
#include <QString>

#include <optional>

class TConversionSession;
class TSessionTexts;

// The session's messages follow the language of the main window's texts.
class TSessionTextsTranslation : public ITranslatable {
public:
    explicit TSessionTextsTranslation(TSessionTexts& texts) : FTexts(texts) {}
    void Translate(quint16 iKey, const QString& value) override;
    void PostTranslate() override {}
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }

private:
    TSessionTexts& FTexts;
};

// The settings part of the main window's start-up and close, shared by the
// quiet command-line run and the windowed start. Start-up, in order: the two
// settings files are located and the identity's addresses taken from them;
// a first run is marked; the stored language is switched to; the options,
// dialog folders and mapping profiles are restored; the user data folder
// joins the translator's search path and the session's texts are translated.
// A quiet run never closes, so it writes nothing but the first-run mark.
class TSessionStartUp {
public:
    static const QString ProductName;  // "Tarnwick": the settings file and the user data folder

    explicit TSessionStartUp(TConversionSession& session) : FSession(session) {}

    void Run(const QDate& today);
    bool FirstTimeRun() const { return FFirstTimeRun; }
    const TRestoredState& Restored() const { return FRestored; }
    // Why the settings file could not be read, or the first-run mark not be
    // stored (the start goes on without them); empty when all went well.
    const QString& Warning() const { return FWarning; }

    // The window's bounds as stored; current gives the defaults.
    TWindowState RestoreWindow(const TWindowState& current) const;
    // Closing the window: every option, the dialogs' files, the profile and
    // the window's bounds. A refused write throws EStorageError.
    void Close(const TWindowState& window);

private:
    TConversionSession& FSession;
    std::optional<TSessionSettings> FSettings;
    std::optional<TSessionTextsTranslation> FTextsTranslation;
    std::optional<TTranslatableRegistration> FTranslation;
    TRestoredState FRestored;
    bool FFirstTimeRun = false;
    QString FWarning;
};
