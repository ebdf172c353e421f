#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// What the update needs from the operating system, the Linux way: rights to
// replace a file, starting a program with such rights (pkexec), starting the
// updated program as the user, copying over a program file, and a private
// folder for the download.
namespace UpdatePlatform {

// A program start: the program and its arguments, never a shell line.
struct TLaunch {
    QString Program;
    QStringList Arguments;
    bool operator==(const TLaunch&) const = default;
};

// The user who ran pkexec, when this process runs as root on their behalf.
struct TInvokingUser {
    uint Uid = 0;
    uint Gid = 0;
    QString Name;
    QString Home;
};

// "Administrator rights" for target: this process may replace the file,
// because it runs as root, or because the file (when it exists) and its
// folder are writable.
bool CanReplaceFile(const QString& target);

// The path of the running program.
QString RunningProgramPath();

// The system's own program of that name in /usr/bin or /bin, by its absolute
// path (never found through the user's PATH); empty when there is none.
QString SystemProgram(const QString& name);

// How to start program with rights to replace target: a plain start when the
// process already has them or pkexec is missing; otherwise through pkexec,
// handing on the variables that reach the user's display (pkexec drops them)
// through env.
TLaunch ElevatedLaunch(const QString& program, const QStringList& arguments, bool canReplaceTarget,
                       const QString& pkexecPath, const QString& envPath, const QProcessEnvironment& environment);

// How to start the updated program: as the invoking user through setpriv
// when this process runs as root for them, a plain start otherwise.
TLaunch UserLaunch(const QString& program, const std::optional<TInvokingUser>& user, const QString& setprivPath);

// The invoking user when this process runs as root under pkexec.
std::optional<TInvokingUser> PkexecInvokingUser();

// Runs program with arguments, with rights to replace target, and waits for
// it (the window goes on taking events); whether it ended with status 0.
bool RunWithAdministratorRights(const QString& program, const QStringList& arguments, const QString& target);

// Starts program (without arguments) detached, as the user who asked for the
// update.
bool StartAsUser(const QString& program);

// Copies from over to, overwriting: written beside to and renamed into place,
// so that to is never half written and a running program can be replaced.
// An existing file keeps its permissions and owner.
bool ReplaceFileWithCopy(const QString& from, const QString& to);

// The same with bytes in memory; a file made new is runnable by all and
// writable by its owner. A link or anything but a regular file at to is
// refused.
bool ReplaceFileWithBytes(const QByteArray& bytes, const QString& to);

// A folder only this user can enter, under the system's temporary folder,
// with a trailing "/"; empty when it cannot be made safe.
QString PrivateTemporaryFolder();

}  // namespace UpdatePlatform
