#include "TranslationUpload.h"

#include "LanguageFolder.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

namespace {

class TranslationUploadTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureCoreApplication(); }

    TLanguageFolder folder;
    TTestHttpServer server;
};

TEST_F(TranslationUploadTest, SendsTheFieldsAndTheFileAndReturnsTheAnswer)
{
    const QByteArray content = "[TfmMain]\r\n10003 = Przeglądaj\r\n";
    folder.Write("pl.lng", content);
    server.Serve("/lib/translate.php", TTestHttpResponse{200, "Thank you, 1 file received", {}, true, -1});

    const TTranslationUploadResult result = UploadTranslation(server.Url("/lib/translate.php"), "Tarnwick", "1.2.0",
                                                              "pl", folder.Path() + "pl.lng");
    ASSERT_TRUE(result.Ok) << result.Failure.toStdString();
    EXPECT_EQ(result.Response, "Thank you, 1 file received");
    EXPECT_EQ(result.Message("Received response:", "unused", ""), "Received response:\nThank you, 1 file received");

    ASSERT_EQ(server.Requests().size(), 1);
    const TTestHttpRequest& request = server.Requests().first();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_TRUE(request.Header("content-type").startsWith("multipart/form-data"));
    // The parts in their order: three fields, then the file.
    qsizetype at = 0;
    for (const QByteArray& piece : {QByteArray("name=\"type\"\r\n\r\nTarnwick\r\n"),
                                    QByteArray("name=\"version\"\r\n\r\n1.2.0\r\n"),
                                    QByteArray("name=\"language\"\r\n\r\npl\r\n"),
                                    QByteArray("name=\"file\"; filename=\"pl.lng\""), "\r\n\r\n" + content + "\r\n"}) {
        const qsizetype found = request.Body.indexOf(piece, at);
        ASSERT_GE(found, at) << piece.toStdString();
        at = found + piece.size();
    }
}

TEST_F(TranslationUploadTest, FailuresSayWhyAndMakeTheMailMessage)
{
    folder.Write("pl.lng", "[TfmMain]\n");
    server.Serve("/lib/translate.php", TTestHttpResponse{500, "broken", {}, true, -1});
    const struct {
        QUrl address;
        QString file;
    } cases[] = {
        {server.Url("/lib/translate.php"), folder.Path() + "pl.lng"},  // the server fails
        {TTestHttpServer::UnreachableUrl(), folder.Path() + "pl.lng"},  // nothing listens
        {QUrl(), folder.Path() + "pl.lng"},                             // switched off
        {server.Url("/lib/translate.php"), folder.Path() + "gone.lng"}, // no file
    };
    for (const auto& c : cases) {
        const TTranslationUploadResult result = UploadTranslation(c.address, "Tarnwick", "1.2.0", "pl", c.file);
        EXPECT_FALSE(result.Ok) << c.address.toString().toStdString();
        EXPECT_FALSE(result.Failure.isEmpty());
        EXPECT_EQ(result.Message("Received response:", "Sending failed. Please send it to %s.", "help@example.org"),
                  "Sending failed. Please send it to help@example.org.");
    }
    EXPECT_EQ(server.Requests().size(), 1);
}

}  // namespace
