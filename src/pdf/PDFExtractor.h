#pragma once

#include "BlockProcessor.h"
#include "PDFElements.h"
#include "ParseProgress.h"

#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

class IPasswordPrompt;

// A PDF file that cannot be read: missing, not a PDF, damaged. The message
// names the file and says what went wrong.
class EPDFError : public std::runtime_error {
public:
    EPDFError(const QString& fileName, const QString& message);
    const QString& FileName() const { return FFileName; }
    QString Message() const { return QString::fromUtf8(what()); }

private:
    QString FFileName;
};

// An encrypted PDF file that could not be opened: no password was given (no
// prompt, or the user cancelled it), or the password given was wrong.
class EPDFPasswordError : public EPDFError {
public:
    enum TReason { NoPassword, WrongPassword };
    EPDFPasswordError(const QString& fileName, TReason reason);
    TReason Reason() const { return FReason; }

private:
    TReason FReason;
};

// The text blocks of one page, in the order the page draws them.
struct TPageBlocks {
    int Number = 0;   // 1-based
    int PageCount = 0;   // of the file
    double Width = 0, Height = 0;
    std::vector<TTextBlock> Blocks;
};

// Turns a PDF statement into pages of text elements. This is the only place
// that reads PDF files; everything after it works on the pages.
class TPDF2Extractor {
public:
    // Appends one page per readable page of the file to `pages`, each holding
    // its text elements. Asks `prompt` (when given) once for the password of
    // an encrypted file. Throws EPDFError when the file is missing or cannot
    // be read as a PDF, EPDFPasswordError when it stays locked; `pages` is
    // then unchanged. A page without a text layer (a scan) has no elements.
    // `onProgress` (when given) hears of every page read.
    static void Process(const QString& fileName, TPageList& pages, IPasswordPrompt* prompt = nullptr,
                        const TParseProgressCallback& onProgress = nullptr);

    // The text without " ", "(", ")" and "-".
    static QString alphaonly(const QString& s);

    // Reads the text blocks of every page and hands them over page by page.
    // Pages that cannot be loaded are skipped; a page whose text cannot be
    // read comes with no blocks. Errors as for Process.
    static void ReadBlocks(const QString& fileName, IPasswordPrompt* prompt,
                           const std::function<void(TPageBlocks&)>& onPage);
};
