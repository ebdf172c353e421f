#include "UpdatePlatform.h"

#include "FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UpdatePlatform {

namespace {

// The variables a windowed program needs to reach the user's session.
const char* const kSessionVariables[] = {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                                         "DBUS_SESSION_BUS_ADDRESS"};

constexpr qint64 kCopyChunk = 1024 * 1024;

bool StartDetached(const TLaunch& launch, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProgram(launch.Program);
    process.setArguments(launch.Arguments);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace

bool CanReplaceFile(const QString& target)
{
    if (geteuid() == 0)
        return true;
    const QFileInfo file(target);
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() && folder.isWritable() && (!file.exists() || file.isWritable());
}

QString RunningProgramPath()
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!self.isEmpty())
        return self;
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

TLaunch ElevatedLaunch(const QString& program, const QStringList& arguments, bool canReplaceTarget,
                       const QString& pkexecPath, const QString& envPath, const QProcessEnvironment& environment)
{
    if (canReplaceTarget || pkexecPath.isEmpty())
        return {program, arguments};
    QStringList pkexecArguments;
    if (!envPath.isEmpty()) {
        pkexecArguments.append(envPath);
        for (const char* name : kSessionVariables) {
            const QString variable = QString::fromLatin1(name);
            if (environment.contains(variable))
                pkexecArguments.append(variable + QLatin1Char('=') + environment.value(variable));
        }
    }
    pkexecArguments.append(program);
    pkexecArguments.append(arguments);
    return {pkexecPath, pkexecArguments};
}

TLaunch UserLaunch(const QString& program, const std::optional<TInvokingUser>& user, const QString& setprivPath)
{
    if (!user || setprivPath.isEmpty())
        return {program, {}};
    return {setprivPath,
            {QStringLiteral("--reuid=%1").arg(user->Uid), QStringLiteral("--regid=%1").arg(user->Gid),
             QStringLiteral("--init-groups"), QStringLiteral("--"), program}};
}

std::optional<TInvokingUser> PkexecInvokingUser()
{
    if (geteuid() != 0)
        return std::nullopt;
    bool ok = false;
    const uint uid = qEnvironmentVariable("PKEXEC_UID").toUInt(&ok);
    if (!ok || uid == 0)
        return std::nullopt;
    const passwd* entry = getpwuid(uid);
    if (!entry)
        return std::nullopt;
    return TInvokingUser{uid, uint(entry->pw_gid), QString::fromLocal8Bit(entry->pw_name),
                         QString::fromLocal8Bit(entry->pw_dir)};
}

QString SystemProgram(const QString& name)
{
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

bool RunWithAdministratorRights(const QString& program, const QStringList& arguments, const QString& target)
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const TLaunch launch = ElevatedLaunch(program, arguments, CanReplaceFile(target), SystemProgram("pkexec"),
                                          SystemProgram("env"), environment);
    QProcess process;
    process.setProgram(launch.Program);
    process.setArguments(launch.Arguments);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start();
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    return process.exitStatus() == QProcess::NormalExit && process.error() == QProcess::UnknownError &&
           process.exitCode() == 0;
}

bool StartAsUser(const QString& program)
{
    const std::optional<TInvokingUser> user = PkexecInvokingUser();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (user) {
        environment.remove(QStringLiteral("PKEXEC_UID"));
        environment.insert(QStringLiteral("HOME"), user->Home);
        environment.insert(QStringLiteral("USER"), user->Name);
        environment.insert(QStringLiteral("LOGNAME"), user->Name);
    }
    return StartDetached(UserLaunch(program, user, SystemProgram(QStringLiteral("setpriv"))), environment);
}

bool ReplaceFileWithCopy(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo old(to);
    const bool existed = old.exists();
    const QFileDevice::Permissions permissions = existed ? old.permissions() : source.permissions();

    QSaveFile target(to);
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kCopyChunk);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            return false;
        }
    }
    if (!target.commit())
        return false;
    QFile::setPermissions(to, permissions);
    // A copy made with administrator rights goes to the old file's owner. If
    // that fails the new program is still in place, owned by root.
    if (existed && geteuid() == 0 && chown(QFile::encodeName(to).constData(), old.ownerId(), old.groupId()) != 0)
        qWarning("Cannot give %s back to its owner", qPrintable(to));
    return true;
}

bool ReplaceFileWithBytes(const QByteArray& bytes, const QString& to)
{
    const QFileInfo old(to);
    const bool existed = old.exists();
    const QString failed = FileAccess::ReplaceFile(to, bytes);
    if (!failed.isEmpty()) {
        qWarning("Cannot write %s: %s", qPrintable(to), qPrintable(failed));
        return false;
    }
    if (!existed)
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    if (existed && geteuid() == 0 && chown(QFile::encodeName(to).constData(), old.ownerId(), old.groupId()) != 0)
        qWarning("Cannot give %s back to its owner", qPrintable(to));
    return true;
}

QString PrivateTemporaryFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/tarnwick-update-") + QString::number(geteuid());
    const QByteArray path = QFile::encodeName(folder);
    mkdir(path.constData(), S_IRWXU);
    struct stat status {};
    if (lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid())
        return QString();
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && chmod(path.constData(), S_IRWXU) != 0)
        return QString();
    return folder + QLatin1Char('/');
}

}  // namespace UpdatePlatform
