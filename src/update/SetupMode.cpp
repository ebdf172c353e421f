#include "SetupMode.h"

#include "UpdatePlatform.h"

#include <QFileInfo>
#include <QThread>

TSetupEnvironment TSetupEnvironment::System()
{
    TSetupEnvironment environment;
    environment.Wait = [](int milliseconds) { QThread::msleep(ulong(milliseconds)); };
    environment.HasAdministratorRights = UpdatePlatform::CanReplaceFile;
    environment.CopyFile = UpdatePlatform::ReplaceFileWithCopy;
    environment.Start = UpdatePlatform::StartAsUser;
    environment.RunningProgram = UpdatePlatform::RunningProgramPath();
    environment.ActsForAnotherUser = UpdatePlatform::PkexecInvokingUser().has_value();
    return environment;
}

QString BackupFileName(const QString& program)
{
    const QFileInfo file(program);
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    return program.left(program.lastIndexOf(QLatin1Char('/')) + 1) + file.completeBaseName() +
           QStringLiteral("_previous") + suffix;
}

bool CopyMe(const QString& source, const QString& dest, const TSetupEnvironment& environment)
{
    if (!environment.HasAdministratorRights(dest))
        return false;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        environment.Wait(kCopyAttemptPauseMs);
        environment.CopyFile(dest, BackupFileName(dest));
        if (environment.CopyFile(source, dest))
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

bool ReplaceAndStart(const QStringList& arguments, const TSetupEnvironment& environment)
{
    if (!IsSetupModeCommandLine(arguments) || arguments[1].isEmpty())
        return false;
    const QString target = arguments[1];
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(environment.RunningProgram).canonicalFilePath())
        return false;  // nothing to replace
    return CopyMe(environment.RunningProgram, target, environment) && StartMe(target, environment);
}

}  // namespace

TSetupModeResult RunSetupMode(const QStringList& arguments, const TSetupEnvironment& environment)
{
    if (ReplaceAndStart(arguments, environment))
        return TSetupModeResult::EndProcess;
    if (environment.ActsForAnotherUser) {
        // Never a window with borrowed rights: the user's own start instead.
        environment.Start(environment.RunningProgram);
        return TSetupModeResult::EndProcess;
    }
    return TSetupModeResult::ContinueWindowed;
}
