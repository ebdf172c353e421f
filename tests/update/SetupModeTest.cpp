#include "SetupMode.h"
#include "TestHttpServer.h"
#include "UpdatePlatform.h"
#include "UpdateTestKit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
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

// The installation step against a real folder: a downloaded archive and its
// manifest, the installed program, and the pauses recorded instead of waited.
class SetupModeInstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ReleaseKey = new QByteArray(GenerateEd25519PrivateKeyPem());
        OtherKey = new QByteArray(GenerateEd25519PrivateKeyPem());
    }
    static void TearDownTestSuite()
    {
        delete ReleaseKey;
        delete OtherKey;
    }

    void SetUp() override
    {
        WriteFile(target, "old program", kInstalled);
        environment.Wait = [this](int ms) { waits.append(ms); };
        environment.HasAdministratorRights = [this](const QString& file) { return rights && file == target; };
        environment.WriteFile = [this](const QByteArray& bytes, const QString& to) {
            if (to == target && ++targetWrites <= heldAttempts)
                return false;
            return UpdatePlatform::ReplaceFileWithBytes(bytes, to);
        };
        environment.CopyFile = UpdatePlatform::ReplaceFileWithCopy;
        environment.Start = [this](const QString& program) {
            starts.append(program);
            return true;
        };
        environment.RunningProgram = target;
        environment.RunningVersion = "3.0.6.7";
        environment.PublicKey = Ed25519PublicKeyBase64(*ReleaseKey);
    }

    // Puts a release where the program that asked for the update left it.
    void Download(const TTestRelease& release) const
    {
        WriteFile(archive, release.Archive, kDownloaded);
        WriteFile(ManifestFileOf(archive), release.Manifest.DocumentLines(), kDownloaded);
    }

    int Run() { return RunSetupMode({"setup", archive}, environment); }

    static inline QByteArray* ReleaseKey = nullptr;
    static inline QByteArray* OtherKey = nullptr;
    QTemporaryDir folder;
    const QString target = folder.filePath("Tarnwick");
    const QString archive = folder.filePath("download/Tarnwick.zip");
    const QByteArray program = ProgramBytes(20000);
    TSetupEnvironment environment;
    bool rights = true;
    int heldAttempts = 0;  // attempts at which the old program cannot be replaced
    int targetWrites = 0;
    QList<int> waits;
    QStringList starts;
};

TEST_F(SetupModeInstallTest, InstallsTheVerifiedProgramWithBackupRetriesAndStartsIt)
{
    struct Case {
        const char* name;
        bool rights;
        int heldAttempts;
        int status;
        QList<int> waits;
    };
    const Case cases[] = {
        {"free at once", true, 0, SetupInstalled, {1000, 500}},
        {"held twice", true, 2, SetupInstalled, {1000, 1000, 1000, 500}},
        {"held for good", true, 99, SetupFailed, {1000, 1000, 1000, 1000}},
        {"no administrator rights", false, 0, SetupFailed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(target, "old program", kInstalled);
        QFile::remove(BackupFileName(target));
        Download(MakeRelease("3.0.6.8", SignedProgramArchive(program, *ReleaseKey), *ReleaseKey));
        rights = c.rights;
        heldAttempts = c.heldAttempts;
        targetWrites = 0;
        waits.clear();
        starts.clear();

        EXPECT_EQ(Run(), c.status);
        EXPECT_EQ(waits, c.waits);
        const bool installed = c.status == SetupInstalled;
        EXPECT_EQ(ReadAll(target), installed ? program : "old program");
        EXPECT_EQ(QFile::permissions(target) & kModeBits, kInstalled);
        EXPECT_EQ(ReadAll(BackupFileName(target)), c.rights ? "old program" : "<missing>");
        EXPECT_EQ(starts, installed ? QStringList{target} : QStringList{});
    }
}

// Nothing is installed unless every check passes, in its order: the
// manifest's signature, a newer version, the archive the manifest names, the
// program's own signature.
TEST_F(SetupModeInstallTest, RefusesWhatFailsAnyCheck)
{
    const QByteArray good = SignedProgramArchive(program, *ReleaseKey);
    const QByteArray foreignProgram = SignedProgramArchive(program, *OtherKey);
    TTestRelease forged = MakeRelease("3.0.6.8", good, *ReleaseKey);
    forged.Manifest.Version = "3.0.6.9";  // the signature no longer fits
    struct Case {
        const char* name;
        TTestRelease release;
    };
    const Case cases[] = {
        {"manifest signed with another key", MakeRelease("3.0.6.8", good, *OtherKey)},
        {"manifest changed after signing", forged},
        {"the running version served again", MakeRelease("3.0.6.7", good, *ReleaseKey)},
        {"an older signed build", MakeRelease("3.0.6.0", good, *ReleaseKey)},
        {"another archive than the manifest names", {good + "x", MakeRelease("3.0.6.8", good, *ReleaseKey).Manifest}},
        {"program signed with another key", MakeRelease("3.0.6.8", foreignProgram, *ReleaseKey)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Download(c.release);
        EXPECT_EQ(Run(), SetupRefused);
        EXPECT_EQ(ReadAll(target), "old program");
        EXPECT_TRUE(starts.isEmpty());
    }

    // Without a manifest, or with a link in the archive's place.
    Download(MakeRelease("3.0.6.8", good, *ReleaseKey));
    QFile::remove(ManifestFileOf(archive));
    EXPECT_EQ(Run(), SetupRefused);
    Download(MakeRelease("3.0.6.8", good, *ReleaseKey));
    const QString elsewhere = folder.filePath("elsewhere.zip");
    ASSERT_TRUE(QFile::rename(archive, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, archive));
    EXPECT_EQ(Run(), SetupRefused);
    EXPECT_EQ(ReadAll(target), "old program");
    EXPECT_EQ(RunSetupMode({"setup", ""}, environment), SetupUsage);
}

// Another process of the user may change the downloaded files at any time:
// what is installed is what was read once and verified, never bytes read
// again from the file.
TEST_F(SetupModeInstallTest, InstallsTheBytesItVerifiedWhateverHappensToTheFileAfterwards)
{
    Download(MakeRelease("3.0.6.8", SignedProgramArchive(program, *ReleaseKey), *ReleaseKey));
    const auto write = environment.WriteFile;
    environment.WriteFile = [&](const QByteArray& bytes, const QString& to) {
        WriteFile(archive, SignedProgramArchive("#!/bin/sh\nsteal\n", *OtherKey), kDownloaded);
        return write(bytes, to);
    };
    EXPECT_EQ(Run(), SetupInstalled);
    EXPECT_EQ(ReadAll(target), program);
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
    EXPECT_TRUE(UpdatePlatform::ReplaceFileWithBytes("#!/bin/sh\necho again\n", target));
    EXPECT_EQ(ReadAll(target), "#!/bin/sh\necho again\n");
    running.kill();
    running.waitForFinished();
}

// The program itself in setup mode: an archive it cannot verify (this build
// holds no release key) is refused with its status, the installed file stays,
// and nothing is started: no window opens and no program outlives the test.
TEST(SetupModeTest, TheProgramInSetupModeRefusesAnArchiveItCannotVerify)
{
    EnsureCoreApplication();
    QTemporaryDir folder;
    const QString installed = folder.filePath("Tarnwick");
    const QString archive = folder.filePath("Tarnwick.zip");
    ASSERT_TRUE(QFile::copy(TARNWICK_BINARY, installed));
    const QByteArray key = GenerateEd25519PrivateKeyPem();
    const TTestRelease release =
        MakeRelease("9999", SignedProgramArchive("#!/bin/sh\necho hostile\n", key), key);
    WriteFile(archive, release.Archive, kDownloaded);
    WriteFile(ManifestFileOf(archive), release.Manifest.DocumentLines(), kDownloaded);

    QProcess program;
    program.start(installed, {"setup", archive});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), SetupRefused) << program.readAllStandardError().toStdString();
    EXPECT_EQ(ReadAll(installed), ReadAll(TARNWICK_BINARY));
    EXPECT_FALSE(QFile::exists(BackupFileName(installed)));
}

// The program that asks for the update waits for the installation step and
// learns from its status whether it worked.
TEST(SetupModeTest, RunningWithRightsWaitsForTheStepAndTakesItsStatus)
{
    EnsureCoreApplication();
    QTemporaryDir folder;
    const QString target = folder.filePath("Tarnwick");
    WriteFile(target, "old", kInstalled);  // writable: no pkexec is needed
    const QString shell = UpdatePlatform::SystemProgram("sh");
    ASSERT_FALSE(shell.isEmpty());
    EXPECT_TRUE(UpdatePlatform::RunWithAdministratorRights(shell, {"-c", "exit 0"}, target));
    EXPECT_FALSE(UpdatePlatform::RunWithAdministratorRights(shell, {"-c", "exit 1"}, target));
    EXPECT_FALSE(UpdatePlatform::RunWithAdministratorRights(folder.filePath("missing"), {}, target));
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

// pkexec, env and setpriv are the system's own, whatever the user's PATH
// holds: a program of the same name planted there is never run.
TEST(UpdatePlatformTest, HelpersAreFoundByTheirAbsolutePathOnly)
{
    QTemporaryDir planted;
    for (const char* name : {"pkexec", "env", "setpriv", "sh"})
        WriteFile(planted.filePath(name), "#!/bin/sh\necho planted\n", kInstalled);
    const QByteArray previous = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(planted.path()) + ":" + previous);
    for (const char* name : {"env", "sh"}) {
        const QString found = UpdatePlatform::SystemProgram(name);
        EXPECT_TRUE(found == QString("/usr/bin/") + name || found == QString("/bin/") + name) << found.toStdString();
    }
    EXPECT_FALSE(UpdatePlatform::SystemProgram("pkexec").startsWith(planted.path()));
    qputenv("PATH", previous);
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
