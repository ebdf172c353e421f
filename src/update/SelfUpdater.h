#pragma once

#include "UpdateDialog.h"
#include "VersionCheck.h"

#include <QString>
#include <QStringList>

// What the updater needs from the system to put and start the new program.
class IUpdatePlatform {
public:
    virtual ~IUpdatePlatform() = default;
    // The folder for the archive and the extracted program, with a trailing
    // "/"; empty when there is no safe one.
    virtual QString TemporaryFolder() = 0;
    // Starts program with arguments, with the rights to replace target.
    virtual bool StartWithAdministratorRights(const QString& program, const QStringList& arguments,
                                              const QString& target) = 0;
    // Asks the application to end once the running dialog has closed.
    virtual void EndApplication() = 0;
};

// The system's own: a private temporary folder, pkexec, the event loop.
class TSystemUpdatePlatform : public IUpdatePlatform {
public:
    QString TemporaryFolder() override;
    bool StartWithAdministratorRights(const QString& program, const QStringList& arguments,
                                      const QString& target) override;
    void EndApplication() override;
};

struct TUpdaterSettings {
    // The publisher's Ed25519 public key (base64); the downloaded program
    // must carry its signature.
    QString PublicKey;
    int VersionReadTimeoutMs = kVersionReadTimeoutMs;
    // The longest wait for the next bytes of the archive.
    int DownloadReadTimeoutMs = 30000;
    // Limits that keep a hostile server or archive from filling the disk or
    // the memory.
    qint64 MaxArchiveBytes = 512LL * 1024 * 1024;
    qint64 MaxProgramBytes = 256LL * 1024 * 1024;
};

// The outcome of an update check.
enum class TUpdateOutcome {
    UpToDate = 0,
    Started = 1,    // the new program runs; this one ends
    Failed = 2,     // the download or the extraction failed
    NoOutcome = 3,  // the check failed, or the user chose "Later"
};

// One update: checks the version document, shows the dialog, and on "Update
// Now" downloads the archive into the temporary folder, extracts the program,
// verifies its signature and starts it in setup mode with administrator
// rights.
class TSelfUpdater {
public:
    TSelfUpdater(IUpdatePrompt& prompt, IUpdatePlatform& platform, const TUpdaterSettings& settings);

    // specialParams: the arguments for the new program ("setup" and the path
    // of the running program).
    TUpdateOutcome DoUpdate(const QString& version, const QString& productURL, const QString& setupName,
                            const QStringList& specialParams, const QString& setupURL, const QString& versionURL);

    // Download, extract, verify, start; true when the new program was started.
    // The failure callback is called last in every case, so that the dialog
    // closes.
    bool Proceed(const TUpdateProgressProc& progressProc, const TUpdateCancelProc& cancelProc,
                 const TUpdateFailureProc& failureProc);

    // The setup mode's steps with the system's own operations.
    static bool CopyMe(const QString& source, const QString& dest);
    static bool StartMe(const QString& location);

    // The name of the signature entry beside the program entry.
    static QString SignatureEntryName(const QString& programEntry) { return programEntry + QStringLiteral(".sig"); }

private:
    static QString ProgramFileOf(const QString& zip);
    bool RemoveOldProgram(const QString& zip);
    bool DownloadArchive(const QString& zip);
    bool ExtractProgram(const QString& zip, const QString& program);
    bool StartProgram(const QString& zip);

    IUpdatePrompt& FPrompt;
    IUpdatePlatform& FPlatform;
    TUpdaterSettings FSettings;
    QString FSetupName;
    QString FSetupURL;
    QStringList FParameters;
    TUpdateProgressProc FProgressProc;
    TUpdateCancelProc FCancelProc;
    TUpdateFailureProc FFailureProc;
};
