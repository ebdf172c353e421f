#include "SessionSettings.h"

#include "ConversionSession.h"
#include "LanguageTranslator.h"
#include "QIFParser.h"
#include "SettingsStores.h"
#include "Storage.h"
#include "TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class SessionSettingsTest : public ::testing::Test {
protected:
    TTempHome home;
    QString profiles = home.ConfigHome() + "Ostlen/CSV Mappings/";

    void SetUp() override
    {
        InitStorages("Tarnwick");
        QDir().mkpath(profiles);
    }

    QString SettingsFile() const { return AppStorage().FileName(); }

    void WriteSettings(const QByteArray& bytes) const
    {
        TTempHome::WriteFile(SettingsFile(), bytes);
        AppStorage().Reload();
    }

    // A start after a restart: a fresh store over the same file.
    static TSessionOptions Restored(TRestoredState* state = nullptr, const QString& profilesFolder = QString())
    {
        TStorage restarted;
        restarted.AssignFile(AppStorage().FileName());
        TSessionSettings settings(restarted);
        TSessionOptions options;
        const TRestoredState restored = settings.RestoreOptions(options, profilesFolder);
        if (state)
            *state = restored;
        return options;
    }
};

// Options far from every default, and a closing window.
TSessionOptions ChangedOptions(const QString& fileBox)
{
    TSessionOptions options;
    options.InputDateFormat = "D/M/Y";
    options.Target = TQIFParser::YNAB;
    options.AccountName = "Épargne";
    options.AccountType = "CCard";
    options.QIFDateFormat = "DD.MM.YYYY";
    options.QIFDateFormatList = {"DD.MM.YYYY", "YYYY-MM-DD"};
    options.AmountFormat = "0.00;(0.00)";
    options.SharesFormat = "0.0000";
    options.MarkAllCleared = false;
    options.Encoding = "Hebrew";
    options.OpenAfterSave = true;
    options.FileBox = fileBox;
    return options;
}

TEST_F(SessionSettingsTest, EveryOptionWrittenAtCloseComesBackAfterARestart)
{
    const QString statement = home.Home() + "statements/May.pdf";
    const QString saved = home.Home() + "qif/May.qif";
    TTempHome::WriteFile(statement, "%PDF");
    TTempHome::WriteFile(saved, "!Type:Bank");
    TTempHome::WriteFile(profiles + "Bank A.csvmap", "");

    TClosingState closing;
    closing.LastSavedPath = saved;
    closing.SelectedProfile = "Bank A";
    closing.Window = TWindowState{QRect(40, 30, 900, 700), true};
    const TSessionOptions written = ChangedOptions(statement);
    TSessionSettings(AppStorage()).StoreAtClose(written, closing);

    TRestoredState state;
    const TSessionOptions read = Restored(&state, profiles);
    EXPECT_EQ(read.InputDateFormat, written.InputDateFormat);
    EXPECT_EQ(read.Target, written.Target);
    EXPECT_EQ(read.AccountName, written.AccountName);
    EXPECT_EQ(read.AccountType, written.AccountType);
    EXPECT_EQ(read.QIFDateFormat, written.QIFDateFormat);
    EXPECT_EQ(read.QIFDateFormatList, written.QIFDateFormatList);
    EXPECT_EQ(read.AmountFormat, written.AmountFormat);
    EXPECT_EQ(read.SharesFormat, written.SharesFormat);
    EXPECT_EQ(read.MarkAllCleared, written.MarkAllCleared);
    EXPECT_EQ(read.Encoding, written.Encoding);
    EXPECT_EQ(read.OpenAfterSave, written.OpenAfterSave);
    EXPECT_TRUE(read.FileBox.isEmpty());  // the box starts empty; the open dialog starts at the file
    EXPECT_EQ(state.OpenDialogFolder, home.Home() + "statements/");
    EXPECT_EQ(state.OpenDialogFileName, "May.pdf");
    EXPECT_EQ(state.SaveDialogFolder, home.Home() + "qif/");
    EXPECT_EQ(state.SaveDialogFileName, "May.qif");
    EXPECT_EQ(state.SelectedProfile, "Bank A");

    TStorage restarted;
    restarted.AssignFile(SettingsFile());
    const TWindowState window = TSessionSettings(restarted).RestoreWindow(TWindowState{QRect(0, 0, 640, 480), false});
    EXPECT_EQ(window.Bounds, QRect(40, 30, 900, 700));
    EXPECT_TRUE(window.Maximized);
}

TEST_F(SessionSettingsTest, CloseWritesOnceOnlyWhatChangedIntoTheFileAsItIsNow)
{
    const QStringList keys = {"inputdateformat", "loadpath", "savepath", "OpenAfterSave", "DefaultAccountName",
                              "DefaultAccountType", "DateFormatList", "DateFormat", "MarkAllCleared", "FileTarget",
                              "encoding", "formtop", "formleft", "formwidth", "formheight", "Maximized",
                              "CurrentProfile", "CurrencyFormatList", "CurrencyFormat", "SharesFormatList",
                              "SharesFormat", "nobodydetection", "creditcarddetection"};
    TClosingState closing;
    closing.LastSavedPath = home.Home() + "out.qif";
    closing.SelectedProfile = "Bank A";
    closing.Window.Bounds = QRect(1, 2, 3, 4);
    TSessionOptions options = ChangedOptions(home.Home() + "in.pdf");
    int writes = 0;
    AppStorage().SetBeforeReplaceForTests([&] { ++writes; });

    // The first close writes every key, in one replace of the file.
    TSessionSettings(AppStorage()).StoreAtClose(options, closing);
    EXPECT_EQ(writes, 1);
    TStorage written;
    written.AssignFile(SettingsFile());
    for (const QString& key : keys)
        EXPECT_TRUE(written.ValueStored(key)) << key.toStdString();

    // Meanwhile a second window stores another account name and a key of its
    // own; this window changed only its account type.
    TStorage otherWindow;
    otherWindow.AssignFile(SettingsFile());
    otherWindow.WriteTogether([&] {
        otherWindow.WriteString("DefaultAccountName", "Joint");
        otherWindow.WriteString("language", "de");
    });
    writes = 0;
    options.AccountType = "Cash";
    TSessionSettings(AppStorage()).StoreAtClose(options, closing);
    EXPECT_EQ(writes, 1);
    written.Reload();
    EXPECT_EQ(written.ReadString("DefaultAccountType", ""), "Cash");
    EXPECT_EQ(written.ReadString("DefaultAccountName", ""), "Joint");
    EXPECT_EQ(written.ReadString("language", ""), "de");

    // Nothing changed: the file is not written at all.
    writes = 0;
    TSessionSettings(AppStorage()).StoreAtClose(options, closing);
    EXPECT_EQ(writes, 0);

    // A refused write leaves the file as it was and raises the error.
    const QByteArray before = TTempHome::ReadFile(SettingsFile());
    AppStorage().SetBeforeReplaceForTests([&] { throw EStorageError(SettingsFile(), "disk full"); });
    options.AccountType = "Invst";
    options.Encoding = "Japanese";
    EXPECT_THROW(TSessionSettings(AppStorage()).StoreAtClose(options, closing), EStorageError);
    EXPECT_EQ(TTempHome::ReadFile(SettingsFile()), before);
    EXPECT_EQ(AppStorage().ReadString("DefaultAccountType", ""), "Cash");
    AppStorage().SetBeforeReplaceForTests(nullptr);
}

TEST_F(SessionSettingsTest, AFreshHomeGivesTheDefaultsAndValuesNotOfferedFallBack)
{
    const TSessionOptions defaults;
    const TSessionOptions fresh = Restored();
    EXPECT_EQ(fresh.InputDateFormat, "M/D/Y");
    EXPECT_EQ(fresh.Target, 0);
    EXPECT_EQ(fresh.AccountName, "Checking");
    EXPECT_EQ(fresh.AccountType, "Bank");
    EXPECT_EQ(fresh.QIFDateFormat, "MM/DD'YYYY");
    EXPECT_EQ(fresh.QIFDateFormatList, defaults.QIFDateFormatList);
    EXPECT_EQ(fresh.AmountFormat, "0.00");
    EXPECT_EQ(fresh.SharesFormat, "0.000000");
    EXPECT_TRUE(fresh.MarkAllCleared);
    EXPECT_EQ(fresh.Encoding, "Western");
    EXPECT_FALSE(fresh.OpenAfterSave);

    WriteSettings("[main]\n"
                  "inputdateformat=d/m/y\n"
                  "FileTarget=Quicken 1999\n"
                  "encoding=Klingon\n"
                  "DefaultAccountType=Savings\n"
                  "MarkAllCleared=yes\n"
                  "OpenAfterSave=yes\n"
                  "DateFormat=\n"
                  "CurrencyFormat=\n"
                  "DateFormatList=0\n");
    const TSessionOptions odd = Restored();
    EXPECT_EQ(odd.InputDateFormat, "M/D/Y");
    EXPECT_EQ(odd.Target, 0);
    EXPECT_EQ(odd.Encoding, "Western");
    EXPECT_EQ(odd.AccountType, "Savings");
    EXPECT_TRUE(odd.MarkAllCleared);
    EXPECT_FALSE(odd.OpenAfterSave);
    EXPECT_EQ(odd.QIFDateFormat, "MM/DD'YYYY");
    EXPECT_EQ(odd.AmountFormat, "0.00");
    EXPECT_EQ(odd.QIFDateFormatList, defaults.QIFDateFormatList);
}

TEST_F(SessionSettingsTest, TargetsAreFoundByName)
{
    const struct {
        const char* stored;
        int target;
    } cases[] = {{"YNAB", TQIFParser::YNAB}, {"ynab", TQIFParser::YNAB}, {"NetSuite", TQIFParser::NetSuite},
                 {"", 0}, {"Quicken 2005 for Mac", 0}};
    for (const auto& c : cases) {
        WriteSettings(QByteArray("[main]\nFileTarget=") + c.stored + "\n");
        EXPECT_EQ(Restored().Target, c.target) << c.stored;
    }
}

TEST_F(SessionSettingsTest, TheFirstRunStoresTheInstallationDayOnce)
{
    TSessionSettings settings(AppStorage());
    EXPECT_TRUE(settings.MarkInstalled(QDate(2025, 1, 1)));
    EXPECT_EQ(AppStorage().ReadString("installed", ""), "45658");
    EXPECT_FALSE(settings.MarkInstalled(QDate(2025, 6, 1)));
    EXPECT_EQ(TTempHome::ReadFile(SettingsFile()), "[main]\ninstalled=45658\n");
}

TEST_F(SessionSettingsTest, TheStoredLanguageReplacesTheTranslatorsWhenItDiffers)
{
    TLanguageTranslator translator("Tarnwick", TTranslatorLocales{QLocale(QLocale::English), {}});
    TSessionSettings settings(AppStorage());
    settings.RestoreLanguage(translator);
    EXPECT_EQ(translator.Language(), "default");
    EXPECT_FALSE(AppStorage().ValueStored("language"));

    settings.StoreLanguage("pl");
    settings.RestoreLanguage(translator);
    EXPECT_EQ(translator.Language(), "pl");
}

TEST_F(SessionSettingsTest, TheProfileListComesFromTheMappingFolder)
{
    EXPECT_EQ(TSessionSettings::ReadProfileList(profiles), QStringList({"[auto]"}));
    TTempHome::WriteFile(profiles + "Bank B.csvmap", "");
    TTempHome::WriteFile(profiles + "Bank A.csvmap", "");
    TTempHome::WriteFile(profiles + "notes.txt", "");
    EXPECT_EQ(TSessionSettings::ReadProfileList(profiles), QStringList({"[auto]", "Bank A", "Bank B"}));

    const struct {
        const char* stored;
        const char* selected;
    } cases[] = {{"Bank B", "Bank B"}, {"Bank C", ""}, {"[auto]", ""}, {"../Bank A", ""}};
    for (const auto& c : cases) {
        WriteSettings(QByteArray("[main]\nCurrentProfile=") + c.stored + "\n");
        TRestoredState state;
        Restored(&state, profiles);
        EXPECT_EQ(state.SelectedProfile, c.selected) << c.stored;
    }

    // "[auto]" or no choice at close removes the key.
    for (const QString& chosen : {QString(), TSessionSettings::AutoProfile}) {
        WriteSettings("[main]\nCurrentProfile=Bank B\n");
        TClosingState closing;
        closing.SelectedProfile = chosen;
        TSessionSettings(AppStorage()).StoreAtClose(TSessionOptions{}, closing);
        EXPECT_FALSE(AppStorage().ValueStored("CurrentProfile"));
    }
}

TEST_F(SessionSettingsTest, PathsOfFilesThatAreGoneAndEmptyBoundsAreIgnored)
{
    WriteSettings("[main]\nloadpath=/nowhere/May.pdf\nsavepath=\nformwidth=0\nformheight=-5\nformtop=12\n");
    TRestoredState state;
    Restored(&state);
    EXPECT_TRUE(state.OpenDialogFolder.isEmpty());
    EXPECT_TRUE(state.OpenDialogFileName.isEmpty());
    EXPECT_TRUE(state.SaveDialogFolder.isEmpty());

    const TWindowState window = TSessionSettings(AppStorage()).RestoreWindow(TWindowState{QRect(5, 6, 640, 480), false});
    EXPECT_EQ(window.Bounds, QRect(5, 12, 640, 480));
    EXPECT_FALSE(window.Maximized);
}

}  // namespace
