#include "Storage.h"

#include "TempHome.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <random>

namespace {

const QByteArray SampleFile = "\xEF\xBB\xBF[main]\r\n"
                              "installed=45000\r\n"
                              "FileTarget=YNAB\r\n"
                              "DateFormatList=2\r\n"
                              "MarkAllCleared=1\r\n"
                              "DefaultAccountName=Épargne\r\n"
                              "[main_DateFormatList]\r\n"
                              "0=MM/DD'YYYY\r\n"
                              "1=YYYY-MM-DD\r\n";

// One random kind of damage: a byte changed, a byte or a piece of INI syntax
// put in, a piece cut out, or the file cut short.
QByteArray Damaged(QByteArray bytes, std::mt19937& random)
{
    static const QByteArray pieces[] = {QByteArray(1, '\0'), "\xFF", "\xC3", "[", "]", "=", "\r", "\n",
                                        "[main", "=\n", "\xEF\xBB\xBF", "main_DateFormatList", "0x"};
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = static_cast<qsizetype>(random() % bytes.size());
        switch (random() % 4) {
        case 0: bytes[at] = static_cast<char>(random() % 256); break;
        case 1: bytes.insert(at, pieces[random() % std::size(pieces)]); break;
        case 2: bytes.remove(at, 1 + static_cast<qsizetype>(random() % 8)); break;
        default: bytes.truncate(at); break;
        }
    }
    return bytes;
}

TEST(StorageFuzzTest, DamagedFilesAreReadAndRewrittenAsCleanTextWithoutLosingTheOriginal)
{
    TTempHome home;
    const QString file = home.ConfigHome() + "Tarnwick.ini";
    std::mt19937 random(20240611);
    for (int round = 0; round < 150; ++round) {
        const QByteArray bytes = Damaged(SampleFile, random);
        TTempHome::WriteFile(file, bytes);
        QFile::remove(file + ".bad");
        SCOPED_TRACE(bytes.toHex().toStdString());

        TStorage store;
        store.AssignFile(file);
        const bool damaged = store.Damaged();
        QStringList list;
        store.ReadStringList("DateFormatList", list);
        EXPECT_LE(list.size(), TStorage::MaxListItems);
        store.ReadInteger("installed", 0);
        store.ReadBoolean("MarkAllCleared", true);
        store.ReadString("DefaultAccountName", "Checking");
        store.ReadDate("installed", QDate());
        store.ReadFloat("installed", 0);

        store.WriteString("FileTarget", "NetSuite");
        store.WriteStringList("DateFormatList", {"D.M.YYYY"});

        if (damaged) {
            EXPECT_EQ(TTempHome::ReadFile(file + ".bad"), bytes);
        }
        const QByteArray written = TTempHome::ReadFile(file);
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString text = utf8.decode(written);
        EXPECT_FALSE(utf8.hasError());
        EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
        EXPECT_FALSE(text.contains(QChar(0)));

        TStorage reread;
        reread.AssignFile(file);
        EXPECT_FALSE(reread.Damaged());
        EXPECT_EQ(reread.ReadString("FileTarget", ""), "NetSuite");
        reread.ReadStringList("DateFormatList", list);
        EXPECT_EQ(list, QStringList({"D.M.YYYY"}));
    }
}

}  // namespace
