#include "SelfUpdater.h"

#include "FileAccess.h"
#include "HttpClient.h"
#include "SetupMode.h"
#include "UpdatePlatform.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// The archive's name must be a plain file name with an extension: the
// program entry is the name without it.
bool IsUsableArchiveName(const QString& name)
{
    return !name.contains(QLatin1Char('/')) && !ProgramEntryOf(name).isEmpty();
}

}  // namespace

QString TSystemUpdatePlatform::TemporaryFolder() { return UpdatePlatform::PrivateTemporaryFolder(); }

QString TSystemUpdatePlatform::RunningProgram() { return UpdatePlatform::RunningProgramPath(); }

bool TSystemUpdatePlatform::RunWithAdministratorRights(const QString& program, const QStringList& arguments,
                                                       const QString& target)
{
    return UpdatePlatform::RunWithAdministratorRights(program, arguments, target);
}

void TSystemUpdatePlatform::EndApplication()
{
    // Queued: the event loop ends after the update dialog has closed.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
}

TSelfUpdater::TSelfUpdater(IUpdatePrompt& prompt, IUpdatePlatform& platform, const TUpdaterSettings& settings)
    : FPrompt(prompt), FPlatform(platform), FSettings(settings)
{
}

TUpdateOutcome TSelfUpdater::DoUpdate(const QString& version, const QString& productURL, const QString& setupName,
                                      const QString& setupURL, const QString& versionURL)
{
    THttpClient client;
    return Offer(CheckForUpdate(client, version, QUrl(versionURL), FSettings.VersionTimeoutMs), version, productURL,
                 setupName, setupURL);
}

TUpdateOutcome TSelfUpdater::Offer(const TUpdateCheck& check, const QString& version, const QString& productURL,
                                   const QString& setupName, const QString& setupURL)
{
    if (check.Status == TUpdateCheck::TStatus::Failed)
        return TUpdateOutcome::NoOutcome;
    if (check.Status == TUpdateCheck::TStatus::UpToDate)
        return TUpdateOutcome::UpToDate;

    FRunningVersion = version;
    FSetupName = setupName;
    FSetupURL = setupURL;
    FManifest = TUpdateManifest::FromDocument(check.Document);
    const auto proceed = [this](const TUpdateProgressProc& progress, const TUpdateCancelProc& cancel,
                                const TUpdateFailureProc& failure) { return Proceed(progress, cancel, failure); };
    switch (FPrompt.ShowUpdate(check.Version(), check.Description(), productURL, productURL, proceed)) {
    case TUpdateDialogResult::Ok:
        return TUpdateOutcome::Started;
    case TUpdateDialogResult::Abort:
        return TUpdateOutcome::Failed;
    case TUpdateDialogResult::Cancel:
        break;
    }
    return TUpdateOutcome::NoOutcome;
}

bool TSelfUpdater::Proceed(const TUpdateProgressProc& progressProc, const TUpdateCancelProc& cancelProc,
                           const TUpdateFailureProc& failureProc)
{
    FProgressProc = progressProc;
    FCancelProc = cancelProc;
    FFailureProc = failureProc;

    bool installed = false;
    const QString folder = FPlatform.TemporaryFolder();
    if (folder.isEmpty() || !IsUsableArchiveName(FSetupName)) {
        qWarning("Update: no safe temporary folder, or no usable archive name");
    } else {
        const QString zip = folder + FSetupName;
        try {
            // A manifest that is not the publisher's, or an old version, is
            // refused before anything is downloaded.
            VerifyManifest(FManifest, FSettings.PublicKey, FRunningVersion);
            installed = DownloadArchive(zip) && Install(zip);
        } catch (const EUpdateRefused& refused) {
            qWarning("Update: %s", qPrintable(refused.Message()));
        }
        RemoveDownload(zip);
    }

    if (FFailureProc)
        FFailureProc();
    return installed;
}

void TSelfUpdater::RemoveDownload(const QString& zip)
{
    QFile::remove(zip);
    QFile::remove(ManifestFileOf(zip));
}

bool TSelfUpdater::DownloadArchive(const QString& zip)
{
    RemoveDownload(zip);
    QFile file(zip);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qWarning("Update: cannot create %s: %s", qPrintable(zip), qPrintable(file.errorString()));
        return false;
    }
    TDownloadCallbacks callbacks;
    callbacks.Progress = [this](int percent) {
        if (FProgressProc)
            FProgressProc(percent);
    };
    callbacks.Cancel = [this] { return FCancelProc && FCancelProc(); };
    THttpOptions options;
    options.ReadTimeoutMs = FSettings.DownloadReadTimeoutMs;
    options.MaxBytes = FSettings.Limits.MaxArchiveBytes;
    options.StallMinBytes = FSettings.DownloadStallBytes;
    options.StallWindowMs = FSettings.DownloadReadTimeoutMs;
    THttpClient client;
    const THttpResponse response = client.Download(QUrl(FSetupURL), file, callbacks, options);
    file.close();
    if (!response.Ok || file.error() != QFileDevice::NoError) {
        if (!response.Cancelled)
            qWarning("Update: the download failed: %s", qPrintable(response.Error));
        return false;
    }
    return true;
}

bool TSelfUpdater::Install(const QString& zip)
{
    // The whole check here first, so that a damaged or foreign archive never
    // asks for a password; the installation step checks again, on its own
    // reading of the files.
    const FileAccess::TFileRead archive =
        FileAccess::ReadRegularFile(zip, FSettings.Limits.MaxArchiveBytes, FileAccess::TLinks::Refuse);
    if (!archive.Ok())
        throw EUpdateRefused(archive.Error);
    VerifyUpdate(archive.Bytes, FManifest, ProgramEntryOf(zip), FSettings.PublicKey, FRunningVersion,
                 FSettings.Limits);
    const QString written = FileAccess::ReplaceFile(ManifestFileOf(zip), FManifest.DocumentLines());
    if (!written.isEmpty())
        throw EUpdateRefused(QStringLiteral("Cannot write %1: %2").arg(ManifestFileOf(zip), written));

    const QString installed = FPlatform.RunningProgram();
    if (!FPlatform.RunWithAdministratorRights(installed, {QStringLiteral("setup"), zip}, installed)) {
        qWarning("Update: the installation did not succeed");
        return false;
    }
    FPlatform.EndApplication();
    return true;
}
