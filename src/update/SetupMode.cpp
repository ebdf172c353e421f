#include "SetupMode.h"

#include "FileAccess.h"
#include "MyApp.h"
#include "UpdatePlatform.h"
#include "VersionCheck.h"

#include <QFileInfo>
#include <QThread>

TSetupEnvironment TSetupEnvironment::System()
{
    TSetupEnvironment environment;
    environment.Wait = [](int milliseconds) { QThread::msleep(ulong(milliseconds)); };
    environment.HasAdministratorRights = UpdatePlatform::CanReplaceFile;
    environment.WriteFile = UpdatePlatform::ReplaceFileWithBytes;
    environment.CopyFile = UpdatePlatform::ReplaceFileWithCopy;
    environment.Start = UpdatePlatform::StartAsUser;
    environment.RunningProgram = UpdatePlatform::RunningProgramPath();
    environment.RunningVersion = MyApp().Version;
    environment.PublicKey = MyApp().UpdatePublicKey;
    return environment;
}

QString BackupFileName(const QString& program)
{
    const QFileInfo file(program);
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    return program.left(program.lastIndexOf(QLatin1Char('/')) + 1) + file.completeBaseName() +
           QStringLiteral("_previous") + suffix;
}

bool CopyMe(const QByteArray& program, const QString& dest, const TSetupEnvironment& environment)
{
    if (!environment.HasAdministratorRights(dest))
        return false;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        environment.Wait(kCopyAttemptPauseMs);
        environment.CopyFile(dest, BackupFileName(dest));
        if (environment.WriteFile(program, dest))
            return true;
    }
    return false;
}

bool StartMe(const QString& location, const TSetupEnvironment& environment)
{
    environment.Wait(kStartPauseMs);
    return QFileInfo::exists(location) && environment.Start(location);
}

bool IsSetupModeCommandLine(const QStringList& arguments)
{
    return arguments.size() == 2 && arguments[0] == QLatin1String("setup");
}

namespace {

// The manifest's lines: a few short ones.
constexpr qint64 kMaxManifestBytes = 4096;

// A file of the download, read once through a descriptor; a link in its
// place is not followed.
QByteArray ReadDownloaded(const QString& path, qint64 maxBytes)
{
    const FileAccess::TFileRead read = FileAccess::ReadRegularFile(path, maxBytes, FileAccess::TLinks::Refuse);
    if (!read.Ok())
        throw EUpdateRefused(read.Error);
    return read.Bytes;
}

// The verified program of the archive at path.
QByteArray VerifiedProgram(const QString& archive, const TSetupEnvironment& environment)
{
    const std::optional<TVersionDocument> manifest =
        TVersionDocument::Parse(ReadDownloaded(ManifestFileOf(archive), kMaxManifestBytes));
    if (!manifest)
        throw EUpdateRefused(QStringLiteral("%1 is no manifest").arg(ManifestFileOf(archive)));
    return VerifyUpdate(ReadDownloaded(archive, environment.Limits.MaxArchiveBytes),
                        TUpdateManifest::FromDocument(*manifest), ProgramEntryOf(archive), environment.PublicKey,
                        environment.RunningVersion, environment.Limits);
}

}  // namespace

int RunSetupMode(const QStringList& arguments, const TSetupEnvironment& environment)
{
    if (!IsSetupModeCommandLine(arguments) || arguments[1].isEmpty())
        return SetupUsage;
    QByteArray program;
    try {
        program = VerifiedProgram(arguments[1], environment);
    } catch (const EUpdateRefused& refused) {
        qWarning("Update refused: %s", qPrintable(refused.Message()));
        return SetupRefused;
    }
    if (!CopyMe(program, environment.RunningProgram, environment)) {
        qWarning("Update: %s cannot be replaced", qPrintable(environment.RunningProgram));
        return SetupFailed;
    }
    if (!StartMe(environment.RunningProgram, environment))
        qWarning("Update: the updated %s could not be started", qPrintable(environment.RunningProgram));
    return SetupInstalled;
}
