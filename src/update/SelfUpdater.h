#pragma once

#include "UpdateDialog.h"
#include "UpdatePackage.h"
#include "VersionCheck.h"

#include <QString>
#include <QStringList>

// What the updater needs from the system to install the new program.
class IUpdatePlatform {
public:
    virtual ~IUpdatePlatform() = default;
    // The folder for the archive and its manifest, with a trailing "/";
    // empty when there is no safe one.
    virtual QString TemporaryFolder() = 0;
    // The installed program, which carries out the installation: it is the
    // program the user trusts (a file the user may not be able to write).
    virtual QString RunningProgram() = 0;
    // Runs program with arguments, with the rights to replace target, and
    // waits for it to end; whether it ended with success.
    virtual bool RunWithAdministratorRights(const QString& program, const QStringList& arguments,
                                            const QString& target) = 0;
    // Asks the application to end once the running dialog has closed.
    virtual void EndApplication() = 0;
};

// The system's own: a private temporary folder, pkexec, the event loop.
class TSystemUpdatePlatform : public IUpdatePlatform {
public:
    QString TemporaryFolder() override;
    QString RunningProgram() override;
    bool RunWithAdministratorRights(const QString& program, const QStringList& arguments,
                                    const QString& target) override;
    void EndApplication() override;
};

struct TUpdaterSettings {
    // The publisher's Ed25519 public key (base64); the manifest and the
    // program must carry its signature.
    QString PublicKey;
    int VersionTimeoutMs = kVersionTimeoutMs;
    // The longest wait for the next bytes of the archive.
    int DownloadReadTimeoutMs = 30000;
    // A download that brings fewer bytes than this in a window of
    // DownloadReadTimeoutMs has stalled and is given up.
    qint64 DownloadStallBytes = 16 * 1024;
    TUpdateLimits Limits;
};

// The outcome of an update check.
enum class TUpdateOutcome {
    UpToDate = 0,
    Started = 1,    // the new program is installed and runs; this one ends
    Failed = 2,     // the download, the checks or the installation failed
    NoOutcome = 3,  // the check failed, or the user chose "Later"
};

// One update: checks the version document, shows the dialog, and on "Update
// Now" checks the signed manifest, downloads the archive into the temporary
// folder, verifies it (see VerifyUpdate), and has the installed program
// install it in setup mode, with administrator rights when it needs them.
class TSelfUpdater {
public:
    TSelfUpdater(IUpdatePrompt& prompt, IUpdatePlatform& platform, const TUpdaterSettings& settings);

    // Reads the version document and offers what it names (Offer).
    TUpdateOutcome DoUpdate(const QString& version, const QString& productURL, const QString& setupName,
                            const QString& setupURL, const QString& versionURL);

    // The dialog for a check whose answer is in: a newer version is offered,
    // anything else is the outcome as it stands.
    TUpdateOutcome Offer(const TUpdateCheck& check, const QString& version, const QString& productURL,
                         const QString& setupName, const QString& setupURL);

    // Download, verify, install; true when the new program was installed.
    // The failure callback is called last in every case, so that the dialog
    // closes. The download is removed afterwards, whatever happened.
    bool Proceed(const TUpdateProgressProc& progressProc, const TUpdateCancelProc& cancelProc,
                 const TUpdateFailureProc& failureProc);

private:
    bool DownloadArchive(const QString& zip);
    bool Install(const QString& zip);
    static void RemoveDownload(const QString& zip);

    IUpdatePrompt& FPrompt;
    IUpdatePlatform& FPlatform;
    TUpdaterSettings FSettings;
    QString FRunningVersion;
    QString FSetupName;
    QString FSetupURL;
    TUpdateManifest FManifest;
    TUpdateProgressProc FProgressProc;
    TUpdateCancelProc FCancelProc;
    TUpdateFailureProc FFailureProc;
};
