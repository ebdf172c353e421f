#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The copy-and-restart mode: the freshly downloaded program, started with
// the arguments "setup" and the path of the old program, copies itself over
// the old program (keeping a backup), starts the updated program and ends.

// What the setup mode does to the system; the system's own by default,
// replaced in tests.
struct TSetupEnvironment {
    std::function<void(int milliseconds)> Wait;
    std::function<bool(const QString& target)> HasAdministratorRights;
    std::function<bool(const QString& from, const QString& to)> CopyFile;  // overwriting
    std::function<bool(const QString& program)> Start;  // as the user who asked for the update
    QString RunningProgram;
    // This process runs as root on behalf of a user (pkexec): its own window
    // must not open with those rights.
    bool ActsForAnotherUser = false;

    static TSetupEnvironment System();
};

// Attempts at replacing the old program, and the pause before each: the old
// program may still be ending and hold its file.
constexpr int kCopyAttempts = 4;
constexpr int kCopyAttemptPauseMs = 1000;
// The pause before the updated program is started.
constexpr int kStartPauseMs = 500;

// The backup beside a program: "Tarnwick" -> "Tarnwick_previous",
// "tarnwick.bin" -> "tarnwick_previous.bin".
QString BackupFileName(const QString& program);

// Copies source over dest, keeping dest's old content as its backup. Needs
// administrator rights; tries kCopyAttempts times. Whether it succeeded.
bool CopyMe(const QString& source, const QString& dest, const TSetupEnvironment& environment);

// Starts the updated program at location, when it exists.
bool StartMe(const QString& location, const TSetupEnvironment& environment);

// Whether the arguments (without the program name) ask for the setup mode:
// exactly "setup" and a path.
bool IsSetupModeCommandLine(const QStringList& arguments);

enum class TSetupModeResult {
    EndProcess,        // the updated program runs (or, see below, the window as the user)
    ContinueWindowed,  // copying or starting failed: an ordinary windowed start follows
};

// The setup mode for the arguments "setup" and path. When it fails while
// acting for another user, the windowed start is made as that user, by a new
// process, and this one ends.
TSetupModeResult RunSetupMode(const QStringList& arguments,
                              const TSetupEnvironment& environment = TSetupEnvironment::System());
