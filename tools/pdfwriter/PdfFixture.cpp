#include "PdfFixture.h"

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <cstring>
#include <stdexcept>

namespace {

QByteArray Num(double v) { return QByteArray::number(v, 'f', 3); }

QByteArray Color(const PdfFixture::Rgb& c)
{
    return Num(c.Red) + ' ' + Num(c.Green) + ' ' + Num(c.Blue);
}

// Windows-1252 byte of a character, '?' when it has none.
char WinAnsiByte(char16_t c)
{
    static const char16_t high[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (high[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Codes that Windows-1252 leaves unused, then the control codes below the
// space (but tab, line feed and carriage return): the fonts' encoding gives
// them to characters outside it, so that a fixture can print such characters
// (a narrow no-break space, Polish or Czech letters, a few Chinese ones).
constexpr unsigned char FreeCodes[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                       0x07, 0x08, 0x0B, 0x0C, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14,
                                       0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F};

}  // namespace

// The byte that writes c: its Windows-1252 code, else a free code given to
// it for the whole file, else '?'.
char PdfFixture::CodeOf(char16_t c)
{
    // Windows-1252 names the glyph of code 0xA0 "space": readers take it for a
    // plain space, so a no-break space goes on a free code as well.
    const char b = WinAnsiByte(c);
    if ((b != '?' || c == u'?') && c != 0x00A0)
        return b;
    for (std::size_t i = 0; i < FExtraChars.size(); ++i)
        if (FExtraChars[i] == c)
            return static_cast<char>(FreeCodes[i]);
    if (FExtraChars.size() == std::size(FreeCodes))
        return '?';
    FExtraChars.push_back(c);
    return static_cast<char>(FreeCodes[FExtraChars.size() - 1]);
}

// A PDF literal string in the fonts' encoding.
QByteArray PdfFixture::Literal(const QString& text)
{
    QByteArray out = "(";
    for (QChar qc : text) {
        const auto b = static_cast<unsigned char>(CodeOf(qc.unicode()));
        if (b == '(' || b == ')' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
        } else if (b < 0x20 || b >= 0x7F) {
            out += '\\';
            out += QByteArray::number(b, 8).rightJustified(3, '0');
        } else {
            out += static_cast<char>(b);
        }
    }
    return out + ')';
}

namespace {

int NormalRotation(int rotate)
{
    rotate %= 360;
    if (rotate < 0)
        rotate += 360;
    return rotate - rotate % 90;
}

}  // namespace

PdfFixture::Page::Page(PdfFixture& owner, double width, double height, int rotate)
    : FOwner(owner), FWidth(width), FHeight(height), FRotate(NormalRotation(rotate))
{
}

// Maps a point of the page as seen to the unrotated user space in which the
// content stream is written.
void PdfFixture::Page::PlaceOrigin(double x, double yFromTop, double& ux, double& uy) const
{
    switch (FRotate) {
    case 90:
        ux = yFromTop;
        uy = x;
        break;
    case 180:
        ux = FWidth - x;
        uy = yFromTop;
        break;
    case 270:
        ux = FHeight - yFromTop;
        uy = FWidth - x;
        break;
    default:
        ux = x;
        uy = FHeight - yFromTop;
        break;
    }
}

PdfFixture::Page& PdfFixture::Page::Text(double x, double yFromTop, const QString& text, double size,
                                         const QString& font, Rgb color)
{
    // The text matrix turns the text by the page rotation, counter-clockwise
    // in user space, which the viewer's clockwise turn undoes.
    static const char* const turn[4] = {"1 0 0 1", "0 1 -1 0", "-1 0 0 -1", "0 -1 1 0"};
    double ux = 0, uy = 0;
    PlaceOrigin(x, yFromTop, ux, uy);
    FContent += "BT /" + FOwner.FontResource(font) + ' ' + Num(size) + " Tf " + Color(color) + " rg "
                + turn[FRotate / 90] + ' ' + Num(ux) + ' ' + Num(uy) + " Tm " + FOwner.Literal(text) + " Tj ET\n";
    return *this;
}

PdfFixture::Page& PdfFixture::Page::Line(double x1, double y1FromTop, double x2, double y2FromTop,
                                         double lineWidth, Rgb color)
{
    double ux1 = 0, uy1 = 0, ux2 = 0, uy2 = 0;
    PlaceOrigin(x1, y1FromTop, ux1, uy1);
    PlaceOrigin(x2, y2FromTop, ux2, uy2);
    FContent += "q " + Num(lineWidth) + " w " + Color(color) + " RG " + Num(ux1) + ' ' + Num(uy1) + " m "
                + Num(ux2) + ' ' + Num(uy2) + " l S Q\n";
    return *this;
}

PdfFixture::Page& PdfFixture::AddPage(double width, double height, int rotate)
{
    FPages.push_back(std::unique_ptr<Page>(new Page(*this, width, height, rotate)));
    return *FPages.back();
}

QByteArray PdfFixture::FontResource(const QString& font)
{
    const QByteArray name = font.toLatin1();
    std::size_t i = 0;
    while (i < FFonts.size() && FFonts[i] != name)
        ++i;
    if (i == FFonts.size())
        FFonts.push_back(name);
    return "F" + QByteArray::number(static_cast<qulonglong>(i + 1));
}

void PdfFixture::Save(const QString& path, const QString& userPassword, const QString& ownerPassword) const
{
    const QByteArray file = path.toLocal8Bit();
    const QByteArray user = userPassword.toUtf8();
    const QByteArray owner = ownerPassword.isEmpty() && !user.isEmpty() ? user + "-owner" : ownerPassword.toUtf8();
    if (user.size() >= 127 || owner.size() >= 127)
        throw std::invalid_argument("PdfFixture: password too long");

    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    if (!ctx)
        throw std::runtime_error("PdfFixture: cannot create a MuPDF context");

    // Only plain C data is touched between fz_try and fz_catch: MuPDF's
    // errors unwind with longjmp.
    pdf_document* doc = nullptr;
    pdf_obj* fonts = nullptr;
    pdf_obj* resources = nullptr;
    pdf_obj* pageObj = nullptr;
    fz_buffer* contents = nullptr;
    volatile bool failed = false;
    fz_var(doc);
    fz_var(fonts);
    fz_var(resources);
    fz_var(pageObj);
    fz_var(contents);
    fz_try(ctx)
    {
        doc = pdf_create_document(ctx);
        fonts = pdf_add_new_dict(ctx, doc, static_cast<int>(FFonts.size()) + 1);
        for (std::size_t i = 0; i < FFonts.size(); ++i) {
            pdf_obj* font = pdf_add_new_dict(ctx, doc, 4);
            pdf_dict_put(ctx, font, PDF_NAME(Type), PDF_NAME(Font));
            pdf_dict_put(ctx, font, PDF_NAME(Subtype), PDF_NAME(Type1));
            pdf_dict_put_name(ctx, font, PDF_NAME(BaseFont), FFonts[i].constData());
            if (FExtraChars.empty()) {
                pdf_dict_put(ctx, font, PDF_NAME(Encoding), PDF_NAME(WinAnsiEncoding));
            } else {
                // Windows-1252 with the extra characters on the free codes,
                // named uniXXXX so that readers know their Unicode value.
                pdf_obj* encoding = pdf_dict_put_dict(ctx, font, PDF_NAME(Encoding), 3);
                pdf_dict_put(ctx, encoding, PDF_NAME(Type), PDF_NAME(Encoding));
                pdf_dict_put(ctx, encoding, PDF_NAME(BaseEncoding), PDF_NAME(WinAnsiEncoding));
                pdf_obj* differences = pdf_dict_put_array(ctx, encoding, PDF_NAME(Differences),
                                                          static_cast<int>(2 * FExtraChars.size()));
                for (std::size_t k = 0; k < FExtraChars.size(); ++k) {
                    const QByteArray name = "uni" + QByteArray::number(FExtraChars[k], 16).toUpper().rightJustified(4, '0');
                    pdf_array_push_int(ctx, differences, FreeCodes[k]);
                    pdf_array_push_name(ctx, differences, name.constData());
                }
            }
            char key[16];
            fz_snprintf(key, sizeof key, "F%d", static_cast<int>(i + 1));
            pdf_dict_puts_drop(ctx, fonts, key, font);
        }
        for (const auto& page : FPages) {
            const bool turned = page->FRotate == 90 || page->FRotate == 270;
            const fz_rect box = fz_make_rect(0, 0, static_cast<float>(turned ? page->FHeight : page->FWidth),
                                             static_cast<float>(turned ? page->FWidth : page->FHeight));
            resources = pdf_new_dict(ctx, doc, 1);
            pdf_dict_put(ctx, resources, PDF_NAME(Font), fonts);
            contents = fz_new_buffer_from_copied_data(
                ctx, reinterpret_cast<const unsigned char*>(page->FContent.constData()),
                static_cast<size_t>(page->FContent.size()));
            pageObj = pdf_add_page(ctx, doc, box, page->FRotate, resources, contents);
            pdf_insert_page(ctx, doc, -1, pageObj);
            pdf_drop_obj(ctx, pageObj);
            pageObj = nullptr;
            pdf_drop_obj(ctx, resources);
            resources = nullptr;
            fz_drop_buffer(ctx, contents);
            contents = nullptr;
        }
        pdf_write_options opts = pdf_default_write_options;
        opts.do_compress = 1;
        if (!user.isEmpty() || !owner.isEmpty()) {
            opts.do_encrypt = PDF_ENCRYPT_AES_128;
            opts.permissions = -1;
            std::memcpy(opts.upwd_utf8, user.constData(), static_cast<size_t>(user.size()) + 1);
            std::memcpy(opts.opwd_utf8, owner.constData(), static_cast<size_t>(owner.size()) + 1);
        }
        pdf_save_document(ctx, doc, file.constData(), &opts);
    }
    fz_always(ctx)
    {
        pdf_drop_obj(ctx, pageObj);
        pdf_drop_obj(ctx, resources);
        fz_drop_buffer(ctx, contents);
        pdf_drop_obj(ctx, fonts);
        pdf_drop_document(ctx, doc);
    }
    fz_catch(ctx)
    {
        failed = true;
    }
    const std::string message = failed ? std::string(fz_caught_message(ctx)) : std::string();
    fz_drop_context(ctx);
    if (failed)
        throw std::runtime_error("PdfFixture: cannot write " + path.toStdString() + ": " + message);
}
