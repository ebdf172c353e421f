#include "Storage.h"

#include "FormatSettings.h"
#include "TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class StorageTest : public ::testing::Test {
protected:
    TTempHome home;
    QString file = home.ConfigHome() + "Tarnwick.ini";

    void SetUp() override { QDir().mkpath(home.ConfigHome()); }

    QByteArray FileBytes() const { return TTempHome::ReadFile(file); }

    // A store over `file` after writing `bytes` to it.
    std::unique_ptr<TStorage> StoreOver(const QByteArray& bytes) const
    {
        TTempHome::WriteFile(file, bytes);
        auto store = std::make_unique<TStorage>();
        store->AssignFile(file);
        return store;
    }

    QStringList FilesInFolder() const { return QDir(home.ConfigHome()).entryList(QDir::Files); }
};

// Pins the system's short date format and decimal separator for one test.
class TFormatGuard {
public:
    explicit TFormatGuard(const TFormatSettings& settings) : FSaved(SystemFormat()) { SetSystemFormat(settings); }
    ~TFormatGuard() { SetSystemFormat(FSaved); }

private:
    TFormatSettings FSaved;
};

TEST_F(StorageTest, EveryTypeIsWrittenAsTextInMainAndReadBackAfterARestart)
{
    {
        TStorage store;
        store.AssignFile(file);
        store.WriteString("DefaultAccountName", "Joint account; Käse & Co");
        store.WriteInteger("formtop", -12);
        store.WriteBoolean("MarkAllCleared", false);
        store.WriteBoolean("OpenAfterSave", true);
        store.WriteDate("Checked", QDate(2024, 3, 5));
        store.WriteFloat("Rate", 1.25);
    }
    EXPECT_EQ(FileBytes(),
              "[main]\n"
              "DefaultAccountName=Joint account; Käse & Co\n"
              "formtop=-12\n"
              "MarkAllCleared=0\n"
              "OpenAfterSave=1\n"
              "Checked=3/5/2024\n"
              "Rate=1.25\n");

    TStorage restarted;
    restarted.AssignFile(file);
    EXPECT_EQ(restarted.ReadString("DefaultAccountName", ""), "Joint account; Käse & Co");
    EXPECT_EQ(restarted.ReadInteger("formtop", 0), -12);
    EXPECT_FALSE(restarted.ReadBoolean("MarkAllCleared", true));
    EXPECT_TRUE(restarted.ReadBoolean("OpenAfterSave", false));
    EXPECT_EQ(restarted.ReadDate("Checked", QDate()), QDate(2024, 3, 5));
    EXPECT_DOUBLE_EQ(restarted.ReadFloat("Rate", 0), 1.25);
}

TEST_F(StorageTest, StoredTextsReadAsIntegersAndBooleansOrGiveTheDefault)
{
    struct Case {
        const char* stored;
        int integer;   // read with default 7
        bool boolean;  // read with default true
    };
    const Case cases[] = {
        {"42", 42, true},        {"0", 0, false},         {"-3", -3, true},
        {"0x1F", 31, true},      {"0X0", 0, false},       {"2", 2, true},
        {"yes", 7, true},        {"", 7, true},           {"4 2", 7, true},
        {"12abc", 7, true},      {"99999999999", 7, true}, {"0xZZ", 7, true},
    };
    for (const Case& c : cases) {
        auto store = StoreOver(QByteArray("[main]\nvalue=") + c.stored + "\n");
        EXPECT_EQ(store->ReadInteger("value", 7), c.integer) << c.stored;
        EXPECT_EQ(store->ReadBoolean("value", true), c.boolean) << c.stored;
    }
    auto store = StoreOver("[main]\nflag=yes\n");
    EXPECT_FALSE(store->ReadBoolean("flag", false));
}

TEST_F(StorageTest, DatesAndNumbersFollowTheSystemConventions)
{
    TFormatSettings german = TFormatSettings::EnglishUS();
    german.DecimalSeparator = ',';
    german.ThousandSeparator = '.';
    german.ShortDateFormat = "dd.MM.yyyy";
    TFormatGuard guard(german);

    {
        TStorage store;
        store.AssignFile(file);
        store.WriteFloat("Rate", 0.5);
        store.WriteDate("Day", QDate(2023, 12, 31));
    }
    EXPECT_EQ(FileBytes(), "[main]\nRate=0,5\nDay=31.12.2023\n");

    auto store = StoreOver("[main]\nRate=2,75\nPoint=2.75\nBad=abc\nDay=31.12.2023\nUSDay=12/31/2023\nNoDay=31.13.2023\n");
    EXPECT_DOUBLE_EQ(store->ReadFloat("Rate", 9), 2.75);
    EXPECT_DOUBLE_EQ(store->ReadFloat("Point", 9), 9);
    EXPECT_DOUBLE_EQ(store->ReadFloat("Bad", 9), 9);
    const QDate fallback(2000, 1, 1);
    EXPECT_EQ(store->ReadDate("Day", fallback), QDate(2023, 12, 31));
    EXPECT_EQ(store->ReadDate("USDay", fallback), fallback);
    EXPECT_EQ(store->ReadDate("NoDay", fallback), fallback);
}

TEST_F(StorageTest, MissingFileSectionOrKeyGivesDefaultsAndNoFileMeansNoWrites)
{
    TStorage unassigned;
    EXPECT_EQ(unassigned.ReadString("language", "de"), "de");
    EXPECT_FALSE(unassigned.ValueStored("language"));
    unassigned.WriteString("language", "fr");
    EXPECT_EQ(unassigned.ReadString("language", "de"), "de");
    EXPECT_TRUE(unassigned.StorageFolder().isEmpty());

    TStorage missing;
    missing.AssignFile(file);
    EXPECT_EQ(missing.ReadInteger("formwidth", 640), 640);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(missing.StorageFolder(), home.ConfigHome());

    auto otherSection = StoreOver("[other]\nformwidth=100\n");
    EXPECT_EQ(otherSection->ReadInteger("formwidth", 640), 640);
    EXPECT_FALSE(otherSection->ValueStored("formwidth"));
}

TEST_F(StorageTest, NamesAreComparedWithoutCaseAndTheFileKeepsWhatItDoesNotKnow)
{
    const QByteArray original = "; settings of Tarnwick\n"
                                "[MAIN]\n"
                                "  FILETARGET = YNAB  \n"
                                "a note without an equals sign\n"
                                "Quoted=\"MM/DD'YYYY\"\n"
                                "\n"
                                "[Other]\n"
                                "FileTarget=kept\n";
    auto store = StoreOver(original);
    EXPECT_EQ(store->ReadString("FileTarget", ""), "YNAB");
    EXPECT_EQ(store->ReadString("quoted", ""), "\"MM/DD'YYYY\"");
    EXPECT_TRUE(store->ValueStored("filetarget"));

    store->WriteString("filetarget", "Quicken 2017 for PC");
    store->WriteString("encoding", "Western");
    EXPECT_EQ(FileBytes(), "; settings of Tarnwick\n"
                           "[MAIN]\n"
                           "FILETARGET=Quicken 2017 for PC\n"
                           "a note without an equals sign\n"
                           "Quoted=\"MM/DD'YYYY\"\n"
                           "encoding=Western\n"
                           "\n"
                           "[Other]\n"
                           "FileTarget=kept\n");
    EXPECT_FALSE(store->Damaged());
}

TEST_F(StorageTest, ByteOrderMarkAndCrLfAreReadAndUtf8WithoutMarkIsWritten)
{
    const QByteArray utf8Bom = "\xEF\xBB\xBF[main]\r\nDefaultAccountName=Épargne\r\n";
    QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray utf16Bom = toUtf16.encode(QStringLiteral("[main]\r\nDefaultAccountName=Épargne\r\n"));
    for (const QByteArray& bytes : {utf8Bom, utf16Bom}) {
        auto store = StoreOver(bytes);
        EXPECT_EQ(store->ReadString("DefaultAccountName", ""), "Épargne");
        store->WriteBoolean("OpenAfterSave", true);
        EXPECT_EQ(FileBytes(), "[main]\nDefaultAccountName=Épargne\nOpenAfterSave=1\n");
        EXPECT_FALSE(store->Damaged());
    }
}

TEST_F(StorageTest, LineBreaksInAValueCannotForgeKeys)
{
    TStorage store;
    store.AssignFile(file);
    store.WriteString("DefaultAccountName", "Checking\r\n[main]\ninstalled=1");
    TStorage restarted;
    restarted.AssignFile(file);
    EXPECT_FALSE(restarted.ValueStored("installed"));
    EXPECT_EQ(restarted.ReadString("DefaultAccountName", ""), "Checking [main] installed=1");
}

TEST_F(StorageTest, StringListsLiveInTheirOwnSectionAndAreReplacedWhole)
{
    TStorage store;
    store.AssignFile(file);
    store.WriteString("DateFormat", "MM/DD'YYYY");
    store.WriteStringList("DateFormatList", {"MM/DD'YYYY", "MM/DD/YYYY", "DD/MM/YYYY", "YYYY-MM-DD"});
    EXPECT_EQ(FileBytes(), "[main]\n"
                           "DateFormat=MM/DD'YYYY\n"
                           "DateFormatList=4\n"
                           "[main_DateFormatList]\n"
                           "0=MM/DD'YYYY\n"
                           "1=MM/DD/YYYY\n"
                           "2=DD/MM/YYYY\n"
                           "3=YYYY-MM-DD\n");

    store.WriteStringList("dateformatlist", {"D.M.YYYY", ""});
    TStorage restarted;
    restarted.AssignFile(file);
    QStringList list{"left over"};
    restarted.ReadStringList("DateFormatList", list);
    EXPECT_EQ(list, QStringList({"D.M.YYYY", ""}));

    restarted.WriteStringList("DateFormatList", {});
    EXPECT_EQ(FileBytes(), "[main]\nDateFormat=MM/DD'YYYY\n");
    restarted.ReadStringList("DateFormatList", list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(restarted.ValueStored("DateFormatList"));
}

TEST_F(StorageTest, StoredListCountsDecideHowManyItemsAreRead)
{
    struct Case {
        const char* count;
        QStringList expected;
    };
    const Case cases[] = {
        {"3", {"a", "", "c"}},  // item 1 is missing
        {"1", {"a"}},
        {"-2", {}},
        {"many", {}},
    };
    for (const Case& c : cases) {
        auto store = StoreOver(QByteArray("[main]\nL=") + c.count + "\n[main_L]\n0=a\n2=c\n");
        QStringList list;
        store->ReadStringList("L", list);
        EXPECT_EQ(list, c.expected) << c.count;
    }
    // A damaged count reads no more than a list may hold.
    auto huge = StoreOver("[main]\nL=99999999\n[main_L]\n0=a\n");
    QStringList list;
    huge->ReadStringList("L", list);
    EXPECT_EQ(list.size(), TStorage::MaxListItems);
    EXPECT_EQ(list.first(), "a");
}

TEST_F(StorageTest, DeleteRemovesTheKeyFromTheFile)
{
    auto store = StoreOver("[main]\nCurrentProfile=Bank A\nencoding=Hebrew\n");
    store->DeleteValue("currentprofile");
    EXPECT_FALSE(store->ValueStored("CurrentProfile"));
    EXPECT_EQ(FileBytes(), "[main]\nencoding=Hebrew\n");
    store->Reload();
    EXPECT_EQ(store->ReadString("CurrentProfile", "none"), "none");
}

TEST_F(StorageTest, AnUnwritableFileGivesAnErrorNamingItAndKeepsTheStoredValue)
{
    // A regular file where the settings folder should be: no one, root included, can write there.
    const QString blocker = home.ConfigHome() + "Ostlen";
    TTempHome::WriteFile(blocker, "not a folder");
    const QString unwritable = blocker + "/Tarnwick.ini";
    TStorage store;
    store.AssignFile(unwritable);
    try {
        store.WriteString("FileTarget", "YNAB");
        FAIL() << "the write should fail";
    } catch (const EStorageError& error) {
        EXPECT_EQ(error.FileName(), unwritable);
        EXPECT_TRUE(error.Message().contains(unwritable)) << error.Message().toStdString();
    }
    EXPECT_FALSE(store.ValueStored("FileTarget"));
}

TEST_F(StorageTest, AWriteStoppedBeforeTheRenameLeavesTheOldFileAndNoTemporaryFile)
{
    const QByteArray original = "[main]\nFileTarget=YNAB\n";
    auto store = StoreOver(original);
    store->SetBeforeReplaceForTests([] { throw std::runtime_error("power cut"); });
    EXPECT_THROW(store->WriteString("FileTarget", "NetSuite"), std::runtime_error);
    EXPECT_EQ(FileBytes(), original);
    EXPECT_EQ(FilesInFolder(), QStringList({"Tarnwick.ini"}));
    EXPECT_EQ(store->ReadString("FileTarget", ""), "YNAB");
}

TEST_F(StorageTest, AProcessEndingBeforeTheRenameLeavesTheOldFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QByteArray original = "[main]\nFileTarget=YNAB\n";
    auto store = StoreOver(original);
    store->SetBeforeReplaceForTests([] { _exit(3); });
    EXPECT_EXIT(store->WriteString("FileTarget", "NetSuite"), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(FileBytes(), original);
}

TEST_F(StorageTest, ADamagedFileIsReadAsFarAsItGoesAndKeptAsideBeforeTheFirstWrite)
{
    // A NUL and stray bytes in one line, and the file cut inside a character.
    const char raw[] = "[main]\nFileTarget=YNAB\nen\0coding=He\xFF\xFE" "brew\n"
                       "MarkAllCleared=0\nDefaultAccountName=Sav\xC3";
    const QByteArray damaged(raw, sizeof(raw) - 1);
    auto store = StoreOver(damaged);
    EXPECT_TRUE(store->Damaged());
    EXPECT_EQ(store->ReadString("FileTarget", ""), "YNAB");
    EXPECT_FALSE(store->ReadBoolean("MarkAllCleared", true));
    EXPECT_EQ(store->ReadString("encoding", "Western"), "Western");
    EXPECT_EQ(store->ReadString("DefaultAccountName", "Checking"), "Checking");
    EXPECT_FALSE(QFileInfo::exists(file + ".bad"));

    store->WriteBoolean("OpenAfterSave", true);
    EXPECT_EQ(TTempHome::ReadFile(file + ".bad"), damaged);
    EXPECT_EQ(FileBytes(), "[main]\nFileTarget=YNAB\nMarkAllCleared=0\nOpenAfterSave=1\n");

    // The copy is made once: later writes leave it alone.
    TTempHome::WriteFile(file + ".bad", "older copy");
    store->WriteBoolean("OpenAfterSave", false);
    EXPECT_EQ(TTempHome::ReadFile(file + ".bad"), "older copy");
}

// What another program writes into the file while this store is open stays:
// a write puts only this store's own changes into the file as it is then.
TEST_F(StorageTest, WritesMergeTheirChangesIntoTheFileAsItIsNow)
{
    auto store = StoreOver("[main]\nFileTarget=YNAB\nencoding=Hebrew\n");
    TTempHome::WriteFile(file, "[main]\nFileTarget=YNAB\nencoding=Japanese\nlanguage=de\n");
    store->WriteString("DefaultAccountName", "Joint");
    EXPECT_EQ(FileBytes(), "[main]\nFileTarget=YNAB\nencoding=Japanese\nlanguage=de\nDefaultAccountName=Joint\n");
    EXPECT_EQ(store->ReadString("encoding", ""), "Hebrew");  // this store's view until it reloads

    // A write of the value already stored is no change, so the other
    // program's value is not overwritten with an old one.
    TTempHome::WriteFile(file, "[main]\nFileTarget=NetSuite\nDefaultAccountName=Joint\n");
    store->WriteString("FileTarget", "YNAB");
    EXPECT_EQ(FileBytes(), "[main]\nFileTarget=NetSuite\nDefaultAccountName=Joint\n");

    // Changes made together reach the file in one replace.
    int writes = 0;
    store->SetBeforeReplaceForTests([&] { ++writes; });
    store->WriteTogether([&] {
        store->WriteString("encoding", "Western");
        store->WriteStringList("DateFormatList", {"DD.MM.YYYY"});
        store->DeleteValue("DefaultAccountName");
    });
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(FileBytes(), "[main]\nFileTarget=NetSuite\nencoding=Western\nDateFormatList=1\n"
                           "[main_DateFormatList]\n0=DD.MM.YYYY\n");
}

// A settings file that is a symbolic link is never written through, so a
// link to another file can neither change it nor create it; a link in the
// place of the damaged copy is replaced, not followed.
TEST_F(StorageTest, LinksAreNeverWrittenThrough)
{
    const QString elsewhere = home.Home() + "elsewhere";
    struct Case {
        const char* name;
        bool targetExists;
    };
    for (const Case& c : {Case{"link to a file", true}, Case{"dangling link", false}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        QFile::remove(elsewhere);
        if (c.targetExists)
            TTempHome::WriteFile(elsewhere, "root:x:0:0\n");
        ASSERT_TRUE(QFile::link(elsewhere, file));
        TStorage store;
        store.AssignFile(file);
        try {
            store.WriteString("installed", "45000");
            ADD_FAILURE() << "the write should be refused";
        } catch (const EStorageError& error) {
            EXPECT_TRUE(error.Message().contains("symbolic link")) << error.Message().toStdString();
        }
        EXPECT_EQ(TTempHome::ReadFile(elsewhere), c.targetExists ? "root:x:0:0\n" : "");
        EXPECT_EQ(QFileInfo::exists(elsewhere), c.targetExists);
        EXPECT_TRUE(QFileInfo(file).isSymLink());
    }

    QFile::remove(file);
    TTempHome::WriteFile(elsewhere, "root:x:0:0\n");
    ASSERT_TRUE(QFile::link(elsewhere, file + ".bad"));
    const QByteArray damaged("[main]\nFileTarget=YNAB\n\x01\n", 25);
    auto store = StoreOver(damaged);
    store->WriteString("encoding", "Hebrew");
    EXPECT_EQ(TTempHome::ReadFile(elsewhere), "root:x:0:0\n");
    EXPECT_FALSE(QFileInfo(file + ".bad").isSymLink());
    EXPECT_EQ(TTempHome::ReadFile(file + ".bad"), damaged);
    EXPECT_EQ(FileBytes(), "[main]\nFileTarget=YNAB\nencoding=Hebrew\n");
}

// A FIFO in the settings file's place would block the start for good: it is
// not read, nor written, and the store says why.
TEST_F(StorageTest, AFifoIsTreatedAsUnreadable)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    const auto openFifo = [this] {
        alarm(10);  // a read that blocks ends the test's child here
        TStorage store;
        store.AssignFile(file);
        if (!store.ReadProblem().contains("not a regular file"))
            _exit(1);
        try {
            store.WriteString("installed", "45000");
            _exit(2);
        } catch (const EStorageError&) {
        }
        _exit(QFileInfo(file).isFile() ? 3 : 0);
    };
    EXPECT_EXIT(openFifo(), ::testing::ExitedWithCode(0), "");
}

// A process killed between writing its temporary file and the rename leaves
// that file behind; the next write removes it, but never the file of a write
// that may still be running.
TEST_F(StorageTest, TemporaryFilesOfKilledWritesAreRemovedByTheNextWrite)
{
    auto store = StoreOver("[main]\nFileTarget=YNAB\n");
    const QString stale = file + ".Ab3dE9";
    const QString recent = file + ".Xy7Qq2";
    const QString unrelated = file + ".backup";
    for (const QString& name : {stale, recent, unrelated})
        TTempHome::WriteFile(name, "[main]\n");
    QFile old(stale);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    old.close();

    store->WriteString("encoding", "Hebrew");
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(recent));
    EXPECT_TRUE(QFileInfo::exists(unrelated));
}

}  // namespace
