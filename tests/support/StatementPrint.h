#pragma once

#include "PdfFixture.h"

#include <QString>

// Text runs as statements print them, for tests that build whole statements:
// 9-point Helvetica, headings in bold, the bank's name in 14-point bold, and
// amounts right-aligned on `right` in 9-point Courier (5.4 points a character).
namespace StatementPrint {

inline void Text(PdfFixture::Page& p, double x, double y, const QString& text) { p.Text(x, y, text, 9); }

inline void Bold(PdfFixture::Page& p, double x, double y, const QString& text)
{
    p.Text(x, y, text, 9, "Helvetica-Bold");
}

inline void BankName(PdfFixture::Page& p, const QString& name) { p.Text(40, 50, name, 14, "Helvetica-Bold"); }

inline void Amount(PdfFixture::Page& p, double right, double y, const QString& text)
{
    if (!text.isEmpty())
        p.Text(right - 5.4 * text.size(), y, text, 9, "Courier");
}

}  // namespace StatementPrint
