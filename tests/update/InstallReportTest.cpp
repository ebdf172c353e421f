#include "InstallReport.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

namespace {

constexpr int kShortTimeoutMs = 300;

TEST(InstallReportTest, PostsTheFourFieldsInOrderFormEncoded)
{
    TTestHttpServer server;
    TTestHttpResponse thanks;
    thanks.Body = "ok";
    server.Serve("/installed", thanks);

    EXPECT_TRUE(SendInstallationReport(server.Url("/installed").toString(), "Tarnwick", "3.0.6.7-my shop&co=1"));
    ASSERT_EQ(server.Requests().size(), 1);
    const TTestHttpRequest& request = server.Requests().first();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Body, "app=Tarnwick&version=3.0.6.7-my%20shop%26co%3D1&installed=1&os=linux");
    EXPECT_TRUE(request.Header("content-type").startsWith("application/x-www-form-urlencoded"));
    EXPECT_EQ(request.Header("accept-charset"), "UTF-8");
}

TEST(InstallReportTest, FailuresAreSilentAndAnEmptyAddressSendsNothing)
{
    TTestHttpServer server;
    TTestHttpResponse stalled;
    stalled.Body = "never";
    stalled.StallAfter = 0;
    TTestHttpResponse failing;
    failing.Status = 500;
    server.Serve("/stalled", stalled);
    server.Serve("/failing", failing);

    const QString addresses[] = {"", "  ", TTestHttpServer::UnreachableUrl().toString(),
                                 server.Url("/stalled").toString(), server.Url("/failing").toString(),
                                 "not an address"};
    for (const QString& address : addresses)
        EXPECT_FALSE(SendInstallationReport(address, "Tarnwick", "3.0.6.7", kShortTimeoutMs))
            << address.toStdString();
    EXPECT_EQ(server.Requests().size(), 2);  // the stalled and the failing one
}

}  // namespace
