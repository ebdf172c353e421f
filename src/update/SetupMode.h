#pragma once

#include "UpdatePackage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The installation step of an update: the installed program, started with
// the arguments "setup" and the path of a downloaded archive (by the program
// that downloaded it, with administrator rights when the installed file
// needs them), reads the archive and its manifest once each, checks them
// (VerifyUpdate) against its own key and version, puts the verified program
// in its own place (keeping a backup) and starts it as the user who asked.
//
// It never runs bytes it did not verify: it is itself the installed program,
// and what it installs is exactly what it verified, read through descriptors
// it holds, never through a name another process could change in between.

// What the installation step does to the system; the system's own by
// default, replaced in tests.
struct TSetupEnvironment {
    std::function<void(int milliseconds)> Wait;
    std::function<bool(const QString& target)> HasAdministratorRights;
    // Puts bytes in the place of to, keeping its permissions and owner.
    std::function<bool(const QByteArray& bytes, const QString& to)> WriteFile;
    std::function<bool(const QString& from, const QString& to)> CopyFile;  // overwriting
    std::function<bool(const QString& program)> Start;  // as the user who asked for the update
    QString RunningProgram;  // the installed program: the file to replace
    QString RunningVersion;
    QString PublicKey;
    TUpdateLimits Limits;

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

// Puts program over dest, keeping dest's old content as its backup. Needs
// administrator rights; tries kCopyAttempts times. Whether it succeeded.
bool CopyMe(const QByteArray& program, const QString& dest, const TSetupEnvironment& environment);

// Starts the updated program at location, when it exists.
bool StartMe(const QString& location, const TSetupEnvironment& environment);

// Whether the arguments (without the program name) ask for the setup mode:
// exactly "setup" and a path.
bool IsSetupModeCommandLine(const QStringList& arguments);

// Exit statuses of the setup mode.
enum TSetupModeStatus {
    SetupInstalled = 0,  // the verified program replaced this one (and was started)
    SetupRefused = 1,    // the archive or its manifest failed a check, or could not be read
    SetupFailed = 2,     // the program could not be put in place
    SetupUsage = 64,
};

// The setup mode for the arguments "setup" and the archive's path; the exit
// status of the process. It never opens a window: the program that asked for
// the update is still running and tells the user how it went.
int RunSetupMode(const QStringList& arguments, const TSetupEnvironment& environment = TSetupEnvironment::System());
