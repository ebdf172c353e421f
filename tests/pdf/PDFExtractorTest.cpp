// TPDF2Extractor::Process: from a PDF file to pages of text elements.
#include "DateHelper.h"
#include "DateStateTest.h"
#include "PDFExtractor.h"
#include "PasswordPrompt.h"
#include "PdfFixture.h"
#include "Trace.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Shape {
    QString Value;
    int Top, Left, Height, Width;
    TTextElementType Type;
    bool operator==(const Shape&) const = default;
};

void PrintTo(const Shape& s, std::ostream* os)
{
    *os << "'" << s.Value.toStdString() << "' t" << s.Top << " l" << s.Left << " h" << s.Height << " w" << s.Width
        << " type " << s.Type;
}

std::vector<Shape> Shapes(const TPage& page)
{
    std::vector<Shape> shapes;
    for (const TTextElement* e : page.Texts)
        shapes.push_back({e->Value(), e->Top, e->Left, e->Height, e->Width, e->ElementType()});
    return shapes;
}

class Extract : public DateStateTest {
protected:
    void TearDown() override { SetTraceSink(nullptr); }

    QString Save(const PdfFixture& doc, const QString& password = QString())
    {
        const QString path = dir.filePath(QStringLiteral("statement%1.pdf").arg(++files));
        doc.Save(path, password);
        return path;
    }

    TPageList Process(const QString& path, IPasswordPrompt* prompt = nullptr)
    {
        TPageList pages;
        TPDF2Extractor::Process(path, pages, prompt);
        return pages;
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(Extract, ElementsCarryTheirPlaceOnThePage)
{
    // Baseline 100 points below the top edge, 10-point type: the em box runs
    // from 102 down to 92 points below the top; Top is its lower edge.
    PdfFixture doc;
    auto& p = doc.AddPage(612, 792);
    p.Text(72, 100, "Statement", 10);
    p.Text(400, 100, "1,234.56", 10, "Courier");
    p.Text(72.6, 300.4, "01/15/2017", 9);
    const TPageList pages = Process(Save(doc));
    ASSERT_EQ(pages.size(), 1u);
    // Helvetica "Statement" is 45.58 points wide; Courier 0.6 em a character.
    // The date's baseline lies 491.6 points above the bottom: its lower edge
    // at 489.8, Top 792 - 489.
    EXPECT_EQ(Shapes(*pages[0]), (std::vector<Shape>{{"Statement", 102, 72, 10, 45, tetext},
                                                     {"1,234.56", 102, 400, 10, 48, tenumber},
                                                     {"01/15/2017", 303, 72, 9, 45, tedate}}));
}

// The fixture writes a few characters outside Windows-1252 under their
// Unicode glyph names; the reader gets them back.
TEST_F(Extract, FixtureCharactersOutsideWindows1252ReachTheReader)
{
    PdfFixture doc;
    doc.AddPage().Text(72, 100, QStringLiteral("Z\u0142oty \u0105\u0119 \u20AC"), 10);
    const TPageList pages = Process(Save(doc));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0]->Texts.size(), 1);
    EXPECT_EQ(pages[0]->Texts.at(0)->Value(), QStringLiteral("Z\u0142oty \u0105\u0119 \u20AC"));
}

TEST_F(Extract, PageNumbersSizesAndFileName)
{
    PdfFixture doc;
    doc.AddPage(612.5, 792).Text(72, 72, "one");
    doc.AddPage(613.5, 841.9).Line(72, 100, 400, 100);   // no text layer, like a scan
    doc.AddPage(595.3, 842).Text(72, 72, "three");
    const QString path = Save(doc);
    const TPageList pages = Process(path);
    ASSERT_EQ(pages.size(), 3u);
    struct Want {
        int number, width, height;
        QString file;
        int texts;
    };
    const Want want[] = {{1, 612, 792, path, 1}, {2, 614, 842, QString(), 0}, {3, 595, 842, QString(), 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i]->Number, want[i].number);
        EXPECT_EQ(pages[i]->Width, want[i].width) << "page " << i + 1 << ": halves round to even";
        EXPECT_EQ(pages[i]->Height, want[i].height) << "page " << i + 1;
        EXPECT_EQ(pages[i]->Filename, want[i].file) << "page " << i + 1;
        EXPECT_EQ(pages[i]->Texts.size(), want[i].texts) << "page " << i + 1;
    }
}

TEST_F(Extract, RotatedPageGivesTheSameElementsAsTheUprightPage)
{
    auto fill = [](PdfFixture::Page& p) {
        p.Text(72, 80, "Statement Period 01/01/2017 TO 01/31/2017", 12, "Helvetica-Bold");
        p.Text(72, 130, "Date", 9).Text(130, 130, "Description", 9).Text(480, 130, "Amount", 9);
        p.Text(72, 142, "01/15", 9).Text(130, 142, "COFFEE SHOP", 9).Text(480, 142, "1,234.56", 9);
        p.Text(72, 153, "01/16 12.50", 9);
        p.Text(500, 760, "Pa", 7).Text(508.6, 760, "ge", 7, "Helvetica", {0.2, 0.2, 0.2});   // joined
    };
    PdfFixture upright;
    fill(upright.AddPage(612, 792));
    const TPageList want = Process(Save(upright));
    ASSERT_EQ(want.size(), 1u);
    ASSERT_GE(want[0]->Texts.size(), 10);
    for (int rotate : {90, 180, 270}) {
        PdfFixture turned;
        fill(turned.AddPage(612, 792, rotate));
        const TPageList got = Process(Save(turned));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->Width, 612) << rotate;
        EXPECT_EQ(got[0]->Height, 792) << rotate;
        EXPECT_EQ(Shapes(*got[0]), Shapes(*want[0])) << "rotated by " << rotate;
    }
}

TEST_F(Extract, HeadingsAndSmallPrintGetBoundedHeights)
{
    PdfFixture doc;
    auto& p = doc.AddPage();
    p.Text(72, 100, "Summary", 30);
    p.Text(72, 200, "Welcome", 45);
    p.Text(72, 300, "Member FDIC", 6);
    const TPageList pages = Process(Save(doc));
    ASSERT_EQ(pages[0]->Texts.size(), 3);
    EXPECT_EQ(pages[0]->Texts[0]->Height, 30);
    EXPECT_EQ(pages[0]->Texts[1]->Height, 10);
    EXPECT_EQ(pages[0]->Texts[2]->Height, 8);
}

TEST_F(Extract, InvisibleCharactersAndRuleLinesAreDropped)
{
    PdfFixture doc;
    auto& p = doc.AddPage();
    p.Text(72, 100, "Balance");
    p.Text(200, 100, "x", 10, "Helvetica", PdfFixture::White);    // hidden marker
    p.Text(300, 100, "ok", 10, "Helvetica", PdfFixture::White);   // white, but two characters
    p.Text(72, 120, QString(40, u'_'));
    p.Text(72, 140, "-----");
    const TPageList pages = Process(Save(doc));
    QStringList values;
    for (const TTextElement* e : pages[0]->Texts)
        values << e->Value();
    EXPECT_EQ(values, QStringList({"Balance", "ok", "-----"}));
}

TEST_F(Extract, DateAndAmountRunTogetherAreSplit)
{
    PdfFixture doc;
    doc.AddPage().Text(100, 100, "01/15 1,234.56", 10, "Courier");   // 6 points a character
    const TPageList pages = Process(Save(doc));
    EXPECT_EQ(Shapes(*pages[0]), (std::vector<Shape>{{"01/15", 102, 100, 10, 30, tedate},
                                                     {"1,234.56", 102, 136, 10, 48, tenumber}}));
}

TEST_F(Extract, TraceEndsWithExtractDone)
{
    PdfFixture doc;
    doc.AddPage().Text(72, 100, "Balance");
    QStringList lines;
    SetTraceSink([&](const QString& line) { lines << line; });
    Process(Save(doc));
    SetTraceSink(nullptr);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.contains("extract: p. 1:Balance;(t:102;b:111;l:72;r:107;h:10;t:text)")) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.last(), "extract done");
}

TEST_F(Extract, FailuresLeaveThePageListUnchanged)
{
    PdfFixture doc;
    doc.AddPage().Text(72, 100, "Balance");
    const QString locked = Save(doc, "pw");

    struct NoAnswer : IPasswordPrompt {
        std::optional<QString> AskPassword(const QString&) override { return std::nullopt; }
    } cancel;

    TPageList pages;
    pages.push_back(std::make_unique<TPage>());
    EXPECT_THROW(TPDF2Extractor::Process(dir.filePath("missing.pdf"), pages), EPDFError);
    EXPECT_THROW(TPDF2Extractor::Process(locked, pages, &cancel), EPDFPasswordError);
    EXPECT_EQ(pages.size(), 1u);

    struct Right : IPasswordPrompt {
        std::optional<QString> AskPassword(const QString&) override { return QStringLiteral("pw"); }
    } right;
    TPDF2Extractor::Process(locked, pages, &right);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[1]->Texts.size(), 1);
    EXPECT_EQ(pages[1]->Texts[0]->Value(), "Balance");
}

TEST(ExtractorText, AlphaOnly)
{
    EXPECT_EQ(TPDF2Extractor::alphaonly(" (12-3) AB "), "123AB");
    EXPECT_EQ(TPDF2Extractor::alphaonly(""), "");
}

}  // namespace
