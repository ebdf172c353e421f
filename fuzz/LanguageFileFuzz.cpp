// The language file reader: any bytes give sections of lines within the
// length limit, and every line reads as a key and a value.
#include "LanguageFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = TLanguageFileContent::SplitLines(bytes);
    for (const QString& line : lines) {
        if (line.size() > TLanguageFileContent::MaxLineLength)
            std::abort();
        TLanguageText::FromLine(line);
    }
    const TLanguageFileContent content = TLanguageFileContent::Parse(lines);
    for (const char* section : {"TfmMain", "TfmSelfTranslate", "TfmSelfUpdate", "---default---"})
        if (const QStringList* found = content.Section(QString::fromLatin1(section)))
            for (const QString& line : *found)
                TLanguageText::FromLine(line);
    return 0;
}
