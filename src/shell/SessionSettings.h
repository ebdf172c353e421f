#pragma once

#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>

class TLanguageTranslator;
class TStorage;
struct TSessionOptions;

// The main window's place on the screen.
struct TWindowState {
    QRect Bounds;  // left, top, width, height of the window when not maximized
    bool Maximized = false;
};

// What start-up restores besides the session's options.
struct TRestoredState {
    bool FirstTimeRun = false;       // no installation date was stored
    QString OpenDialogFolder;        // the folder and name of the file loaded last
    QString OpenDialogFileName;
    QString SaveDialogFolder;        // the folder and name of the file saved last
    QString SaveDialogFileName;
    QStringList Profiles;            // "[auto]", then the mapping profiles
    QString SelectedProfile;         // empty: "[auto]"
};

// What closing the window stores besides the session's options.
struct TClosingState {
    QString LastSavedPath;           // empty when nothing was saved
    QString SelectedProfile;         // empty: "[auto]" or nothing chosen
    TWindowState Window;
};

// The session's options and the window's own values in the per-product
// settings file: read at start-up, written when the main window closes.
class TSessionSettings {
public:
    static const QString AutoProfile;  // "[auto]", position 0 of the profile list

    explicit TSessionSettings(TStorage& storage) : FStorage(storage) {}

    // On the first run ("installed" empty) stores today's day number; says
    // whether this is the first run.
    bool MarkInstalled(const QDate& today);

    // Switches the translator to the stored language when it differs.
    void RestoreLanguage(TLanguageTranslator& translator);
    // The user picked a language in the menu.
    void StoreLanguage(const QString& code);

    // Every stored option, each falling back to its default when it is
    // missing or not one of the values offered.
    TRestoredState RestoreOptions(TSessionOptions& options, const QString& profilesFolder);

    // The stored bounds and state of the window (a windowed start);
    // current gives the defaults.
    TWindowState RestoreWindow(const TWindowState& current) const;

    // Writes the values that changed in this run, in one replace of the file
    // as it is now (what another window or program stored meanwhile stays).
    // A write the file system refuses raises EStorageError and changes
    // nothing.
    void StoreAtClose(const TSessionOptions& options, const TClosingState& closing);

    // "[auto]" and the names of the "*.csvmap" files of the folder, or just
    // "[auto]" when it holds none.
    static QStringList ReadProfileList(const QString& profilesFolder);

private:
    void StoreValues(const TSessionOptions& options, const TClosingState& closing);

    TStorage& FStorage;
    // Options this program keeps for the other products but does not show.
    bool FNoBodyDetection = false;
    bool FCreditCardDetection = true;
};
