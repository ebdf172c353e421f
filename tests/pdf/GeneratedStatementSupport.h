#pragma once

// Support for end-to-end tests on generated statements: writing helpers for
// the fixture PDF writer and a fixture that parses a written statement.

#include "ParserTestSupport.h"

#include "PDFStatementParser.h"
#include "PdfFixture.h"

#include <QTemporaryDir>

namespace GeneratedStatement {

using Page = PdfFixture::Page;

inline void Text(Page& p, double x, double y, const QString& text) { p.Text(x, y, text, 9); }
inline void Bold(Page& p, double x, double y, const QString& text) { p.Text(x, y, text, 9, "Helvetica-Bold"); }
// Amounts right-aligned in 9-point Courier (5.4 points a character).
inline void Amount(Page& p, double right, double y, const QString& text)
{
    if (!text.isEmpty())
        p.Text(right - 5.4 * text.size(), y, text, 9, "Courier");
}

}  // namespace GeneratedStatement

class GeneratedStatementFixture : public ParserFixture {
protected:
    // Writes the statement, parses it and describes the transactions found.
    QStringList Convert(const PdfFixture& doc)
    {
        const QString path = FDir.filePath(QStringLiteral("statement%1.pdf").arg(++FFiles));
        doc.Save(path);
        TPDFStatementParser parser;
        EXPECT_TRUE(parser.Parse(path, transactions, nullptr));
        return Describe(transactions);
    }

private:
    QTemporaryDir FDir;
    int FFiles = 0;
};
