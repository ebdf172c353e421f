#include "ZipArchive.h"
#include "TestHttpServer.h"
#include "ZipBuilder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

constexpr qint64 kLimit = 1 << 20;

class ZipArchiveTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("Tarnwick.zip"))
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // Opens the archive and extracts the entry: what the updater does.
    static QByteArray ExtractEntry(const QString& path, const QString& name, qint64 limit = kLimit)
    {
        TZipArchive archive(path);
        const TZipEntry* entry = archive.FindEntry(name);
        if (!entry)
            throw EZipError(QStringLiteral("no entry"));
        return archive.Extract(*entry, limit);
    }

    QTemporaryDir folder;
};

void Patch32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// Where the builder's single-entry archive keeps its fields.
qsizetype EndRecord(const QByteArray& archive) { return archive.size() - 22; }
qsizetype DirectoryStart(const QByteArray& archive)
{
    const qsizetype at = EndRecord(archive) + 16;
    return qsizetype(quint8(archive[at])) | qsizetype(quint8(archive[at + 1])) << 8 |
           qsizetype(quint8(archive[at + 2])) << 16;
}

TEST(ZipNameTest, NormalizesSeparatorsDrivesAndLeadingSlash)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Tarnwick", "Tarnwick"},
        {"/Tarnwick", "Tarnwick"},
        {"\\Tarnwick", "Tarnwick"},
        {"C:\\Tarnwick", "Tarnwick"},
        {"C:/dist/Tarnwick", "dist/Tarnwick"},
        {"bin\\Tarnwick", "bin/Tarnwick"},
        {":/Tarnwick", ":/Tarnwick"},  // a ":/" at the very start is kept
        {"//server/Tarnwick", "/server/Tarnwick"},
    };
    for (const auto& [stored, normalized] : cases)
        EXPECT_EQ(TZipArchive::NormalizedName(QString::fromLatin1(stored)), QString::fromLatin1(normalized))
            << stored;
}

TEST_F(ZipArchiveTest, FindsTheEntryIgnoringCaseAfterNormalizing)
{
    TZipBuilder builder;
    builder.Add("TARNWICK.EXE", "windows");
    builder.Add("C:\\release\\Tarnwick", "linux");
    builder.Add("docs/Tarnwick.sig", "not the signature");
    const QString path = Write(builder.Build());

    TZipArchive archive(path);
    ASSERT_NE(archive.FindEntry("Tarnwick.exe"), nullptr);
    EXPECT_EQ(archive.FindEntry("Tarnwick.exe")->Name, "TARNWICK.EXE");
    ASSERT_NE(archive.FindEntry("release/tarnwick"), nullptr);
    EXPECT_EQ(archive.FindEntry("Tarnwick"), nullptr);      // it sits in a folder
    EXPECT_EQ(archive.FindEntry("Tarnwick.sig"), nullptr);  // so does this
}

TEST_F(ZipArchiveTest, StoredAndDeflatedEntriesExtractByteExact)
{
    const QByteArray program = ProgramBytes(200000);
    TZipBuilder builder;
    builder.Add("Tarnwick", program, TZipBuilder::kDeflated);
    builder.Add("readme.txt", "plain text\n", TZipBuilder::kStored);
    builder.Add("empty", "", TZipBuilder::kStored);
    const QString path = Write(builder.Build());

    TZipArchive archive(path);
    EXPECT_EQ(archive.Entries().size(), 3);
    EXPECT_EQ(archive.Extract(*archive.FindEntry("Tarnwick"), kLimit), program);
    EXPECT_EQ(archive.Extract(*archive.FindEntry("README.TXT"), kLimit), "plain text\n");
    EXPECT_EQ(archive.Extract(*archive.FindEntry("empty"), kLimit), "");
}

// Archives written by Info-ZIP, stored (-0) and deflated (-9), and one written
// from a pipe, whose sizes follow the data in a data descriptor.
TEST_F(ZipArchiveTest, ReadsArchivesOfTheZipTool)
{
    EnsureCoreApplication();
    const QString zip = QStandardPaths::findExecutable("zip");
    ASSERT_FALSE(zip.isEmpty()) << "scripts/setup.sh installs zip";
    const QByteArray program = ProgramBytes(150000, 7);
    Write(program, "Tarnwick");

    struct Case {
        QStringList arguments;
        QString entry;
    };
    const Case cases[] = {
        {{"-q", "-0", "stored.zip", "Tarnwick"}, "Tarnwick"},
        {{"-q", "-9", "deflated.zip", "Tarnwick"}, "Tarnwick"},
        {{"-q", "-9", "piped.zip", "-"}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess process;
        process.setWorkingDirectory(folder.path());
        if (c.entry == "-")
            process.setStandardInputFile(folder.filePath("Tarnwick"));
        process.start(zip, c.arguments);
        ASSERT_TRUE(process.waitForFinished());
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_EQ(ExtractEntry(folder.filePath(c.arguments[2]), c.entry), program);
    }
}

TEST_F(ZipArchiveTest, DamagedAndHostileArchivesRaiseErrors)
{
    const QByteArray program = ProgramBytes(5000);
    const auto single = [&](const std::function<void(TZipBuilder::TEntry&)>& change = {}) {
        TZipBuilder builder;
        TZipBuilder::TEntry& entry = builder.Add("Tarnwick", program);
        if (change)
            change(entry);
        return builder.Build();
    };
    const QByteArray good = single();
    const auto patched = [&](const std::function<void(QByteArray&)>& change) {
        QByteArray bytes = good;
        change(bytes);
        return bytes;
    };
    TZipBuilder twice;
    twice.Add("Tarnwick", program);
    twice.Add("tarnwick", program);
    TZipBuilder climbing;
    climbing.Add("../Tarnwick", program);
    climbing.Add("Tarnwick", program);

    struct Case {
        const char* name;
        QByteArray archive;
        const char* message;  // a part of the error's text, or null
    };
    const Case cases[] = {
        {"empty file", {}, "Not a ZIP archive"},
        {"cut in the end record", good.left(good.size() - 5), "Not a ZIP archive"},
        {"cut in the data", good.right(good.size() - 100), nullptr},
        {"directory past the end", patched([](QByteArray& b) { Patch32(b, EndRecord(b) + 16, 0x7FFFFFF0); }),
         "central directory"},
        {"directory larger than the file", patched([](QByteArray& b) { Patch32(b, EndRecord(b) + 12, 0x00FFFFFF); }),
         "central directory"},
        {"more entries than the directory holds",
         patched([](QByteArray& b) { b[EndRecord(b) + 8] = b[EndRecord(b) + 10] = char(0xF0); }), "central directory"},
        {"ZIP64 marker", patched([](QByteArray& b) { Patch32(b, EndRecord(b) + 16, 0xFFFFFFFF); }), "ZIP64"},
        {"local header offset past the data",
         patched([](QByteArray& b) { Patch32(b, DirectoryStart(b) + 42, quint32(DirectoryStart(b) - 10)); }),
         "outside"},
        {"compressed size past the end",
         patched([](QByteArray& b) { Patch32(b, DirectoryStart(b) + 20, 0x40000000); }), "past its end"},
        {"bad local header signature", patched([](QByteArray& b) { b[0] = 'X'; }), "damaged"},
        {"huge declared size", single([](auto& e) { e.DeclaredSize = 0xFFFFFFF0; }), "larger than"},
        {"declared size too small", single([&](auto& e) { e.DeclaredSize = program.size() - 1; }), "damaged"},
        {"declared size too large", single([&](auto& e) { e.DeclaredSize = program.size() + 1; }), "damaged"},
        {"stored size differs", single([&](auto& e) { e.Method = TZipBuilder::kStored, e.DeclaredSize = 10; }),
         "damaged"},
        {"checksum differs", single([&](auto& e) { e.DeclaredCrc = TZipBuilder::Crc(program) ^ 1; }), "checksum"},
        {"corrupt deflate data", patched([](QByteArray& b) { b[30 + 8 + 3] = char(~b[30 + 8 + 3]); }), nullptr},
        {"bzip2 entry", single([](auto& e) { e.Method = 12; }), "Unsupported compression method"},
        {"encrypted entry", single([](auto& e) { e.Flags = 1; }), "Encrypted"},
        {"name climbing out", climbing.Build(), "outside its folder"},
        {"entry twice", twice.Build(), "more than once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.archive);
        try {
            ExtractEntry(path, "Tarnwick");
            ADD_FAILURE() << "no error";
        } catch (const EZipError& error) {
            if (c.message) {
                EXPECT_TRUE(error.Message().contains(c.message)) << error.Message().toStdString();
            }
        }
    }
}

// Truncated and randomly mutated archives: every outcome is content within the
// limit or an EZipError, never a crash, another exception or a huge
// allocation (the sanitizer build checks the memory side).
TEST_F(ZipArchiveTest, FuzzedArchivesFailCleanly)
{
    const QByteArray program = ProgramBytes(3000);
    TZipBuilder builder;
    builder.Add("Tarnwick", program);
    builder.Add("Tarnwick.sig", QByteArray(64, 's'), TZipBuilder::kStored);
    const QByteArray original = builder.Build();

    const auto tryArchive = [&](QByteArray bytes) {
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        try {
            TZipArchive archive(device);
            for (const char* name : {"Tarnwick", "Tarnwick.sig"}) {
                if (const TZipEntry* entry = archive.FindEntry(name)) {
                    EXPECT_LE(archive.Extract(*entry, 4096).size(), 4096);
                }
            }
            return true;
        } catch (const EZipError&) {
            return false;
        }
    };
    ASSERT_TRUE(tryArchive(original));

    int refused = 0;
    for (qsizetype length = 0; length < original.size(); ++length)
        refused += tryArchive(original.left(length)) ? 0 : 1;
    EXPECT_EQ(refused, original.size());  // no prefix is a whole archive

    std::mt19937 random(20240611);
    std::uniform_int_distribution<qsizetype> position(0, original.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> changes(1, 4);
    int mutatedRefused = 0;
    constexpr int kMutations = 20000;
    for (int round = 0; round < kMutations; ++round) {
        QByteArray mutated = original;
        for (int n = changes(random); n > 0; --n)
            mutated[position(random)] = char(byte(random));
        mutatedRefused += tryArchive(mutated) ? 0 : 1;
    }
    // Most single-byte changes land in data the checksum covers.
    EXPECT_GT(mutatedRefused, kMutations / 2);
}

}  // namespace
