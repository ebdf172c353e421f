// The page reading of a PDF file: any bytes give pages of text elements or
// the extractor's own error, never a crash.
#include "PDFElements.h"
#include "PDFExtractor.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The extractor reads files: the input goes into one, in memory where
    // the system offers it.
    static QTemporaryFile* file = [] {
        auto* made = new QTemporaryFile(QFile::exists("/dev/shm") ? "/dev/shm/tarnwick-fuzz-XXXXXX.pdf"
                                                                  : "tarnwick-fuzz-XXXXXX.pdf");
        made->open();
        return made;
    }();
    file->resize(0);
    file->seek(0);
    file->write(reinterpret_cast<const char*>(data), qint64(size));
    file->flush();
    try {
        TPageList pages;
        TPDF2Extractor::Process(file->fileName(), pages);
    } catch (const std::exception&) {
    }
    return 0;
}
