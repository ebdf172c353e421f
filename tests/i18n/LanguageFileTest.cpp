#include "LanguageFile.h"

#include <gtest/gtest.h>

namespace {

QStringList SectionOf(const QByteArray& file, const QString& section)
{
    const TLanguageFileContent content = TLanguageFileContent::Parse(file);
    const QStringList* lines = content.Section(section);
    return lines ? *lines : QStringList{"<missing>"};
}

TEST(LanguageFileTest, SectionsHeadersAndTheDefaultSection)
{
    struct Case {
        const char* file;
        const char* section;
        QStringList lines;
    };
    const Case cases[] = {
        // Lines before the first header form "---default---".
        {"1 = loose\r\n[TfmMain]\r\n10003 = Browse\r\n", "---default---", {"1 = loose"}},
        {"1 = loose\r\n[TfmMain]\r\n10003 = Browse\r\n", "tfmmain", {"10003 = Browse"}},
        // A byte-order mark, LF line ends, blank lines.
        {"\xEF\xBB\xBF[TfmMain]\n\n10003 = Durchsuchen\n   \n10011 = Alles\n", "TfmMain",
         {"10003 = Durchsuchen", "10011 = Alles"}},
        // "[" anywhere makes a header; the name runs to "]" or to the line end.
        {"[TfmMain]\n10003 = Open [file]\n10011 = All\n", "file", {"10011 = All"}},
        {"[TfmMain]\n10003 = Open [file]\n10011 = All\n", "TfmMain", {}},
        {"x [TfmMain\n10003 = Browse\n", "TfmMain", {"10003 = Browse"}},
        // A header without text lines makes no section; one named twice gathers both.
        {"[Empty]\n[TfmMain]\n1 = a\n", "Empty", {"<missing>"}},
        {"[TfmMain]\n1 = a\n[Other]\n2 = b\n[TFMMAIN]\n3 = c\n", "TfmMain", {"1 = a", "3 = c"}},
    };
    for (const Case& c : cases) {
        QStringList expected = c.lines;
        if (expected.isEmpty())
            expected = {"<missing>"};
        EXPECT_EQ(SectionOf(c.file, c.section), expected) << c.file;
    }
}

TEST(LanguageFileTest, TextLinesGiveANumericKeyAndATrimmedValue)
{
    struct Case {
        const char* line;
        quint16 key;
        const char* value;
    };
    const Case cases[] = {
        {"10003 = Browse", 10003, "Browse"},
        {"  10028=The file is loaded and %d = found  ", 10028, "The file is loaded and %d = found"},
        {"abc = text", 0, "text"},
        {"70000 = too big", 0, "too big"},
        {"-5 = negative", 0, "negative"},
        {"no equals sign", 0, ""},
        {"32001 =", 32001, ""},
    };
    for (const Case& c : cases) {
        const TLanguageText text = TLanguageText::FromLine(QString::fromUtf8(c.line));
        EXPECT_EQ(text.Key, c.key) << c.line;
        EXPECT_EQ(text.Value, QString::fromUtf8(c.value)) << c.line;
    }
}

TEST(LanguageFileTest, DamagedOrCutFilesGiveWhatCouldBeRead)
{
    const QByteArray good = "[TfmMain]\r\n10003 = Przeglądaj\r\n10011 = Zaznacz wszystko\r\n";
    for (qsizetype cut = 0; cut <= good.size(); ++cut) {
        const TLanguageFileContent content = TLanguageFileContent::Parse(good.left(cut));
        if (cut >= good.indexOf("10011")) {
            ASSERT_NE(content.Section("TfmMain"), nullptr) << cut;
        }
    }
    const char damaged[] = "[TfmMain]\n10003 = Br\xFF\xC3owse\n\0\0\n10011 = All";
    const QStringList lines = SectionOf(QByteArray(damaged, sizeof(damaged) - 1), "TfmMain");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(TLanguageText::FromLine(lines.at(0)).Key, 10003);
    EXPECT_EQ(TLanguageText::FromLine(lines.at(2)).Value, "All");
}

// A damaged or hostile file: tens of thousands of sections are each found,
// and a huge text is cut instead of reaching a window whole.
TEST(LanguageFileTest, ManySectionsAndHugeTextsStayWithinLimits)
{
    QByteArray file;
    for (int i = 0; i < 40000; ++i)
        file += "[Section" + QByteArray::number(i) + "]\n1 = text " + QByteArray::number(i) + "\n";
    file += "[TfmMain]\n10003 = " + QByteArray(5 * 1024 * 1024, 'B') + "\n10011 = All\n";
    const TLanguageFileContent content = TLanguageFileContent::Parse(file);
    ASSERT_NE(content.Section("section39999"), nullptr);
    EXPECT_EQ(*content.Section("Section123"), QStringList{"1 = text 123"});
    const QStringList* main = content.Section("TfmMain");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->size(), 2);
    EXPECT_EQ(main->at(0).size(), TLanguageFileContent::MaxLineLength);
    EXPECT_EQ(TLanguageText::FromLine(main->at(1)).Value, "All");
}

}  // namespace
