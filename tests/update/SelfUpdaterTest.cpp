#include "MyApp.h"
#include "SelfUpdater.h"
#include "Signer.h"
#include "TestHttpServer.h"
#include "UpdateCheck.h"
#include "UpdatePlatform.h"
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

class TFakeUpdatePlatform : public IUpdatePlatform {
public:
    struct TStart {
        QString Program;
        QStringList Arguments;
        QString Target;
    };
    QString Folder;
    bool StartSucceeds = true;
    QList<TStart> Starts;
    int EndRequests = 0;

    QString TemporaryFolder() override { return Folder; }
    bool StartWithAdministratorRights(const QString& program, const QStringList& arguments,
                                      const QString& target) override
    {
        Starts.append({program, arguments, target});
        return StartSucceeds;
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

    // A newer version and its archive.
    void ServeUpdate(const QByteArray& archive, bool sendLength = true)
    {
        ServeVersion("version=3.0.6.8\ndescription=New bank layouts\n");
        TTestHttpResponse response;
        response.Body = archive;
        response.SendContentLength = sendLength;
        server.Serve("/download/Tarnwick.zip", response);
    }

    static QByteArray SignedArchive(const QByteArray& program, quint16 method = TZipBuilder::kDeflated,
                                    const QByteArray& name = "Tarnwick")
    {
        TZipBuilder builder;
        builder.Add("readme.txt", "Tarnwick for Linux\n");
        builder.Add(name, program, method);
        builder.Add(name + ".sig", SignEd25519(program, *ReleaseKey), TZipBuilder::kStored);
        return builder.Build();
    }

    TUpdateOutcome RunCheck()
    {
        return RunUpdateCheck(app, prompt, platform, [this](const QString& text) { messages.append(text); });
    }

    QString ProgramFile() const { return temporary.filePath("Tarnwick"); }
    QString ArchiveFile() const { return temporary.filePath("Tarnwick.zip"); }

    static inline QByteArray* ReleaseKey = nullptr;
    static inline QByteArray* OtherKey = nullptr;
    TTestHttpServer server;
    QTemporaryDir temporary;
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
        {"no version line", "description=Nothing to say\n", false, TUpdateOutcome::UpToDate, false, {kUpToDate}},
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
        EXPECT_TRUE(platform.Starts.isEmpty());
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

TEST_F(SelfUpdaterTest, UpdateNowStartsTheVerifiedProgramInSetupMode)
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
        platform.Starts.clear();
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

        ASSERT_EQ(platform.Starts.size(), 1);
        EXPECT_EQ(platform.Starts[0].Program, ProgramFile());
        EXPECT_EQ(platform.Starts[0].Arguments, QStringList({"setup", UpdatePlatform::RunningProgramPath()}));
        EXPECT_EQ(platform.Starts[0].Target, UpdatePlatform::RunningProgramPath());
        EXPECT_EQ(platform.EndRequests, 1);
        QFile extracted(ProgramFile());
        ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
        EXPECT_EQ(extracted.readAll(), program);
        EXPECT_EQ(extracted.permissions() & kModeBits,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST_F(SelfUpdaterTest, LaterDuringTheDownloadStopsItAndDeletesThePartialArchive)
{
    ServeVersion("version=3.0.6.8\n");
    TTestHttpResponse stalled;
    stalled.Body = QByteArray(4 << 20, 'z');
    stalled.StallAfter = 256 * 1024;
    server.Serve("/download/Tarnwick.zip", stalled);
    prompt.PressUpdateNow = true;
    prompt.LaterAtProgressReport = 1;

    EXPECT_EQ(RunCheck(), TUpdateOutcome::Failed);
    EXPECT_EQ(messages, QStringList{kNotAvailable});
    EXPECT_EQ(prompt.Closes, QList<TUpdateDialogResult>{TUpdateDialogResult::Abort});
    EXPECT_EQ(prompt.Progress.size(), 1);
    EXPECT_EQ(prompt.CancelAnswers, 1);
    EXPECT_FALSE(QFile::exists(ArchiveFile()));
    EXPECT_FALSE(QFile::exists(ProgramFile()));
    EXPECT_TRUE(platform.Starts.isEmpty());
}

TEST_F(SelfUpdaterTest, ArchivesThatFailTheChecksStartNothing)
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
        QByteArray archive;
        bool archiveKept;  // false: the download itself failed
    };
    const Case cases[] = {
        {"damaged archive", good.left(good.size() / 2), true},
        {"signed with another key", otherKey.Build(), true},
        {"program changed after signing", changedProgram.Build(), true},
        {"no signature", unsigned_.Build(), true},
        {"no program entry", wrongName.Build(), true},
        {"unsupported compression", bzip2.Build(), true},
        {"no archive on the server", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeUpdate(c.archive);
        if (c.archive.isEmpty())
            server.Handle("/download/Tarnwick.zip", [](const TTestHttpRequest&) {
                TTestHttpResponse missing;
                missing.Status = 404;
                return missing;
            });
        // A program left from an earlier attempt never survives a failed one.
        QFile stale(ProgramFile());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
        stale.close();
        prompt = TFakeUpdatePrompt();
        prompt.PressUpdateNow = true;
        messages.clear();

        EXPECT_EQ(RunCheck(), TUpdateOutcome::Failed);
        EXPECT_EQ(messages, QStringList{kNotAvailable});
        EXPECT_EQ(prompt.Closes, QList<TUpdateDialogResult>{TUpdateDialogResult::Abort});
        EXPECT_EQ(QFile::exists(ArchiveFile()), c.archiveKept);
        EXPECT_FALSE(QFile::exists(ProgramFile()));
        EXPECT_TRUE(platform.Starts.isEmpty());
        QFile::remove(ProgramFile());
    }
}

TEST_F(SelfUpdaterTest, AProgramThatCannotBeStartedIsAFailure)
{
    ServeUpdate(SignedArchive(ProgramBytes(1000)));
    prompt.PressUpdateNow = true;
    platform.StartSucceeds = false;
    EXPECT_EQ(RunCheck(), TUpdateOutcome::Failed);
    EXPECT_EQ(messages, QStringList{kNotAvailable});
    EXPECT_EQ(platform.EndRequests, 0);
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
        EXPECT_TRUE(platform.Starts.isEmpty());
    }
}

}  // namespace
