#include "SetupMode.h"
#include "TestHttpServer.h"
#include "UpdatePlatform.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using UpdatePlatform::TLaunch;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& content, QFileDevice::Permissions permissions)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    QFile::setPermissions(path, permissions);
}

constexpr QFileDevice::Permissions kInstalled = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther;
// The permission bits of owner, group and others (Qt also reports the current user's).
constexpr QFileDevice::Permissions kModeBits = QFileDevice::Permissions(0x7077);
constexpr QFileDevice::Permissions kDownloaded =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

TEST(SetupModeTest, RecognisesExactlySetupAndAPath)
{
    EXPECT_TRUE(IsSetupModeCommandLine({"setup", "/opt/tarnwick/Tarnwick"}));
    EXPECT_FALSE(IsSetupModeCommandLine({"setup"}));
    EXPECT_FALSE(IsSetupModeCommandLine({"setup", "/opt/Tarnwick", "more"}));
    EXPECT_FALSE(IsSetupModeCommandLine({"Setup", "/opt/Tarnwick"}));
    EXPECT_FALSE(IsSetupModeCommandLine({"statement.pdf", "out.qif"}));
}

TEST(SetupModeTest, BackupSitsBesideTheProgram)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/tarnwick/Tarnwick", "/opt/tarnwick/Tarnwick_previous"},
        {"/opt/tarnwick/Tarnwick.exe", "/opt/tarnwick/Tarnwick_previous.exe"},
        {"/opt/tar.nwick/Tarnwick", "/opt/tar.nwick/Tarnwick_previous"},
        {"Tarnwick", "Tarnwick_previous"},
    };
    for (const auto& [program, backup] : cases)
        EXPECT_EQ(BackupFileName(program), backup);
}

// The setup mode against a real folder, with the pauses recorded instead of
// waited and the old program's file held for some attempts.
TEST(SetupModeTest, CopiesWithBackupRetriesAndFallsBackToAWindowedStart)
{
    struct Case {
        const char* name;
        bool rights;
        int heldAttempts;  // attempts at which the old program cannot be replaced
        bool startSucceeds;
        bool forAnotherUser;
        TSetupModeResult result;
        QList<int> waits;
        bool replaced;
    };
    const Case cases[] = {
        {"free at once", true, 0, true, false, TSetupModeResult::EndProcess, {1000, 500}, true},
        {"held twice", true, 2, true, false, TSetupModeResult::EndProcess, {1000, 1000, 1000, 500}, true},
        {"held for good", true, 99, true, false, TSetupModeResult::ContinueWindowed, {1000, 1000, 1000, 1000},
         false},
        {"no administrator rights", false, 0, true, false, TSetupModeResult::ContinueWindowed, {}, false},
        {"updated program does not start", true, 0, false, false, TSetupModeResult::ContinueWindowed,
         {1000, 500}, true},
        {"held for good, for another user", true, 99, true, true, TSetupModeResult::EndProcess,
         {1000, 1000, 1000, 1000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString target = folder.filePath("Tarnwick");
        const QString running = folder.filePath("downloaded");
        WriteFile(target, "old program", kInstalled);
        WriteFile(running, "new program", kDownloaded);

        QList<int> waits;
        int targetCopies = 0;
        QStringList starts;
        TSetupEnvironment environment;
        environment.Wait = [&](int ms) { waits.append(ms); };
        environment.HasAdministratorRights = [&](const QString& file) { return c.rights && file == target; };
        environment.CopyFile = [&](const QString& from, const QString& to) {
            if (to == target && ++targetCopies <= c.heldAttempts)
                return false;
            return UpdatePlatform::ReplaceFileWithCopy(from, to);
        };
        environment.Start = [&](const QString& program) {
            starts.append(program);
            return c.startSucceeds;
        };
        environment.RunningProgram = running;
        environment.ActsForAnotherUser = c.forAnotherUser;

        EXPECT_EQ(RunSetupMode({"setup", target}, environment), c.result);
        EXPECT_EQ(waits, c.waits);
        EXPECT_EQ(targetCopies, c.rights ? std::min(c.heldAttempts + 1, kCopyAttempts) : 0);
        EXPECT_EQ(ReadAll(target), c.replaced ? "new program" : "old program");
        EXPECT_EQ(QFile::permissions(target) & kModeBits, kInstalled);
        EXPECT_EQ(ReadAll(BackupFileName(target)), c.rights ? "old program" : "<missing>");
        // The updated program, or for another user the new one's own window.
        EXPECT_EQ(starts, c.replaced ? QStringList{target}
                                     : c.forAnotherUser ? QStringList{running} : QStringList{});
    }
}

TEST(SetupModeTest, ARunningProgramCanBeReplaced)
{
    EnsureCoreApplication();
    const QString sleep = QStandardPaths::findExecutable("sleep");
    ASSERT_FALSE(sleep.isEmpty());
    QTemporaryDir folder;
    const QString target = folder.filePath("Tarnwick");
    const QString update = folder.filePath("update");
    ASSERT_TRUE(QFile::copy(sleep, target));
    WriteFile(update, "#!/bin/sh\necho updated\n", kDownloaded);

    QProcess running;
    running.start(target, {"30"});
    ASSERT_TRUE(running.waitForStarted());
    EXPECT_FALSE(QFile(target).open(QIODevice::WriteOnly));  // the system holds a running program's file
    EXPECT_TRUE(UpdatePlatform::ReplaceFileWithCopy(update, target));
    EXPECT_EQ(ReadAll(target), "#!/bin/sh\necho updated\n");
    running.kill();
    running.waitForFinished();
}

// The program itself, started as an update would start it: it replaces the
// old program, keeping it as the backup (that the updated one is started is
// shown above).
TEST(SetupModeTest, TheProgramInSetupModeReplacesTheOldOne)
{
    EnsureCoreApplication();
    QTemporaryDir folder;
    const QString downloaded = folder.filePath("downloaded");
    const QString target = folder.filePath("Tarnwick");
    const QString started = folder.filePath("started");
    ASSERT_TRUE(QFile::copy(TARNWICK_BINARY, downloaded));
    // The old program; once replaced, the updated one is started instead of it.
    WriteFile(target, "#!/bin/sh\ntouch '" + started.toUtf8() + "'\n", kInstalled);

    QProcess program;
    program.start(downloaded, {"setup", target});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(ReadAll(target), ReadAll(TARNWICK_BINARY));
    EXPECT_EQ(QFile::permissions(target) & kModeBits, kInstalled);
    EXPECT_EQ(ReadAll(BackupFileName(target)), "#!/bin/sh\ntouch '" + started.toUtf8() + "'\n");
    EXPECT_FALSE(QFile::exists(started));  // the old program never ran
}

TEST(SetupModeTest, LaunchesWithRightsThroughPkexecOnlyWhenNeeded)
{
    const QString program = "/tmp/tarnwick-update-1000/Tarnwick";
    const QStringList arguments = {"setup", "/opt/tarnwick/Tarnwick"};
    QProcessEnvironment environment;
    environment.insert("DISPLAY", ":0");
    environment.insert("XAUTHORITY", "/home/ann/.Xauthority");
    environment.insert("HOME", "/home/ann");

    struct Case {
        const char* name;
        bool canReplace;
        QString pkexec, env;
        TLaunch launch;
    };
    const Case cases[] = {
        {"rights already", true, "/usr/bin/pkexec", "/usr/bin/env", {program, arguments}},
        {"no pkexec", false, "", "/usr/bin/env", {program, arguments}},
        {"pkexec", false, "/usr/bin/pkexec", "/usr/bin/env",
         {"/usr/bin/pkexec",
          {"/usr/bin/env", "DISPLAY=:0", "XAUTHORITY=/home/ann/.Xauthority", program, "setup",
           "/opt/tarnwick/Tarnwick"}}},
        {"pkexec without env", false, "/usr/bin/pkexec", "",
         {"/usr/bin/pkexec", {program, "setup", "/opt/tarnwick/Tarnwick"}}},
    };
    for (const Case& c : cases) {
        const TLaunch launch = UpdatePlatform::ElevatedLaunch(program, arguments, c.canReplace, c.pkexec, c.env,
                                                              environment);
        EXPECT_EQ(launch.Program, c.launch.Program) << c.name;
        EXPECT_EQ(launch.Arguments, c.launch.Arguments) << c.name;
    }

    const UpdatePlatform::TInvokingUser ann{1000, 1001, "ann", "/home/ann"};
    EXPECT_EQ(UpdatePlatform::UserLaunch("/opt/Tarnwick", std::nullopt, "/usr/bin/setpriv"),
              (TLaunch{"/opt/Tarnwick", {}}));
    EXPECT_EQ(UpdatePlatform::UserLaunch("/opt/Tarnwick", ann, ""), (TLaunch{"/opt/Tarnwick", {}}));
    EXPECT_EQ(UpdatePlatform::UserLaunch("/opt/Tarnwick", ann, "/usr/bin/setpriv"),
              (TLaunch{"/usr/bin/setpriv",
                       {"--reuid=1000", "--regid=1001", "--init-groups", "--", "/opt/Tarnwick"}}));
}

// The download goes into a folder only this user can enter; a name planted
// by someone else in the shared temporary folder is never used.
TEST(UpdatePlatformTest, TheTemporaryFolderIsPrivate)
{
    QTemporaryDir shared;
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(shared.path()));
    const QString expected = shared.path() + "/tarnwick-update-" + QString::number(geteuid()) + "/";

    EXPECT_EQ(UpdatePlatform::PrivateTemporaryFolder(), expected);
    EXPECT_EQ(QFile::permissions(expected) & kModeBits, kDownloaded);
    QFile::setPermissions(expected, kInstalled);
    EXPECT_EQ(UpdatePlatform::PrivateTemporaryFolder(), expected);
    EXPECT_EQ(QFile::permissions(expected) & kModeBits, kDownloaded);

    QDir(expected).removeRecursively();
    ASSERT_TRUE(QFile::link(shared.path(), expected.chopped(1)));
    EXPECT_EQ(UpdatePlatform::PrivateTemporaryFolder(), QString());

    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
}

}  // namespace
