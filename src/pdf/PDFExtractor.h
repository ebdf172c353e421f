#pragma once

#include "PDFElements.h"
#include "ParseProgress.h"
#include "StatementPages.h"

#include <QString>

#include <atomic>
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

// A reading stopped because its load was cancelled.
class EReadCancelled : public std::runtime_error {
public:
    EReadCancelled() : std::runtime_error("The reading was cancelled.") {}
};

// How the reader goes about its work; the defaults serve every statement.
struct TReadOptions {
    // Upright runs of text take the two opposite corners of their em boxes
    // instead of summing all four (the same numbers, sooner); tests compare
    // both ways.
    bool QuickUprightCorners = true;
    // Read between pages: once it is set the reading stops with EReadCancelled.
    const std::atomic<bool>* Cancel = nullptr;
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
    // A page that cannot be loaded comes marked as not loaded, with only its
    // notes; a page whose text cannot be read comes with no blocks. Errors as
    // for Process. This is all the reading of a file there is: turning the
    // blocks into elements (TBlockProcessor) is recognition's work.
    static void ReadBlocks(const QString& fileName, IPasswordPrompt* prompt,
                           const std::function<void(TPageBlocks&)>& onPage, const TReadOptions& options = {});
};
