#include "MyApp.h"

#include "Storage.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace {

class MyAppTest : public ::testing::Test {
protected:
    TTempHome home;

    // The identity after loading and applying the given per-product file.
    TMyApp IdentityWith(const QByteArray& settingsFile) const
    {
        const QString file = home.ConfigHome() + "Ostlen/Tarnwick.ini";
        TTempHome::WriteFile(file, settingsFile);
        TStorage settings;
        settings.AssignFile(file);
        TMyApp app;
        app.Load(home.Home());
        app.ApplyAddressOverrides(settings);
        return app;
    }
};

TEST_F(MyAppTest, CompiledInAddressesAreHttpsAndCarryTheVersionWhereAsked)
{
    const TMyApp app = IdentityWith("[main]\nFileTarget=YNAB\n");
    const QString version = TMyApp::GetAppFileVersion();
    for (const QString& address : {app.HomeURL, app.ManualURL, app.VersionURL, app.DownloadURL, app.DownloadWebURL,
                                   app.InstallReportURL, app.TranslationUploadURL})
        EXPECT_TRUE(address.startsWith("https://")) << address.toStdString();
    EXPECT_TRUE(app.VersionURL.endsWith("?version=" + version));
    EXPECT_TRUE(app.DownloadURL.endsWith("Tarnwick.zip?version=" + version));
    EXPECT_EQ(app.TranslationUploadURL, app.HomeURL + "lib/translate.php");
}

TEST_F(MyAppTest, ThePerProductFileReplacesOrSwitchesOffEachAddress)
{
    const QString v = "?version=" + TMyApp::GetAppFileVersion();
    const TMyApp app = IdentityWith("[main]\n"
                                    "homeurl=http://127.0.0.1:8080/mirror\n"
                                    "ManualURL=http://127.0.0.1:8080/manual.html\n"
                                    "VersionURL=http://127.0.0.1:8080/version.txt?channel=beta\n"
                                    "DownloadURL=http://127.0.0.1:8080/Tarnwick.zip\n"
                                    "DownloadWebURL=\n"
                                    "InstallReportURL=\n");
    EXPECT_EQ(app.HomeURL, "http://127.0.0.1:8080/mirror");
    EXPECT_EQ(app.ManualURL, "http://127.0.0.1:8080/manual.html");
    EXPECT_EQ(app.VersionURL, "http://127.0.0.1:8080/version.txt?channel=beta&" + v.mid(1));
    EXPECT_EQ(app.DownloadURL, "http://127.0.0.1:8080/Tarnwick.zip" + v);
    EXPECT_TRUE(app.DownloadWebURL.isEmpty());
    EXPECT_TRUE(app.InstallReportURL.isEmpty());
    EXPECT_EQ(app.TranslationUploadURL, "http://127.0.0.1:8080/mirror/lib/translate.php");
}

TEST_F(MyAppTest, TheTranslationUploadHasItsOwnKeyAndGoesOffWithAnEmptyHome)
{
    EXPECT_EQ(IdentityWith("[main]\nHomeURL=https://a.example/\nTranslationUploadURL=https://b.example/up\n")
                  .TranslationUploadURL,
              "https://b.example/up");
    const TMyApp off = IdentityWith("[main]\nHomeURL=\nVersionURL=\n");
    EXPECT_TRUE(off.TranslationUploadURL.isEmpty());
    EXPECT_TRUE(off.VersionURL.isEmpty());
    EXPECT_TRUE(off.ManualURL.startsWith("https://"));
}

}  // namespace
