#pragma once

// Support for end-to-end tests on generated statements: writing helpers for
// the fixture PDF writer and a fixture that parses a written statement.

#include "ParserTestSupport.h"

#include "PDFStatementParser.h"
#include "PdfFixture.h"
#include "StatementPrint.h"

#include <QTemporaryDir>

namespace GeneratedStatement {

using Page = PdfFixture::Page;
using StatementPrint::Amount;
using StatementPrint::Bold;
using StatementPrint::Text;

}  // namespace GeneratedStatement

class GeneratedStatementFixture : public ParserFixture {
protected:
    // Writes the statement, parses it and describes the transactions it
    // gave (the fixture keeps them, with those of earlier statements).
    QStringList Convert(const PdfFixture& doc)
    {
        const QString path = FDir.filePath(QStringLiteral("statement%1.pdf").arg(++FFiles));
        doc.Save(path);
        TPDFStatementParser parser;
        return Describe(Keep(parser.Parse(path, PinnedSettings())));
    }

private:
    QTemporaryDir FDir;
    int FFiles = 0;
};
