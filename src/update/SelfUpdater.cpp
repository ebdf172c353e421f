#include "SelfUpdater.h"

#include "HttpClient.h"
#include "SetupMode.h"
#include "SignatureCheck.h"
#include "UpdatePlatform.h"
#include "VersionCheck.h"
#include "ZipArchive.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A detached Ed25519 signature is 64 bytes; an entry claiming more is refused
// before it is read.
constexpr qint64 kMaxSignatureBytes = 1024;

// The extracted program: readable, writable and runnable by its owner only.
constexpr QFileDevice::Permissions kProgramPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The archive's name must be a plain file name with an extension: the
// program is put beside it under the name without the extension.
bool IsUsableArchiveName(const QString& name)
{
    const QFileInfo file(name);
    return !name.contains(QLatin1Char('/')) && !file.completeBaseName().isEmpty() && !file.suffix().isEmpty();
}

}  // namespace

QString TSystemUpdatePlatform::TemporaryFolder() { return UpdatePlatform::PrivateTemporaryFolder(); }

bool TSystemUpdatePlatform::StartWithAdministratorRights(const QString& program, const QStringList& arguments,
                                                         const QString& target)
{
    return UpdatePlatform::StartWithAdministratorRights(program, arguments, target);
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
                                      const QStringList& specialParams, const QString& setupURL,
                                      const QString& versionURL)
{
    FSetupName = setupName;
    FSetupURL = setupURL;
    FParameters = specialParams;

    THttpClient client;
    const TUpdateCheck check = CheckForUpdate(client, version, QUrl(versionURL), FSettings.VersionReadTimeoutMs);
    if (check.Status == TUpdateCheck::TStatus::Failed)
        return TUpdateOutcome::NoOutcome;
    if (check.Status == TUpdateCheck::TStatus::UpToDate)
        return TUpdateOutcome::UpToDate;

    const auto proceed = [this](const TUpdateProgressProc& progress, const TUpdateCancelProc& cancel,
                                const TUpdateFailureProc& failure) { return Proceed(progress, cancel, failure); };
    switch (FPrompt.ShowUpdate(check.Version, check.Description, productURL, productURL, proceed)) {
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

    bool started = false;
    const QString folder = FPlatform.TemporaryFolder();
    if (folder.isEmpty() || !IsUsableArchiveName(FSetupName))
        qWarning("Update: no safe temporary folder, or no usable archive name");
    else if (const QString zip = folder + FSetupName; RemoveOldProgram(zip) && DownloadArchive(zip))
        started = StartProgram(zip);

    if (FFailureProc)
        FFailureProc();
    return started;
}

bool TSelfUpdater::DownloadArchive(const QString& zip)
{
    if (QFile::exists(zip) && !QFile::remove(zip)) {
        qWarning("Update: cannot delete the old %s", qPrintable(zip));
        return false;
    }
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
    THttpClient client;
    const THttpResponse response = client.Download(QUrl(FSetupURL), file, callbacks,
                                                   {FSettings.DownloadReadTimeoutMs, FSettings.MaxArchiveBytes});
    file.close();
    if (!response.Ok || file.error() != QFileDevice::NoError) {
        if (!response.Cancelled)
            qWarning("Update: the download failed: %s", qPrintable(response.Error));
        QFile::remove(zip);
        return false;
    }
    return true;
}

QString TSelfUpdater::ProgramFileOf(const QString& zip)
{
    // On Linux the program carries no extension: Tarnwick.zip holds Tarnwick.
    const QFileInfo archive(zip);
    return archive.path() + QLatin1Char('/') + archive.completeBaseName();
}

bool TSelfUpdater::RemoveOldProgram(const QString& zip)
{
    // A program left by an earlier attempt must never be taken for this one's.
    const QString program = ProgramFileOf(zip);
    if (QFile::exists(program) && !QFile::remove(program)) {
        qWarning("Update: cannot delete the old %s", qPrintable(program));
        return false;
    }
    return true;
}

bool TSelfUpdater::StartProgram(const QString& zip)
{
    const QString program = ProgramFileOf(zip);
    if (!ExtractProgram(zip, program))
        return false;
    const QString target = FParameters.value(1);
    if (!FPlatform.StartWithAdministratorRights(program, FParameters, target)) {
        qWarning("Update: cannot start %s", qPrintable(program));
        return false;
    }
    FPlatform.EndApplication();
    return true;
}

bool TSelfUpdater::ExtractProgram(const QString& zip, const QString& program)
{
    try {
        TZipArchive archive(zip);
        const QString entryName = QFileInfo(program).fileName();
        const TZipEntry* entry = archive.FindEntry(entryName);
        const TZipEntry* signatureEntry = archive.FindEntry(SignatureEntryName(entryName));
        if (!entry)
            throw EZipError(QStringLiteral("The archive holds no \"%1\"").arg(entryName));
        if (!signatureEntry)
            throw EZipError(QStringLiteral("The archive holds no signature of \"%1\"").arg(entryName));
        const QByteArray content = archive.Extract(*entry, FSettings.MaxProgramBytes);
        const QByteArray signature = archive.Extract(*signatureEntry, kMaxSignatureBytes);
        // Nothing unverified is ever written: the program is checked in memory.
        if (!VerifyEd25519(content, signature, FSettings.PublicKey))
            throw EZipError(QStringLiteral("\"%1\" does not carry the publisher's signature").arg(entryName));

        QSaveFile file(program);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
            throw EZipError(QStringLiteral("Cannot write %1: %2").arg(program, file.errorString()));
        if (!QFile::setPermissions(program, kProgramPermissions))
            throw EZipError(QStringLiteral("Cannot make %1 runnable").arg(program));
    } catch (const EZipError& error) {
        qWarning("Update: %s", qPrintable(error.Message()));
        QFile::remove(program);
        return false;
    }
    return true;
}

bool TSelfUpdater::CopyMe(const QString& source, const QString& dest)
{
    return ::CopyMe(source, dest, TSetupEnvironment::System());
}

bool TSelfUpdater::StartMe(const QString& location) { return ::StartMe(location, TSetupEnvironment::System()); }
