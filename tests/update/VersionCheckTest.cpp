#include "HttpClient.h"
#include "TestHttpServer.h"
#include "VersionCheck.h"

#include <QEventLoop>

#include <gtest/gtest.h>

namespace {

TEST(VersionCheckTest, ComparesVersionsAsText)
{
    struct Case {
        const char* candidate;
        const char* running;
        bool newer;
    };
    const Case cases[] = {
        {"3.0.6.8", "3.0.6.7", true},
        {"3.0.6.7", "3.0.6.7", false},
        {"2.9", "3.0.6.7", false},
        {"3.0.10.0", "3.0.6.7", false},  // textual: '1' < '6'
        {"3.0.6.7.1", "3.0.6.7", true},
        {"3.0.6.7", "3.0.6.7-beta", false},
        {"", "3.0.6.7", false},
        {"", "", false},
        {"a", "Z", true},  // by code, not by alphabet
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(c.candidate, c.running), c.newer) << c.candidate << " vs " << c.running;
}

TEST(VersionCheckTest, ReadsVersionAndDescriptionLines)
{
    struct Case {
        QByteArray text;
        const char* version;
        const char* description;
    };
    const Case cases[] = {
        {"version=3.0.6.8\ndescription=Faster import\n", "3.0.6.8", "Faster import"},
        {"version=3.0.6.8\r\ndescription=Fixes: a=b\r\n", "3.0.6.8", "Fixes: a=b"},
        {"# comment\nchannel=stable\n\nversion=4.1\n", "4.1", ""},
        {"version=1\nversion=2\n", "1", ""},
        {"version= 3.1-beta+2 \n", "3.1-beta+2", ""},
    };
    for (const Case& c : cases) {
        const std::optional<TVersionDocument> document = TVersionDocument::Parse(c.text);
        ASSERT_TRUE(document) << c.text.constData();
        EXPECT_EQ(document->Version, c.version) << c.text.constData();
        EXPECT_EQ(document->Description, c.description) << c.text.constData();
    }
}

// What a captive portal, a misconfigured server or a hostile one sends is no
// version document, and never reads as "up to date".
TEST(VersionCheckTest, AnythingButAVersionDocumentIsRefused)
{
    QByteArray random(300, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char(i * 131 % 251);
    const QByteArray cases[] = {
        "",
        "<html><head><title>Log in</title></head><body>Welcome</body></html>\n",
        random,
        "description=only words\n",
        "Version=9\n",
        "version=\n",
        "version=9<img src=\"/dev/zero\">\n",
        "version=3.0\nthis line has no equals sign\n",
        "version=3.0\n\x01=x\n",
        "version=3.0\xFF\n",
        "version=" + QByteArray(TVersionDocument::MaxVersionLength + 1, '1') + "\n",
    };
    for (const QByteArray& text : cases)
        EXPECT_FALSE(TVersionDocument::Parse(text)) << text.toHex().constData();
}

TEST(VersionCheckTest, AServerTricklingItsAnswerIsGivenUpAtTheDeadline)
{
    TTestHttpServer server;
    TTestHttpResponse trickle;
    trickle.Body = "version=3.0.6.8\ndescription=" + QByteArray(400, 'x') + "\n";
    trickle.TrickleIntervalMs = 50;  // far within any read timeout, 20 s for the whole
    server.Serve("/version.txt", trickle);
    THttpClient client;
    const TUpdateCheck check = CheckForUpdate(client, "3.0.6.7", server.Url("/version.txt"), 1000);
    EXPECT_EQ(check.Status, TUpdateCheck::TStatus::Failed);
    EXPECT_TRUE(check.Error.contains("1000 ms")) << check.Error.toStdString();
}

TEST(VersionCheckTest, AsksTheServerWithTheRunningVersion)
{
    TTestHttpServer server;
    TTestHttpResponse document;
    document.Body = "version=3.0.6.8\ndescription=New bank layouts\n";
    server.Serve("/version.txt", document);
    THttpClient client;

    const TUpdateCheck check = CheckForUpdate(client, "3.0.6.7", server.Url("/version.txt?version=3.0.6.7"));
    EXPECT_EQ(check.Status, TUpdateCheck::TStatus::NewerExists);
    EXPECT_EQ(check.Version(), "3.0.6.8");
    EXPECT_EQ(check.Description(), "New bank layouts");
    EXPECT_EQ(server.Requests().last().Target, "/version.txt?version=3.0.6.7");

    EXPECT_EQ(CheckForUpdate(client, "3.0.6.8", server.Url("/version.txt")).Status, TUpdateCheck::TStatus::UpToDate);
    const TUpdateCheck failed = CheckForUpdate(client, "3.0.6.7", server.Url("/missing.txt"));
    EXPECT_EQ(failed.Status, TUpdateCheck::TStatus::Failed);
    EXPECT_FALSE(failed.Error.isEmpty());

    // The same check in the background, while the event loop runs.
    std::optional<TUpdateCheck> answer;
    QEventLoop loop;
    const auto exchange = StartUpdateCheck(client, "3.0.6.7", server.Url("/version.txt"), [&](const TUpdateCheck& c) {
        answer = c;
        loop.quit();
    });
    EXPECT_FALSE(answer);
    loop.exec();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Status, TUpdateCheck::TStatus::NewerExists);
}

}  // namespace
