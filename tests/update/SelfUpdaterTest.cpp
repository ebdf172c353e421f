#include "MyApp.h"
#include "SelfUpdater.h"
#include "Signer.h"
#include "TestHttpServer.h"
#include "UpdateCheck.h"
#include "UpdatePlatform.h"
#include "SetupMode.h"
#include "UpdateTestKit.h"
#include "ZipBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr QFileDevice::Permissions kModeBits = QFileDevice::Permissions(0x7077);  // owner, group, others

const char* const kUpToDate = "The application is up to date";
const char* const kNotAvailable = "Updates are not available at this moment";

// The update dialog, played by the test: it presses "Later" at once, or
// "Update Now" and then perhaps "Later" at a given progress report.
class TFakeUpdatePrompt : public IUpdatePrompt, public IUpdateDialogView {
public:
    bool PressUpdateNow = false;
    int LaterAtProgressReport = 0;  // 0: never during the download

    int Shown = 0;
    QString Version, Description, ProductURLLabel, ProductURL;
    QList<int> Progress;  // the positions the bar showed
    bool UpdateEnabled = true;
    int CancelAnswers = 0;  // how often the dialog told the updater to stop
    QList<TUpdateDialogResult> Closes;

    TUpdateDialogResult ShowUpdate(const QString& version, const QString& description, const QString& label,
                                   const QString& url, const TUpdateProceedProc& proceed) override
    {
        ++Shown;
        Version = version;
        Description = description;
        ProductURLLabel = label;
        ProductURL = url;
        TUpdateDialogFlow flow(*this);
        FFlow = &flow;
        // The updater's questions are counted on their way to the dialog.
        const auto countingProceed = [&](const TUpdateProgressProc& progress, const TUpdateCancelProc& cancel,
                                         const TUpdateFailureProc& failure) {
            return proceed(
                progress,
                [&] {
                    const bool stop = cancel();
                    CancelAnswers += stop ? 1 : 0;
                    return stop;
                },
                failure);
        };
        if (PressUpdateNow)
            flow.UpdateNow(countingProceed);
        else
            flow.Later();
        FFlow = nullptr;
        return flow.Result();
    }

    void SetUpdateEnabled(bool enabled) override { UpdateEnabled = enabled; }
    void ShowProgress(int position) override
    {
        Progress.append(position);
        if (Progress.size() == LaterAtProgressReport)
            FFlow->Later();
    }
    void ProcessPendingEvents() override {}
    void Close(TUpdateDialogResult result) override { Closes.append(result); }

private:
    TUpdateDialogFlow* FFlow = nullptr;
};

// The system as the updater sees it: the installation step is the real
// setup mode, run in this process against an installed program in a folder
// of the test's.
class TFakeUpdatePlatform : public IUpdatePlatform {
public:
    struct TRun {
        QString Program;
        QStringList Arguments;
        QString Target;
        bool ManifestBeside = false;  // the manifest lay beside the archive
    };
    QString Folder;
    QString Installed;
    QString PublicKey;
    bool RunSucceeds = true;  // false: the step does not even start (pkexec cancelled)
    QList<TRun> Runs;
    int EndRequests = 0;

    QString TemporaryFolder() override { return Folder; }
    QString RunningProgram() override { return Installed; }
    bool RunWithAdministratorRights(const QString& program, const QStringList& arguments,
                                    const QString& target) override
    {
        Runs.append({program, arguments, target, QFile::exists(ManifestFileOf(arguments.value(1)))});
        if (!RunSucceeds)
            return false;
        TSetupEnvironment environment = TSetupEnvironment::System();
        environment.Wait = [](int) {};
        environment.HasAdministratorRights = [](const QString&) { return true; };
        environment.Start = [](const QString&) { return true; };
        environment.RunningProgram = Installed;
        environment.RunningVersion = "3.0.6.7";
        environment.PublicKey = PublicKey;
        return RunSetupMode(arguments, environment) == SetupInstalled;
    }
    void EndApplication() override { ++EndRequests; }
};

class SelfUpdaterTest : public ::testing::Test {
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
        platform.Folder = temporary.path() + "/";
        platform.Installed = installedFolder.filePath("Tarnwick");
        platform.PublicKey = Ed25519PublicKeyBase64(*ReleaseKey);
        QFile installed(platform.Installed);
        ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
        installed.write("old program");
        app.Version = "3.0.6.7";
        app.VersionURL = server.Url("/version.txt?version=3.0.6.7").toString();
        app.DownloadURL = server.Url("/download/Tarnwick.zip?version=3.0.6.7").toString();
        app.DownloadWebURL = "https://tarnwick.example/download/";
        app.UpdatePublicKey = Ed25519PublicKeyBase64(*ReleaseKey);
    }

    void ServeVersion(const QByteArray& document)
    {
        TTestHttpResponse response;
        response.Body = document;
        server.Serve("/version.txt", response);
    }

    // A newer version, its signed manifest and its archive.
    void ServeUpdate(const QByteArray& archive, bool sendLength = true)
    {
        ServeRelease(MakeRelease("3.0.6.8", archive, *ReleaseKey), sendLength);
    }

    void ServeRelease(const TTestRelease& release, bool sendLength = true)
    {
        ServeVersion(release.VersionDocument());
        TTestHttpResponse response;
        response.Body = release.Archive;
        response.SendContentLength = sendLength;
        server.Serve("/download/Tarnwick.zip", response);
    }

    static QByteArray SignedArchive(const QByteArray& program, quint16 method = TZipBuilder::kDeflated,
                                    const QByteArray& name = "Tarnwick")
    {
        return SignedProgramArchive(program, *ReleaseKey, method, name);
    }

    QByteArray InstalledProgram() const
    {
        QFile file(platform.Installed);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Nothing of a download is left in the temporary folder.
    bool DownloadRemoved() const { return QDir(temporary.path()).entryList(QDir::Files).isEmpty(); }

    TUpdateOutcome RunCheck()
    {
        return RunUpdateCheck(app, prompt, platform, [this](const QString& text) { messages.append(text); });
    }

    QString ArchiveFile() const { return temporary.filePath("Tarnwick.zip"); }

    static inline QByteArray* ReleaseKey = nullptr;
    static inline QByteArray* OtherKey = nullptr;
    TTestHttpServer server;
    QTemporaryDir temporary;
    QTemporaryDir installedFolder;
    TFakeUpdatePrompt prompt;
    TFakeUpdatePlatform platform;
    TMyApp app;
    QStringList messages;
};

TEST_F(SelfUpdaterTest, ChecksTheVersionDocumentAndShowsTheDialogOnlyForANewerVersion)
{
    struct Case {
        const char* name;
        QByteArray document;  // empty: the server has no document
        bool unreachable;
        TUpdateOutcome outcome;
        bool dialog;
        QStringList messages;
    };
    const Case cases[] = {
        {"newer, then Later", "version=3.0.6.8\ndescription=New bank layouts\n", false, TUpdateOutcome::NoOutcome,
         true, {}},
        {"same version", "version=3.0.6.7\ndescription=x\n", false, TUpdateOutcome::UpToDate, false, {kUpToDate}},
        {"older version", "version=2.9\n", false, TUpdateOutcome::UpToDate, false, {kUpToDate}},
        {"no version line", "description=Nothing to say\n", false, TUpdateOutcome::NoOutcome, false, {}},
        {"a captive portal's page", "<html><body>Log in</body></html>\n", false, TUpdateOutcome::NoOutcome, false,
         {}},
        {"no document", {}, false, TUpdateOutcome::NoOutcome, false, {}},
        {"unreachable server", "version=9\n", true, TUpdateOutcome::NoOutcome, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestHttpServer caseServer;
        TTestHttpResponse document;
        document.Body = c.document;
        if (!c.document.isEmpty())
            caseServer.Serve("/version.txt", document);
        app.VersionURL = c.unreachable ? TTestHttpServer::UnreachableUrl().toString()
                                       : caseServer.Url("/version.txt?version=3.0.6.7").toString();
        prompt = TFakeUpdatePrompt();
        messages.clear();

        EXPECT_EQ(RunCheck(), c.outcome);
        EXPECT_EQ(prompt.Shown, c.dialog ? 1 : 0);
        EXPECT_EQ(messages, c.messages);
        EXPECT_TRUE(platform.Runs.isEmpty());
        if (!c.unreachable && !c.document.isEmpty()) {
            EXPECT_EQ(caseServer.Requests().first().Target, "/version.txt?version=3.0.6.7");
        }
    }
}

TEST_F(SelfUpdaterTest, TheDialogShowsTheNewVersionAndItsDescription)
{
    ServeVersion("version=3.0.6.8\ndescription=New bank layouts\n");
    EXPECT_EQ(RunCheck(), TUpdateOutcome::NoOutcome);
    EXPECT_EQ(prompt.Version, "3.0.6.8");
    EXPECT_EQ(prompt.Description, "New bank layouts");
    EXPECT_EQ(prompt.ProductURLLabel, "https://tarnwick.example/download/");
    EXPECT_EQ(prompt.ProductURL, "https://tarnwick.example/download/");
    EXPECT_EQ(prompt.Closes, QList<TUpdateDialogResult>{TUpdateDialogResult::Cancel});
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SelfUpdaterTest, UpdateNowHasTheInstalledProgramInstallTheVerifiedArchive)
{
    const QByteArray program = ProgramBytes(300000);
    struct Case {
        const char* name;
        QByteArray archive;
        bool sendLength;
    };
    const Case cases[] = {
        {"deflated program", SignedArchive(program), true},
        {"stored program named in capitals", SignedArchive(program, TZipBuilder::kStored, "TARNWICK"), true},
        {"no content length", SignedArchive(program), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeUpdate(c.archive, c.sendLength);
        prompt = TFakeUpdatePrompt();
        prompt.PressUpdateNow = true;
        platform.Runs.clear();
        platform.EndRequests = 0;

        EXPECT_EQ(RunCheck(), TUpdateOutcome::Started);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_FALSE(prompt.UpdateEnabled);
        EXPECT_EQ(prompt.Closes, QList<TUpdateDialogResult>{TUpdateDialogResult::Ok});
        ASSERT_FALSE(prompt.Progress.isEmpty());
        EXPECT_EQ(prompt.Progress.last(), 100);
        if (!c.sendLength) {
            EXPECT_EQ(prompt.Progress.first(), 100);
        }
        EXPECT_EQ(server.Requests().last().Target, "/download/Tarnwick.zip?version=3.0.6.7");

        // The installed program (by its own path) installs the archive.
        ASSERT_EQ(platform.Runs.size(), 1);
        EXPECT_EQ(platform.Runs[0].Program, platform.Installed);
        EXPECT_EQ(platform.Runs[0].Arguments, QStringList({"setup", ArchiveFile()}));
        EXPECT_EQ(platform.Runs[0].Target, platform.Installed);
        EXPECT_TRUE(platform.Runs[0].ManifestBeside);
        EXPECT_EQ(platform.EndRequests, 1);
        EXPECT_EQ(InstalledProgram(), program);
        EXPECT_TRUE(DownloadRemoved());
    }
}

// A manifest that is not the publisher's, or that offers the running or an
// older version, is refused before anything is downloaded.
TEST_F(SelfUpdaterTest, AManifestThatFailsItsChecksDownloadsNothing)
{
    const QByteArray archive = SignedArchive(ProgramBytes(1000));
    TTestRelease unsigned_ = MakeRelease("3.0.6.8", archive, *ReleaseKey);
    unsigned_.Manifest.Signature.clear();
    struct Case {
        const char* name;
        TTestRelease release;
        QByteArray documentVersion;  // what the document offers, when not the manifest's version
    };
    const Case cases[] = {
        {"no signature", unsigned_, {}},
        {"signed with another key", MakeRelease("3.0.6.8", archive, *OtherKey), {}},
        {"an old signed build offered as new", MakeRelease("3.0.6.1", archive, *ReleaseKey), "3.0.6.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeRelease(c.release);
        if (!c.documentVersion.isEmpty())
            ServeVersion(c.release.Manifest.DocumentLines().replace("version=" + c.release.Manifest.Version.toUtf8(),
                                                                    "version=" + c.documentVersion));
        prompt = TFakeUpdatePrompt();
        prompt.PressUpdateNow = true;
        messages.clear();
        const qsizetype requestsBefore = server.Requests().size();

        EXPECT_EQ(RunCheck(), TUpdateOutcome::Failed);
        EXPECT_EQ(messages, QStringList{kNotAvailable});
        EXPECT_EQ(server.Requests().size(), requestsBefore + 1);  // the version document only
        EXPECT_TRUE(platform.Runs.isEmpty());
        EXPECT_EQ(InstalledProgram(), "old program");
    }
}

TEST_F(SelfUpdaterTest, LaterDuringTheDownloadStopsItAndDeletesThePartialArchive)
{
    TTestHttpResponse stalled;
    stalled.Body = QByteArray(4 << 20, 'z');
    stalled.StallAfter = 256 * 1024;
    ServeVersion(MakeRelease("3.0.6.8", stalled.Body, *ReleaseKey).VersionDocument());
    server.Serve("/download/Tarnwick.zip", stalled);
    prompt.PressUpdateNow = true;
    prompt.LaterAtProgressReport = 1;

    EXPECT_EQ(RunCheck(), TUpdateOutcome::Failed);
    EXPECT_EQ(messages, QStringList{kNotAvailable});
    EXPECT_EQ(prompt.Closes, QList<TUpdateDialogResult>{TUpdateDialogResult::Abort});
    EXPECT_EQ(prompt.Progress.size(), 1);
    EXPECT_EQ(prompt.CancelAnswers, 1);
    EXPECT_TRUE(DownloadRemoved());
    EXPECT_TRUE(platform.Runs.isEmpty());
}

TEST_F(SelfUpdaterTest, ArchivesThatFailTheChecksInstallNothingAndAreRemoved)
{
    const QByteArray program = ProgramBytes(50000);
    const QByteArray good = SignedArchive(program);
    TZipBuilder otherKey;
    otherKey.Add("Tarnwick", program);
    otherKey.Add("Tarnwick.sig", SignEd25519(program, *OtherKey), TZipBuilder::kStored);
    TZipBuilder changedProgram;
    changedProgram.Add("Tarnwick", ProgramBytes(50000, 2));
    changedProgram.Add("Tarnwick.sig", SignEd25519(program, *ReleaseKey), TZipBuilder::kStored);
    TZipBuilder unsigned_;
    unsigned_.Add("Tarnwick", program);
    TZipBuilder wrongName;
    wrongName.Add("Tarnwick.exe", program);
    wrongName.Add("Tarnwick.exe.sig", SignEd25519(program, *ReleaseKey), TZipBuilder::kStored);
    TZipBuilder bzip2;
    bzip2.Add("Tarnwick", program, 12);
    bzip2.Add("Tarnwick.sig", SignEd25519(program, *ReleaseKey), TZipBuilder::kStored);

    struct Case {
        const char* name;
        TTestRelease release;
        bool served = true;  // false: the server has no archive
    };
    const Case cases[] = {
        {"damaged archive", MakeRelease("3.0.6.8", good.left(good.size() / 2), *ReleaseKey)},
        {"another archive than the manifest names", {good, MakeRelease("3.0.6.8", good + "x", *ReleaseKey).Manifest}},
        {"program signed with another key", MakeRelease("3.0.6.8", otherKey.Build(), *ReleaseKey)},
        {"program changed after signing", MakeRelease("3.0.6.8", changedProgram.Build(), *ReleaseKey)},
        {"no program signature", MakeRelease("3.0.6.8", unsigned_.Build(), *ReleaseKey)},
        {"no program entry", MakeRelease("3.0.6.8", wrongName.Build(), *ReleaseKey)},
        {"unsupported compression", MakeRelease("3.0.6.8", bzip2.Build(), *ReleaseKey)},
        {"no archive on the server", MakeRelease("3.0.6.8", good, *ReleaseKey), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeRelease(c.release);
        if (!c.served)
            server.Handle("/download/Tarnwick.zip", [](const TTestHttpRequest&) {
                TTestHttpResponse missing;
                missing.Status = 404;
                return missing;
            });
        prompt = TFakeUpdatePrompt();
        prompt.PressUpdateNow = true;
        messages.clear();

        EXPECT_EQ(RunCheck(), TUpdateOutcome::Failed);
        EXPECT_EQ(messages, QStringList{kNotAvailable});
        EXPECT_EQ(prompt.Closes, QList<TUpdateDialogResult>{TUpdateDialogResult::Abort});
        EXPECT_TRUE(DownloadRemoved());
        EXPECT_TRUE(platform.Runs.isEmpty());
        EXPECT_EQ(InstalledProgram(), "old program");
    }
}

// The installation step refused or never ran (the password was not given):
// the update failed, the download is removed, and this program goes on.
TEST_F(SelfUpdaterTest, AnInstallationThatDoesNotSucceedIsAFailure)
{
    ServeUpdate(SignedArchive(ProgramBytes(1000)));
    prompt.PressUpdateNow = true;
    platform.RunSucceeds = false;
    EXPECT_EQ(RunCheck(), TUpdateOutcome::Failed);
    EXPECT_EQ(messages, QStringList{kNotAvailable});
    EXPECT_EQ(platform.Runs.size(), 1);
    EXPECT_EQ(platform.EndRequests, 0);
    EXPECT_TRUE(DownloadRemoved());
}

TEST_F(SelfUpdaterTest, WithoutASafeFolderOrArchiveNameNothingIsDownloaded)
{
    ServeUpdate(SignedArchive(ProgramBytes(1000)));
    const std::pair<QString, QString> cases[] = {
        {"", "Tarnwick.zip"},              // no private temporary folder
        {"<temporary>", "Tarnwick"},       // the program would take the archive's name
        {"<temporary>", "../Tarnwick.zip"},
        {"<temporary>", ".zip"},
    };
    for (const auto& [folder, setupName] : cases) {
        SCOPED_TRACE(setupName.toStdString());
        platform.Folder = folder.isEmpty() ? QString() : temporary.path() + "/";
        app.SetupFileName = setupName;
        prompt = TFakeUpdatePrompt();
        prompt.PressUpdateNow = true;
        const qsizetype requestsBefore = server.Requests().size();
        EXPECT_EQ(RunCheck(), TUpdateOutcome::Failed);
        EXPECT_EQ(server.Requests().size(), requestsBefore + 1);  // the version document only
        EXPECT_TRUE(platform.Runs.isEmpty());
    }
}

}  // namespace
