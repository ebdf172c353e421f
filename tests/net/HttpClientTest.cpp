#include "HttpClient.h"
#include "TestHttpServer.h"

#include <QBuffer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Short enough that a stalled server fails a test quickly, long enough for
// a loaded machine to answer from 127.0.0.1.
constexpr int kShortTimeoutMs = 300;
constexpr int kGenerousTimeoutMs = 20000;

class HttpClientTest : public ::testing::Test {
protected:
    TTestHttpServer server;
    THttpClient client;
};

TTestHttpResponse Body(const QByteArray& body)
{
    TTestHttpResponse response;
    response.Body = body;
    return response;
}

TEST_F(HttpClientTest, GetAnswersWithTheBodyOrWithAReason)
{
    TTestHttpResponse stalled = Body("never all of it");
    stalled.StallAfter = 3;
    TTestHttpResponse failing = Body("oops");
    failing.Status = 500;
    TTestHttpResponse unbounded = Body("until the connection closes");
    unbounded.SendContentLength = false;
    server.Serve("/doc", Body("version=1\r\n"));
    server.Serve("/stalled", stalled);
    server.Serve("/failing", failing);
    server.Serve("/unbounded", unbounded);

    struct Case {
        const char* name;
        QUrl url;
        bool ok;
        QByteArray body;
    };
    const Case cases[] = {
        {"plain document", server.Url("/doc?version=3"), true, "version=1\r\n"},
        {"no content length", server.Url("/unbounded"), true, "until the connection closes"},
        {"missing document", server.Url("/missing"), false, {}},
        {"server error", server.Url("/failing"), false, {}},
        {"stalled server", server.Url("/stalled"), false, {}},
        {"nothing listens", TTestHttpServer::UnreachableUrl(), false, {}},
        {"not http", QUrl("file:///etc/hostname"), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const THttpResponse response = client.Get(c.url, {kShortTimeoutMs, 0});
        EXPECT_EQ(response.Ok, c.ok);
        EXPECT_EQ(response.Error.isEmpty(), c.ok) << response.Error.toStdString();
        if (c.ok) {
            EXPECT_EQ(response.Body, c.body);
        }
    }
    EXPECT_EQ(server.Requests().first().Target, "/doc?version=3");
}

TEST_F(HttpClientTest, GetRefusesAnAnswerLongerThanTheLimit)
{
    server.Serve("/big", Body(QByteArray(10000, 'x')));
    EXPECT_TRUE(client.Get(server.Url("/big"), {kGenerousTimeoutMs, 10000}).Ok);
    const THttpResponse response = client.Get(server.Url("/big"), {kGenerousTimeoutMs, 9999});
    EXPECT_FALSE(response.Ok);
    EXPECT_TRUE(response.Error.contains("larger")) << response.Error.toStdString();
}

TEST_F(HttpClientTest, DownloadWritesTheBodyAndReportsProgress)
{
    QByteArray archive(300000, '\0');
    for (qsizetype i = 0; i < archive.size(); ++i)
        archive[i] = char(i * 7 % 251);
    TTestHttpResponse withoutLength = Body(archive);
    withoutLength.SendContentLength = false;
    server.Serve("/with-length", Body(archive));
    server.Serve("/without-length", withoutLength);

    for (const char* path : {"/with-length", "/without-length"}) {
        SCOPED_TRACE(path);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QList<int> reports;
        const THttpResponse response = client.Download(
            server.Url(path), file, {[&](int percent) { reports.append(percent); }, [] { return false; }},
            {kGenerousTimeoutMs, 0});
        ASSERT_TRUE(response.Ok) << response.Error.toStdString();
        EXPECT_EQ(file.data(), archive);
        ASSERT_FALSE(reports.isEmpty());
        EXPECT_EQ(reports.last(), 100);
        if (QByteArray(path) == "/without-length") {
            EXPECT_EQ(reports.first(), 100);
        }
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    }
}

TEST_F(HttpClientTest, DownloadStopsWhenTheCallerCancels)
{
    // The server announces a megabyte and stalls: after a first piece (whose
    // progress report reaches the caller, who then cancels), and before the
    // first byte of the body (then only the periodic question can stop it).
    for (qint64 sent : {qint64(40000), qint64(0)}) {
        SCOPED_TRACE(sent);
        TTestHttpResponse stalled = Body(QByteArray(1 << 20, 'z'));
        stalled.StallAfter = sent;
        server.Serve("/stalled", stalled);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QList<int> reports;
        int questions = 0;
        const auto cancel = [&] {
            ++questions;
            return sent > 0 ? !reports.isEmpty() : questions >= 2;
        };
        const THttpResponse response = client.Download(
            server.Url("/stalled"), file, {[&](int percent) { reports.append(percent); }, cancel},
            {kGenerousTimeoutMs, 0});
        EXPECT_FALSE(response.Ok);
        EXPECT_TRUE(response.Cancelled) << response.Error.toStdString();
        EXPECT_EQ(file.size(), sent);
        EXPECT_EQ(reports, sent > 0 ? QList<int>{4} : QList<int>{});
    }
}

TEST_F(HttpClientTest, DownloadGivesUpOnAStalledServerAfterTheReadTimeout)
{
    TTestHttpResponse stalled = Body(QByteArray(1 << 20, 'z'));
    stalled.StallAfter = 100;
    server.Serve("/stalled", stalled);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    const THttpResponse response = client.Download(server.Url("/stalled"), file, {}, {kShortTimeoutMs, 0});
    EXPECT_FALSE(response.Ok);
    EXPECT_FALSE(response.Cancelled);
    EXPECT_FALSE(response.Error.isEmpty());
}

// A server that sends a byte now and then never lets the read timeout run
// out: a document has a deadline for the whole answer, a download a least
// amount it must bring in each stretch of time.
TEST_F(HttpClientTest, ATricklingServerMeetsTheDeadlineOrTheStallLimit)
{
    TTestHttpResponse trickle = Body(QByteArray(2000, 't'));
    trickle.TrickleIntervalMs = 20;  // 40 s for the whole body
    server.Serve("/trickle", trickle);

    THttpOptions deadline;
    deadline.ReadTimeoutMs = kGenerousTimeoutMs;
    deadline.TotalTimeoutMs = 500;
    const THttpResponse document = client.Get(server.Url("/trickle"), deadline);
    EXPECT_FALSE(document.Ok);
    EXPECT_TRUE(document.Error.contains("500 ms")) << document.Error.toStdString();

    THttpOptions stall;
    stall.ReadTimeoutMs = kGenerousTimeoutMs;
    stall.StallMinBytes = 1000;
    stall.StallWindowMs = 500;
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    const THttpResponse download = client.Download(server.Url("/trickle"), file, {}, stall);
    EXPECT_FALSE(download.Ok);
    EXPECT_TRUE(download.Error.contains("Fewer than 1000 bytes")) << download.Error.toStdString();
}

TEST_F(HttpClientTest, PostFormSendsEveryFieldEncodedAndInOrder)
{
    server.Serve("/form", Body("thanks"));
    const TFormFields fields = {
        {"app", "Tarnwick"}, {"version", "3.0 beta&x=1"}, {"name", "Zoë + 100%"}, {"empty", ""}};
    const THttpResponse response = client.PostForm(server.Url("/form"), fields);
    ASSERT_TRUE(response.Ok) << response.Error.toStdString();
    EXPECT_EQ(response.Text(), "thanks");

    const TTestHttpRequest& request = server.Requests().last();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_TRUE(request.Header("content-type").startsWith("application/x-www-form-urlencoded"));
    EXPECT_EQ(request.Body, "app=Tarnwick&version=3.0%20beta%26x%3D1&name=Zo%C3%AB%20%2B%20100%25&empty=");
    const QUrlQuery decoded(QString::fromLatin1(request.Body));
    QList<std::pair<QString, QString>> decodedFields;
    for (const auto& [name, value] : decoded.queryItems(QUrl::FullyDecoded))
        decodedFields.append({name, value});
    EXPECT_EQ(decodedFields, fields);
}

TEST_F(HttpClientTest, PostMultipartSendsTheFieldsThenTheFile)
{
    server.Serve("/lib/translate.php", Body("Received 1 file"));
    const QByteArray content = "[TfmMain]\r\n10001=Datei\r\n";
    const THttpResponse response = client.PostMultipart(
        server.Url("/lib/translate.php"), {{"type", "Tarnwick"}, {"language", "de"}},
        {"file", "de.lng", content, QString()});
    ASSERT_TRUE(response.Ok) << response.Error.toStdString();
    EXPECT_EQ(response.Text(), "Received 1 file");

    const TTestHttpRequest& request = server.Requests().last();
    const QByteArray contentType = request.Header("content-type");
    ASSERT_TRUE(contentType.startsWith("multipart/form-data; boundary=")) << contentType.toStdString();
    const QByteArray boundary = "--" + contentType.mid(contentType.indexOf('=') + 1).replace("\"", "");
    QList<QByteArray> pieces;  // each part: its headers, an empty line, its body
    qsizetype from = request.Body.indexOf(boundary);
    while (from >= 0) {
        const qsizetype start = from + boundary.size() + 2;
        const qsizetype next = request.Body.indexOf(boundary, start);
        if (next < 0)
            break;
        pieces.append(request.Body.mid(start, next - start - 2));
        from = next;
    }
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_TRUE(pieces[0].contains("name=\"type\"") && pieces[0].endsWith("\r\n\r\nTarnwick"));
    EXPECT_TRUE(pieces[1].contains("name=\"language\"") && pieces[1].endsWith("\r\n\r\nde"));
    EXPECT_TRUE(pieces[2].contains("name=\"file\"; filename=\"de.lng\""));
    EXPECT_TRUE(pieces[2].toLower().contains("content-type: application/octet-stream"));
    EXPECT_TRUE(pieces[2].endsWith("\r\n\r\n" + content));
}

TEST(DownloadPercentTest, RoundsReceivedOfTotalAndFallsBackTo100)
{
    struct Case {
        qint64 received, total;
        int percent;
    };
    const Case cases[] = {
        {0, 1000, 0},   {5, 1000, 1},   {4, 1000, 0},    {500, 1000, 50}, {1000, 1000, 100},
        {1, 3, 33},     {2, 3, 67},     {10, -1, 100},   {0, -1, 100},    {0, 0, 100},
        {1001, 1000, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(THttpClient::DownloadPercent(c.received, c.total), c.percent) << c.received << "/" << c.total;
}

}  // namespace
