#include "SettingsStores.h"

#include "Storage.h"
#include "TempHome.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(SettingsStoresTest, NewUsersGetBothFilesInTheMakersFolderUnderTheConfigHome)
{
    for (const auto configHome : {TTempHome::TConfigHome::Set, TTempHome::TConfigHome::Unset}) {
        TTempHome home(configHome);
        InitStorages("Tarnwick");
        EXPECT_EQ(AppStorage().FileName(), home.ConfigHome() + "Ostlen/Tarnwick.ini");
        EXPECT_EQ(CompanyStorage().FileName(), home.ConfigHome() + "Ostlen/ostlen.ini");
        EXPECT_TRUE(QFileInfo(home.ConfigHome() + "Ostlen").isDir());
        EXPECT_EQ(CompanyStorage().StorageFolder(), home.ConfigHome() + "Ostlen/");

        AppStorage().WriteString("FileTarget", "YNAB");
        EXPECT_EQ(TTempHome::ReadFile(home.ConfigHome() + "Ostlen/Tarnwick.ini"), "[main]\nFileTarget=YNAB\n");
    }
}

TEST(SettingsStoresTest, FilesInTheOlderPlaceAreKeptWhereTheyAre)
{
    TTempHome home;
    TTempHome::WriteFile(home.ConfigHome() + "Tarnwick.ini", "[main]\nFileTarget=YNAB\n");
    TTempHome::WriteFile(home.ConfigHome() + "ostlen.ini", "");
    TTempHome::WriteFile(home.ConfigHome() + "Ostlen/Tarnwick.ini", "[main]\nFileTarget=NetSuite\n");
    InitStorages("Tarnwick");
    EXPECT_EQ(AppStorage().FileName(), home.ConfigHome() + "Tarnwick.ini");
    EXPECT_EQ(AppStorage().ReadString("FileTarget", ""), "YNAB");
    EXPECT_EQ(CompanyStorage().FileName(), home.ConfigHome() + "ostlen.ini");
    EXPECT_EQ(CompanyStorage().StorageFolder(), home.ConfigHome());
}

TEST(SettingsStoresTest, TheTestDoorForgetsTheStores)
{
    TTempHome home;
    InitStorages("Tarnwick");
    ResetStoragesForTests();
    EXPECT_TRUE(AppStorage().FileName().isEmpty());
    EXPECT_TRUE(CompanyStorage().FileName().isEmpty());
}

}  // namespace
