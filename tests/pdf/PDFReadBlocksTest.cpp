// Reading text blocks from PDF files: grouping of characters, em boxes,
// colours, rotation, passwords and damaged files.
#include "PDFExtractor.h"
#include "PasswordPrompt.h"
#include "PdfFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct BlockBox {
    QString Text;
    double Left, Right, Lower, Upper;
};

BlockBox Box(const TTextBlock& b)
{
    return {b.Text, *std::min_element(b.X, b.X + 4), *std::max_element(b.X, b.X + 4),
            *std::min_element(b.Y, b.Y + 4), *std::max_element(b.Y, b.Y + 4)};
}

class ReadBlocks : public ::testing::Test {
protected:
    QString Save(const PdfFixture& doc, const QString& userPassword = QString(),
                 const QString& ownerPassword = QString())
    {
        const QString path = dir.filePath(QStringLiteral("f%1.pdf").arg(++files));
        doc.Save(path, userPassword, ownerPassword);
        return path;
    }

    std::vector<TPageBlocks> Read(const QString& path, IPasswordPrompt* prompt = nullptr,
                                  const TReadOptions& options = {})
    {
        std::vector<TPageBlocks> pages;
        TPDF2Extractor::ReadBlocks(path, prompt, [&](TPageBlocks& p) { pages.push_back(p); }, options);
        return pages;
    }

    QStringList Texts(const TPageBlocks& page)
    {
        QStringList texts;
        for (const TTextBlock& b : page.Blocks)
            texts << b.Text.trimmed();
        return texts;
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(ReadBlocks, BlockIsAsTallAsItsFontSize)
{
    // Baseline 100 points below the top of a 792-point page; the em box runs
    // 0.2 of the size below the baseline and 0.8 above it.
    for (double size : {6.0, 9.0, 10.0, 30.0, 45.0}) {
        PdfFixture doc;
        doc.AddPage(612, 792).Text(72, 100, "Balance", size);
        const auto pages = Read(Save(doc));
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].Blocks.size(), 1u) << size;
        const BlockBox b = Box(pages[0].Blocks[0]);
        EXPECT_NEAR(b.Lower, 692 - 0.2 * size, 0.01) << size;
        EXPECT_NEAR(b.Upper, 692 + 0.8 * size, 0.01) << size;
        EXPECT_NEAR(b.Left, 72, 0.01) << size;
        EXPECT_GT(b.Right, 72 + 2 * size) << size;
    }
}

TEST_F(ReadBlocks, RowsOfSmallPrintDoNotOverlap)
{
    // 9-point rows on 11-point spacing: MuPDF's glyph quads would overlap here.
    PdfFixture doc;
    auto& p = doc.AddPage();
    for (int row = 0; row < 3; ++row)
        p.Text(72, 200 + 11 * row, QStringLiteral("Row %1 gqpyj").arg(row), 9);
    const auto pages = Read(Save(doc));
    ASSERT_EQ(pages[0].Blocks.size(), 3u);
    for (int row = 0; row + 1 < 3; ++row) {
        const BlockBox upper = Box(pages[0].Blocks[row]);
        const BlockBox lower = Box(pages[0].Blocks[row + 1]);
        EXPECT_LT(lower.Upper, upper.Lower + 0.01) << "rows " << row << " and " << row + 1;
    }
}

TEST_F(ReadBlocks, SpacesKeepWordsTogetherAndColumnGapsSplit)
{
    PdfFixture doc;
    auto& p = doc.AddPage();
    p.Text(72, 100, "PAYMENT  THANK YOU");                // ordinary spaces, also two
    p.Text(72, 120, "PAYMENT THANK", 10, "Courier");      // a Courier space is 0.6 em
    p.Text(72, 140, "Date");                              // run of its own, then
    p.Text(72 + 24.12, 140, "Description");               // a gap of 0.3 em: a word gap
    p.Text(72, 160, "Date");
    p.Text(160, 160, "Amount");                           // a column gap
    p.Text(72, 180, "Date        Amount");                // eight spaces: a column gap too
    p.Text(72, 200, "Pa");
    p.Text(72 + 12.23, 200, "ge");                        // no gap at all
    const auto pages = Read(Save(doc));
    EXPECT_EQ(Texts(pages[0]), QStringList({"PAYMENT  THANK YOU", "PAYMENT THANK", "Date Description", "Date",
                                            "Amount", "Date", "Amount", "Page"}));
}

TEST_F(ReadBlocks, TextPlacedOnItsOwnAfterASpaceStartsANewBlock)
{
    // "11/09 " is 27.8 points wide in 10-point Helvetica. A file that writes
    // the space and then places the next column's text on its own, 4 points
    // further (0.68 em after the last letter, less than a column gap by
    // itself), starts a new block; a small step after a space does not.
    PdfFixture doc;
    auto& p = doc.AddPage();
    p.Text(72, 100, "11/09 ");
    p.Text(72 + 27.8 + 4, 100, "Check");
    p.Text(72, 120, "Check ");
    p.Text(72 + 30.0 + 2, 120, "Paid");
    const auto pages = Read(Save(doc));
    EXPECT_EQ(Texts(pages[0]), QStringList({"11/09", "Check", "Check Paid"}));
}

TEST_F(ReadBlocks, ColourChangeAndOtherBaselineStartNewBlocks)
{
    PdfFixture doc;
    auto& p = doc.AddPage();
    p.Text(72, 100, "Total", 10, "Helvetica", {1, 0, 0});
    p.Text(72 + 22.5, 100, "Due", 10, "Helvetica", {0, 0, 1});    // right after it, in blue
    p.Text(72 + 45, 103, "1");                                     // 3 points lower: a footnote mark
    const auto pages = Read(Save(doc));
    ASSERT_EQ(pages[0].Blocks.size(), 3u);
    const TTextBlock& red = pages[0].Blocks[0];
    const TTextBlock& blue = pages[0].Blocks[1];
    EXPECT_EQ(red.Text, "Total");
    EXPECT_EQ(std::make_tuple(red.Red, red.Green, red.Blue), std::make_tuple(1.0, 0.0, 0.0));
    EXPECT_EQ(blue.Text, "Due");
    EXPECT_EQ(std::make_tuple(blue.Red, blue.Green, blue.Blue), std::make_tuple(0.0, 0.0, 1.0));
    EXPECT_EQ(pages[0].Blocks[2].Text, "1");
}

TEST_F(ReadBlocks, RotatedPagesReadLikeTheUprightPage)
{
    auto fill = [](PdfFixture::Page& p) {
        p.Text(72, 90, "Statement Period 01/01/2017 TO 01/31/2017", 12, "Helvetica-Bold");
        p.Text(72, 130, "01/15", 9).Text(120, 130, "COFFEE SHOP", 9).Text(480, 130, "1,234.56", 9, "Courier");
        p.Text(72, 700, "Page 1 of 2", 7, "Times-Roman", {0.5, 0.5, 0.5});
    };
    PdfFixture upright;
    fill(upright.AddPage(612, 792));
    const auto expected = Read(Save(upright));
    ASSERT_EQ(expected[0].Blocks.size(), 5u);
    for (int rotate : {90, 180, 270}) {
        PdfFixture turned;
        fill(turned.AddPage(612, 792, rotate));
        const auto pages = Read(Save(turned));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].Width, 612, 0.01) << rotate;
        EXPECT_NEAR(pages[0].Height, 792, 0.01) << rotate;
        ASSERT_EQ(pages[0].Blocks.size(), expected[0].Blocks.size()) << rotate;
        for (std::size_t i = 0; i < expected[0].Blocks.size(); ++i) {
            const BlockBox want = Box(expected[0].Blocks[i]);
            const BlockBox got = Box(pages[0].Blocks[i]);
            EXPECT_EQ(got.Text, want.Text) << rotate;
            EXPECT_NEAR(got.Left, want.Left, 0.01) << rotate << " " << want.Text.toStdString();
            EXPECT_NEAR(got.Right, want.Right, 0.01) << rotate << " " << want.Text.toStdString();
            EXPECT_NEAR(got.Lower, want.Lower, 0.01) << rotate << " " << want.Text.toStdString();
            EXPECT_NEAR(got.Upper, want.Upper, 0.01) << rotate << " " << want.Text.toStdString();
        }
    }
}

// The quick box of upright runs spans the same corners as the general sums.
TEST_F(ReadBlocks, ShortcutsGiveTheBlocksOfTheFullSteps)
{
    PdfFixture doc;
    const char* const fonts[] = {"Helvetica", "Courier", "Times-Roman", "Helvetica-Bold"};
    for (int rotate : {0, 90, 180, 270}) {
        auto& page = doc.AddPage(612, 792, rotate);
        for (int row = 0; row < 40; ++row) {
            const double size = 5 + (row * 7) % 30;
            const QString font = QString::fromLatin1(fonts[row % 4]);
            const double y = 30 + 18.5 * row;
            page.Text(20 + row % 7, y, QStringLiteral("%1/%2 ROW %3").arg(row % 12 + 1).arg(row % 28 + 1).arg(row),
                      size, font);
            page.Text(300 + row % 5, y, QStringLiteral("%1.%2").arg(row * 37).arg(row % 100, 2, 10, QChar('0')),
                      size * 0.8, font, {row % 2 * 0.5, 0, 0});
        }
    }
    const QString path = Save(doc);
    const auto quick = Read(path);
    TReadOptions fullSteps;
    fullSteps.QuickUprightCorners = false;
    const auto full = Read(path, nullptr, fullSteps);
    ASSERT_EQ(quick.size(), full.size());
    for (std::size_t p = 0; p < quick.size(); ++p) {
        ASSERT_EQ(quick[p].Blocks.size(), full[p].Blocks.size()) << "page " << p;
        for (std::size_t i = 0; i < quick[p].Blocks.size(); ++i) {
            const TTextBlock& a = quick[p].Blocks[i];
            const TTextBlock& b = full[p].Blocks[i];
            EXPECT_EQ(a.Text, b.Text);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(a.X[k], b.X[k]) << "page " << p << ", block " << a.Text.toStdString();
                EXPECT_EQ(a.Y[k], b.Y[k]) << "page " << p << ", block " << a.Text.toStdString();
            }
        }
    }
}

TEST_F(ReadBlocks, PagesComeInOrderWithTheirSizes)
{
    PdfFixture doc;
    doc.AddPage(612, 792).Text(72, 72, "one");
    doc.AddPage(792, 612).Line(72, 100, 500, 100);   // landscape, no text: like a scan
    doc.AddPage(595.3, 841.9).Text(72, 72, "three");
    const auto pages = Read(Save(doc));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].Number, 1);
    EXPECT_EQ(Texts(pages[0]), QStringList{"one"});
    EXPECT_EQ(pages[1].Number, 2);
    EXPECT_NEAR(pages[1].Width, 792, 0.01);
    EXPECT_NEAR(pages[1].Height, 612, 0.01);
    EXPECT_TRUE(pages[1].Blocks.empty());
    EXPECT_EQ(pages[2].Number, 3);
    EXPECT_NEAR(pages[2].Width, 595.3, 0.01);
    EXPECT_EQ(Texts(pages[2]), QStringList{"three"});
}

TEST_F(ReadBlocks, NonLatinTextIsKept)
{
    PdfFixture doc;
    doc.AddPage().Text(72, 72, QStringLiteral("Caf\u00e9 \u20ac12,50 \u2013 D\u00e9bit"));
    const auto pages = Read(Save(doc));
    EXPECT_EQ(Texts(pages[0]), QStringList{QStringLiteral("Caf\u00e9 \u20ac12,50 \u2013 D\u00e9bit")});
}

// --- Passwords -----------------------------------------------------------

class ScriptedPrompt : public IPasswordPrompt {
public:
    explicit ScriptedPrompt(std::optional<QString> answer) : answer(std::move(answer)) {}
    std::optional<QString> AskPassword(const QString& fileName) override
    {
        ++asked;
        askedFor = fileName;
        return answer;
    }
    std::optional<QString> answer;
    int asked = 0;
    QString askedFor;
};

TEST_F(ReadBlocks, EncryptedFileOpensWithItsPassword)
{
    PdfFixture doc;
    doc.AddPage().Text(72, 72, "Account 1234");
    const QString path = Save(doc, "s3cret");

    ScriptedPrompt right(QStringLiteral("s3cret"));
    const auto pages = Read(path, &right);
    EXPECT_EQ(right.asked, 1);
    EXPECT_EQ(right.askedFor, path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Texts(pages[0]), QStringList{"Account 1234"});
}

TEST_F(ReadBlocks, EncryptedFileStaysClosedWithoutTheRightPassword)
{
    PdfFixture doc;
    doc.AddPage().Text(72, 72, "Account 1234");
    const QString path = Save(doc, "s3cret");

    struct Case {
        const char* name;
        std::optional<QString> answer;
        bool withPrompt;
        EPDFPasswordError::TReason reason;
        const char* words;
    };
    const Case cases[] = {
        {"wrong password", QStringLiteral("guess"), true, EPDFPasswordError::WrongPassword, "password for the file"},
        {"cancelled", std::nullopt, true, EPDFPasswordError::NoPassword, "protected by a password"},
        {"no prompt", std::nullopt, false, EPDFPasswordError::NoPassword, "protected by a password"},
    };
    for (const Case& c : cases) {
        ScriptedPrompt prompt(c.answer);
        int pagesSeen = 0;
        try {
            TPDF2Extractor::ReadBlocks(path, c.withPrompt ? &prompt : nullptr, [&](TPageBlocks&) { ++pagesSeen; });
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EPDFPasswordError& e) {
            EXPECT_EQ(e.Reason(), c.reason) << c.name;
            EXPECT_TRUE(e.Message().contains(c.words)) << c.name << ": " << e.what();
            EXPECT_TRUE(e.Message().contains(path)) << c.name << ": " << e.what();
            EXPECT_FALSE(e.Message().contains("guess")) << c.name << ": the password shows in " << e.what();
        }
        EXPECT_EQ(pagesSeen, 0) << c.name;
        EXPECT_EQ(prompt.asked, c.withPrompt ? 1 : 0) << c.name;
    }
}

TEST_F(ReadBlocks, OwnerPasswordAloneDoesNotAsk)
{
    PdfFixture doc;
    doc.AddPage().Text(72, 72, "Account 1234");
    ScriptedPrompt prompt(std::nullopt);
    const auto pages = Read(Save(doc, QString(), "owner"), &prompt);
    EXPECT_EQ(prompt.asked, 0);
    EXPECT_EQ(Texts(pages[0]), QStringList{"Account 1234"});
}

// --- Files that are not readable PDFs --------------------------------------

TEST_F(ReadBlocks, UnreadableFilesRaiseAnErrorNamingTheFile)
{
    PdfFixture doc;
    for (int i = 0; i < 3; ++i) {
        auto& page = doc.AddPage();
        for (int row = 0; row < 40; ++row)
            page.Text(72, 100 + 12 * row, QStringLiteral("Row %1 of page %2").arg(row).arg(i + 1), 9);
    }
    QFile good(Save(doc));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    auto write = [&](const QString& name, const QByteArray& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    };
    QByteArray garbled = bytes;
    for (qsizetype i = 200; i < garbled.size(); i += 37)
        garbled[i] = static_cast<char>(i * 7);

    struct Case {
        QString path;
        const char* words;
    };
    const Case cases[] = {
        {dir.filePath("missing.pdf"), "does not exist"},
        {dir.path(), "cannot be read"},
        {write("empty.pdf", QByteArray()), "not a PDF file or is damaged"},
        {write("letter.pdf", "Dear customer,\nthis is not a PDF.\n"), "not a PDF file or is damaged"},
        {write("head.pdf", bytes.left(bytes.size() / 20)), "not a PDF file or is damaged"},
        {write("half.pdf", bytes.left(bytes.size() / 2)), "is damaged"},
        {write("fifth.pdf", bytes.left(bytes.size() / 5)), "is damaged"},
        {write("garbled.pdf", garbled), "is damaged"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.path);
            ADD_FAILURE() << c.path.toStdString() << ": no error";
        } catch (const EPDFError& e) {
            EXPECT_TRUE(e.Message().contains(c.words)) << e.what();
            EXPECT_TRUE(e.Message().contains(c.path)) << e.what();
            EXPECT_EQ(e.FileName(), c.path);
        }
    }
    // Only the cross-reference table at the end is lost: MuPDF rebuilds it
    // and every page is read completely.
    const auto pages = Read(write("tail.pdf", bytes.left(bytes.size() * 9 / 10)));
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& page : pages)
        EXPECT_EQ(page.Blocks.size(), 40u) << page.Number;
}

}  // namespace
