#include "LanguageChoice.h"

#include "LanguageTranslator.h"
#include "MyApp.h"
#include "SettingsStores.h"
#include "Storage.h"
#include "TempHome.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

namespace {

class LanguageChoiceTest : public ::testing::Test {
protected:
    TTempHome home;
    TMyApp savedIdentity = MyApp();
    QString userFolder = home.ConfigHome() + "Ostlen/Tarnwick/";

    void SetUp() override
    {
        EnsureCoreApplication();
        ResetTranslatorForTests();
        InitStorages("Tarnwick");
        TranslatorWithPath(userFolder);
        Translator().SetLanguage("default");
    }
    void TearDown() override
    {
        ResetTranslatorForTests();
        MyApp() = savedIdentity;
    }

    static QStringList CheckedCaptions(const TLanguageMenuModel& menu)
    {
        QStringList checked;
        for (const TLanguageMenuItem& item : menu.Languages)
            if (item.Checked)
                checked << item.Caption;
        return checked;
    }
};

TEST_F(LanguageChoiceTest, ChoosingALanguageSwitchesAndStoresItOnce)
{
    EXPECT_TRUE(LanguageChoice::Choose("de"));
    EXPECT_EQ(Translator().Language(), "de");
    EXPECT_EQ(AppStorage().ReadString("language", ""), "de");

    AppStorage().DeleteValue("language");
    EXPECT_FALSE(LanguageChoice::Choose("DE"));
    EXPECT_FALSE(AppStorage().ValueStored("language"));

    const TLanguageMenuModel menu = LanguageChoice::Menu();
    EXPECT_EQ(CheckedCaptions(menu), QStringList({"de - Deutsch"}));
    EXPECT_FALSE(menu.SubmitEnabled);  // built in, not from a file
}

TEST_F(LanguageChoiceTest, TheSelectedFileBasedTranslationIsSentToTheUploadAddress)
{
    TTempHome::WriteFile(userFolder + "pl.lng", "[TfmMain]\r\n10003 = Przeglądaj\r\n");
    TTestHttpServer server;
    server.Serve("/upload", TTestHttpResponse{200, "ok", {}, true, -1});
    MyApp().TranslationUploadURL = server.Url("/upload").toString();
    MyApp().Version = "1.2.0";

    LanguageChoice::Choose("pl");
    EXPECT_TRUE(LanguageChoice::Menu().SubmitEnabled);
    const TTranslationUploadResult result = LanguageChoice::SubmitSelected();
    EXPECT_TRUE(result.Ok) << result.Failure.toStdString();
    ASSERT_EQ(server.Requests().size(), 1);
    const QByteArray body = server.Requests().first().Body;
    EXPECT_TRUE(body.contains("name=\"language\"\r\n\r\npl\r\n"));
    EXPECT_TRUE(body.contains("10003 = Przeglądaj"));

    MyApp().TranslationUploadURL.clear();
    EXPECT_FALSE(LanguageChoice::Menu().SubmitEnabled);
}

}  // namespace
