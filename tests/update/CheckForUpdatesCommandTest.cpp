// `tarnwick --check-for-updates` run as a program against a version document
// served on 127.0.0.1, named in the user's settings file.
#include "TempHome.h"
#include "TestHttpServer.h"
#include "VersionCheck.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Only a hung program is stopped by this; no result depends on it.
constexpr int kHungProgramMs = 120000;

struct TRun {
    int Status = -1;
    QString Out;
    QString Err;
};

class CheckForUpdatesCommand : public ::testing::Test {
protected:
    void SetUp() override { EnsureCoreApplication(); }

    // Runs the program with the version document at versionDocument. The
    // test's server answers while the program runs, so the wait is an event
    // loop.
    TRun Run(const QUrl& versionDocument)
    {
        TTempHome::WriteFile(home.ConfigHome() + "Ostlen/Tarnwick.ini",
                             "[main]\r\nVersionURL=" + versionDocument.toEncoded() + "\r\n");
        QProcess program;  // inherits the temporary home
        QEventLoop loop;
        QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kHungProgramMs, &program, &QProcess::kill);
        program.start(TARNWICK_BINARY, {"--check-for-updates"});
        if (!program.waitForStarted())
            return {};
        loop.exec();
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }

    // The running version, as the program states it: "Tarnwick (0.1.0)".
    static QString RunningVersion()
    {
        QProcess program;
        program.start(TARNWICK_BINARY, {"--version"});
        program.waitForFinished();
        const QString caption = QString::fromUtf8(program.readAllStandardOutput()).trimmed();
        return caption.mid(caption.indexOf('(') + 1).chopped(1);
    }

    TTempHome home;
    TTestHttpServer server;
};

TEST_F(CheckForUpdatesCommand, AnswersForANewerAnEqualAndAnOlderVersion)
{
    const QString running = RunningVersion();
    ASSERT_FALSE(running.isEmpty());
    const QString newer = running + ".1";
    const QString older = "0.0.1";
    ASSERT_TRUE(IsNewerVersion(running, older));

    struct Case {
        QString served;
        int status;
        QString out;
    };
    const Case cases[] = {
        {newer, 10, "New version " + newer + " is available!\nFaster, and new banks\n"},
        {running, 0, "The application is up to date\n"},
        {older, 0, "The application is up to date\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.served.toStdString());
        TTestHttpResponse document;
        document.Body = ("version=" + c.served + "\r\ndescription=Faster, and new banks\r\n").toUtf8();
        server.Serve("/version.txt", document);

        const TRun run = Run(server.Url("/version.txt"));
        EXPECT_EQ(run.Status, c.status) << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.out);
        EXPECT_EQ(run.Err, "");
        ASSERT_FALSE(server.Requests().isEmpty());
        EXPECT_EQ(server.Requests().last().Target, "/version.txt?version=" + running.toUtf8());
    }
}

TEST_F(CheckForUpdatesCommand, AFailedCheckSaysSoWithStatus2)
{
    const TRun unreachable = Run(TTestHttpServer::UnreachableUrl());
    EXPECT_EQ(unreachable.Status, 2);
    EXPECT_EQ(unreachable.Out, "");
    EXPECT_TRUE(unreachable.Err.contains("the update check failed")) << unreachable.Err.toStdString();

    const TRun missing = Run(server.Url("/no-such-document.txt"));
    EXPECT_EQ(missing.Status, 2);

    // A page that is not a version document (a captive portal's, random
    // bytes, nothing) is a failed check, never "up to date".
    const QByteArray notDocuments[] = {"", "<html><body>Please log in</body></html>\n",
                                       QByteArray::fromHex("8f00ff13a7c4d2e901")};
    for (const QByteArray& body : notDocuments) {
        TTestHttpResponse page;
        page.Body = body;
        server.Serve("/portal.html", page);
        const TRun run = Run(server.Url("/portal.html"));
        EXPECT_EQ(run.Status, 2) << body.toHex().constData();
        EXPECT_EQ(run.Out, "");
        EXPECT_TRUE(run.Err.contains("not a version document")) << run.Err.toStdString();
    }

    const qsizetype requests = server.Requests().size();
    const TRun switchedOff = Run(QUrl());  // an empty address switches the check off
    EXPECT_EQ(switchedOff.Status, 2);
    EXPECT_EQ(server.Requests().size(), requests);
}

}  // namespace
