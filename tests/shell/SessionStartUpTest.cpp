#include "SessionStartUp.h"

#include "ConversionSession.h"
#include "DateSerial.h"
#include "FakeToolkit.h"
#include "LanguageTranslator.h"
#include "MyApp.h"
#include "QIFParser.h"
#include "RecognitionStateGuard.h"
#include "SettingsStores.h"
#include "Storage.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// One start of the program with a session, as the quiet run and the window make it.
struct TStart {
    TFakeToolkit toolkit;
    TConversionSession session{toolkit};
    TSessionStartUp startUp{session};

    explicit TStart(const QDate& today = QDate(2025, 1, 1)) { startUp.Run(today); }
    ~TStart()
    {
        session.ClearListView();
        AccountRegistry().DestroyAll();
    }
};

class SessionStartUpTest : public ::testing::Test {
protected:
    TTempHome home;
    TMyApp savedIdentity = MyApp();
    TRecognitionStateGuard recognition{TRecognitionStateGuard::AsAtStart};

    void SetUp() override { ResetTranslatorForTests(); }
    void TearDown() override
    {
        ResetTranslatorForTests();
        MyApp() = savedIdentity;
    }

    QString SettingsFile() const { return home.ConfigHome() + "Ostlen/Tarnwick.ini"; }
};

TEST_F(SessionStartUpTest, AFirstStartWritesOnlyTheInstallationDayAndTheNextOneNothing)
{
    {
        TStart first(QDate(2025, 1, 1));
        EXPECT_TRUE(first.startUp.FirstTimeRun());
        EXPECT_EQ(first.session.Options().Target, 0);
        EXPECT_EQ(first.session.ProfilesFolder, home.ConfigHome() + "Ostlen/CSV Mappings/");
    }
    EXPECT_EQ(TTempHome::ReadFile(SettingsFile()), "[main]\ninstalled=45658\n");
    TStart second(QDate(2025, 2, 1));
    EXPECT_FALSE(second.startUp.FirstTimeRun());
    EXPECT_EQ(TTempHome::ReadFile(SettingsFile()), "[main]\ninstalled=45658\n");
}

// A FIFO in the settings file's place once blocked the start for good: the
// start goes on without the stored options and says why.
TEST_F(SessionStartUpTest, ASettingsFileThatIsAFifoIsSkippedWithAWarning)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QDir().mkpath(home.ConfigHome() + "Ostlen");
    ASSERT_EQ(mkfifo(QFile::encodeName(SettingsFile()).constData(), 0600), 0);
    const auto start = [] {
        alarm(10);  // a start that blocks ends the test's child here
        TStart blocked;
        _exit(blocked.startUp.Warning().contains("not a regular file") ? 0 : 1);
    };
    EXPECT_EXIT(start(), ::testing::ExitedWithCode(0), "");
}

TEST_F(SessionStartUpTest, WhatTheWindowLeftAtCloseIsBackAfterARestart)
{
    const QString statement = home.Home() + "statements/May.pdf";
    TTempHome::WriteFile(statement, "%PDF");
    TTempHome::WriteFile(home.ConfigHome() + "Ostlen/CSV Mappings/Bank A.csvmap", "");
    {
        TStart start;
        TSessionOptions& options = start.session.Options();
        options.Target = TQIFParser::YNAB;
        options.InputDateFormat = "Y/M/D";
        options.AccountName = "Household";
        options.AmountFormat = "#.00;-#.00";
        options.FileBox = statement;
        start.session.SelectedProfile = "Bank A";

        // A save into another folder.
        auto* t = new TParsedTransaction("Default", "");
        t->SetAmount(-12.5);
        t->SetDate(DateSerial::RecognisedFromDate(QDate(2025, 5, 2)));
        start.session.AddTransactions({t});
        start.session.UpdateTransactionsView();
        start.toolkit.SaveAnswer = home.Home() + "qif/May.qif";
        QDir().mkpath(home.Home() + "qif");
        ASSERT_TRUE(start.session.Convert());
        start.startUp.Close(TWindowState{QRect(10, 20, 800, 600), false});
    }
    TStart restarted;
    const TSessionOptions& options = restarted.session.Options();
    EXPECT_EQ(options.Target, TQIFParser::YNAB);
    EXPECT_EQ(options.InputDateFormat, "Y/M/D");
    EXPECT_EQ(options.AccountName, "Household");
    EXPECT_EQ(options.AmountFormat, "#.00;-#.00");
    EXPECT_EQ(restarted.session.SelectedProfile, "Bank A");
    EXPECT_EQ(restarted.startUp.RestoreWindow(TWindowState{QRect(0, 0, 640, 480), false}).Bounds,
              QRect(10, 20, 800, 600));

    // The dialogs start where the last run left them.
    restarted.session.Browse();
    ASSERT_EQ(restarted.toolkit.OpenDialogs.size(), 1);
    EXPECT_EQ(restarted.toolkit.OpenDialogs.at(0).initialFolder, home.Home() + "statements/");
    EXPECT_EQ(restarted.toolkit.OpenDialogs.at(0).fileName, "May.pdf");
    auto* t = new TParsedTransaction("Default", "");
    t->SetAmount(1);
    restarted.session.AddTransactions({t});
    restarted.session.UpdateTransactionsView();
    restarted.session.Convert();
    ASSERT_EQ(restarted.toolkit.SaveDialogs.size(), 1);
    EXPECT_EQ(restarted.toolkit.SaveDialogs.at(0).initialFolder, home.Home() + "qif/");
}

TEST_F(SessionStartUpTest, TheStoredLanguageTranslatesTheSessionsMessages)
{
    TTempHome::WriteFile(SettingsFile(), "[main]\ninstalled=45000\nlanguage=de\n");
    TStart start;
    EXPECT_EQ(Translator().Language(), "de");
    EXPECT_EQ(Translator().GetPathToWrite(), home.ConfigHome() + "Ostlen/Tarnwick/");
    EXPECT_EQ(start.session.Texts().Text(TSessionTexts::SaveDialogTitle), "Daten speichern unter...");
}

TEST_F(SessionStartUpTest, TheIdentitysAddressesComeFromThePerProductFile)
{
    TTempHome::WriteFile(SettingsFile(), "[main]\ninstalled=45000\nInstallReportURL=\nHomeURL=http://127.0.0.1:9/\n");
    TStart start;
    EXPECT_TRUE(MyApp().InstallReportURL.isEmpty());
    EXPECT_EQ(MyApp().HomeURL, "http://127.0.0.1:9/");
}

TEST_F(SessionStartUpTest, AnUnwritableSettingsFolderIsReportedAndTheStartGoesOn)
{
    TTempHome::WriteFile(home.ConfigHome() + "Ostlen", "a file where the folder belongs");
    TStart start;
    EXPECT_TRUE(start.startUp.FirstTimeRun());
    EXPECT_TRUE(start.startUp.Warning().contains(SettingsFile())) << start.startUp.Warning().toStdString();
    EXPECT_EQ(start.session.Options().AccountName, "Checking");
}

}  // namespace
