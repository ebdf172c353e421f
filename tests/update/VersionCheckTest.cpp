#include "HttpClient.h"
#include "TestHttpServer.h"
#include "VersionCheck.h"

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
        const char* text;
        const char* version;
        const char* description;
    };
    const Case cases[] = {
        {"version=3.0.6.8\ndescription=Faster import\n", "3.0.6.8", "Faster import"},
        {"version=3.0.6.8\r\ndescription=Fixes: a=b\r\n", "3.0.6.8", "Fixes: a=b"},
        {"# comment\nchannel=stable\nversion=4.1\n", "4.1", ""},
        {"description=only words\n", "", "only words"},
        {"version=1\nversion=2\n", "1", ""},
        {"Version=9\nversion =9\n", "", ""},  // names are exact
        {"", "", ""},
        {"<html>not found</html>", "", ""},
    };
    for (const Case& c : cases) {
        const TVersionDocument document = TVersionDocument::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(document.Version, c.version) << c.text;
        EXPECT_EQ(document.Description, c.description) << c.text;
    }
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
    EXPECT_EQ(check.Version, "3.0.6.8");
    EXPECT_EQ(check.Description, "New bank layouts");
    EXPECT_EQ(server.Requests().last().Target, "/version.txt?version=3.0.6.7");

    EXPECT_EQ(CheckForUpdate(client, "3.0.6.8", server.Url("/version.txt")).Status, TUpdateCheck::TStatus::UpToDate);
    const TUpdateCheck failed = CheckForUpdate(client, "3.0.6.7", server.Url("/missing.txt"));
    EXPECT_EQ(failed.Status, TUpdateCheck::TStatus::Failed);
    EXPECT_FALSE(failed.Error.isEmpty());
}

}  // namespace
