#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// Writes small PDF files for tests with MuPDF's PDF-writing API: text runs in
// the standard fonts at given positions, sizes and colours, ruled lines, page
// rotation, several pages and password encryption.
//
//     PdfFixture doc;
//     auto& p = doc.AddPage(612, 792);
//     p.Text(72, 100, "Statement Date", 10);
//     doc.Save(path);
//
// Positions are in points on the page as a viewer shows it: x from the left
// edge, y from the top edge down to the text's baseline. A rotated page is
// stored turned by its /Rotate value with its content turned back, so that it
// looks exactly like the same page stored upright.
class PdfFixture {
public:
    struct Rgb {
        double Red = 0, Green = 0, Blue = 0;
    };
    static constexpr Rgb Black{0, 0, 0};
    static constexpr Rgb White{1, 1, 1};

    class Page {
    public:
        // `font` is one of the standard fonts, e.g. "Helvetica", "Courier",
        // "Times-Roman", "Helvetica-Bold". Up to 33 different characters
        // outside Windows-1252 in one file are written under their Unicode
        // glyph names; further ones are written as "?".
        Page& Text(double x, double yFromTop, const QString& text, double size = 10,
                   const QString& font = QStringLiteral("Helvetica"), Rgb color = Black);
        // A stroked straight line.
        Page& Line(double x1, double y1FromTop, double x2, double y2FromTop, double lineWidth = 1,
                   Rgb color = Black);

    private:
        friend class PdfFixture;
        Page(PdfFixture& owner, double width, double height, int rotate);
        void PlaceOrigin(double x, double yFromTop, double& ux, double& uy) const;

        PdfFixture& FOwner;
        double FWidth, FHeight;   // as seen
        int FRotate;              // 0, 90, 180 or 270
        QByteArray FContent;
    };

    // Width and height of the page as seen; rotate is the page's /Rotate
    // value, a multiple of 90.
    Page& AddPage(double width = 612, double height = 792, int rotate = 0);

    // Saves the file with compressed streams. With a user password the file
    // is encrypted (AES, 128 bits) and needs that password to be opened; the
    // owner password defaults to the user password followed by "-owner".
    // Throws std::runtime_error when the file cannot be written.
    void Save(const QString& path, const QString& userPassword = QString(),
              const QString& ownerPassword = QString()) const;

private:
    QByteArray FontResource(const QString& font);
    char CodeOf(char16_t c);
    QByteArray Literal(const QString& text);

    std::vector<std::unique_ptr<Page>> FPages;
    std::vector<QByteArray> FFonts;   // base font names; resource /F<i+1>
    std::vector<char16_t> FExtraChars;   // characters outside Windows-1252, in the order first written
};
