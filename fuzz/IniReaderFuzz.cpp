// The settings file reader: any bytes parse, serialise as clean UTF-8 text,
// and read back the same.
#include "IniContent.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TIniContent content = TIniContent::Parse(bytes);
    content.FindValue(QStringLiteral("main"), QStringLiteral("DateFormatList"));
    content.SectionValues(QStringLiteral("main_DateFormatList"));
    content.SetValue(QStringLiteral("main"), QStringLiteral("FileTarget"), QStringLiteral("YNAB\r\n[main]"));
    content.RemoveValue(QStringLiteral("main"), QStringLiteral("installed"));

    const QByteArray written = content.Serialize();
    QStringDecoder utf8(QStringConverter::Utf8);
    utf8.decode(written);
    const TIniContent reread = TIniContent::Parse(written);
    const QString* target = reread.FindValue(QStringLiteral("main"), QStringLiteral("FileTarget"));
    if (utf8.hasError() || reread.Damaged() || reread.Serialize() != written || !target ||
        *target != QStringLiteral("YNAB [main]"))
        std::abort();
    return 0;
}
