#include "QIFEncoding.h"

#include "QIFParser.h"

#include <unicode/ucnv.h>

#include <QHash>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

const char* ConverterName(TQIFEncoding encoding)
{
    switch (encoding) {
    case TQIFEncoding::Hebrew: return "windows-1255";
    case TQIFEncoding::Japanese: return "windows-932";
    default: return "windows-1252";
    }
}

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

using TConverter = std::unique_ptr<UConverter, ConverterCloser>;

TConverter OpenConverter(TQIFEncoding encoding)
{
    UErrorCode error = U_ZERO_ERROR;
    TConverter converter(ucnv_open(ConverterName(encoding), &error));
    if (U_FAILURE(error))
        throw std::runtime_error(std::string("Text encoding not available: ") + ConverterName(encoding));
    return converter;
}

// Which characters a code page holds, asked of its converter once per
// character.
class TCodePage {
public:
    explicit TCodePage(TQIFEncoding encoding) : FConverter(OpenConverter(encoding))
    {
        UErrorCode error = U_ZERO_ERROR;
        ucnv_setFromUCallBack(FConverter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    }

    bool Holds(char32_t c)
    {
        if (c < 0x80)
            return true;
        if (c >= 0xD800 && c <= 0xDFFF)
            return false;   // a lone surrogate is no character
        const auto known = FHeld.constFind(c);
        if (known != FHeld.constEnd())
            return *known;
        const QString one = QString::fromUcs4(&c, 1);
        char bytes[8];
        UErrorCode error = U_ZERO_ERROR;
        ucnv_resetFromUnicode(FConverter.get());
        ucnv_fromUChars(FConverter.get(), bytes, sizeof bytes, reinterpret_cast<const UChar*>(one.utf16()),
                        one.size(), &error);
        const bool held = U_SUCCESS(error);
        FHeld.insert(c, held);
        return held;
    }

    // The letters a character the code page does not hold is made from, when
    // the code page holds them: the character without its accents; empty
    // when there are none.
    QString Nearest(char32_t c)
    {
        // Letters drawn with a stroke have no decomposition.
        static const QHash<char32_t, char16_t> stroked = {
            {U'ł', u'l'}, {U'Ł', u'L'}, {U'đ', u'd'}, {U'Đ', u'D'}, {U'ø', u'o'}, {U'Ø', u'O'},
            {U'ħ', u'h'}, {U'Ħ', u'H'}, {U'ı', u'i'}, {U'ŀ', u'l'}, {U'Ŀ', u'L'}, {U'\u2212', u'-'},
        };
        if (const auto it = stroked.constFind(c); it != stroked.constEnd())
            return QString(QChar(*it));
        QString near;
        for (const char32_t part : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toUcs4()) {
            if (QChar::category(part) == QChar::Mark_NonSpacing)
                continue;
            if (!Holds(part))
                return QString();
            near += QString::fromUcs4(&part, 1);
        }
        return near;
    }

    UConverter* Converter() { return FConverter.get(); }

private:
    TConverter FConverter;
    QHash<char32_t, bool> FHeld;
};

// The text with every character the code page cannot hold replaced by its
// nearest letters, or by "?".
QString WithinCodePage(const QString& text, TCodePage& page)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (page.Holds(c)) {
            out += QString::fromUcs4(&c, 1);
            continue;
        }
        const QString near = page.Nearest(c);
        out += near.isEmpty() ? QStringLiteral("?") : near;
    }
    return out;
}

QByteArray ToCodePage(const QString& text, TQIFEncoding encoding)
{
    TCodePage page(encoding);
    const QString held = WithinCodePage(text, page);
    UConverter* converter = page.Converter();
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &error);
    ucnv_setSubstChars(converter, "?", 1, &error);
    ucnv_resetFromUnicode(converter);
    const auto* source = reinterpret_cast<const UChar*>(held.utf16());
    const int32_t capacity = UCNV_GET_MAX_BYTES_FOR_STRING(held.size(), ucnv_getMaxCharSize(converter));
    QByteArray bytes(capacity, Qt::Uninitialized);
    error = U_ZERO_ERROR;
    const int32_t written = ucnv_fromUChars(converter, bytes.data(), capacity, source, held.size(), &error);
    if (U_FAILURE(error))
        throw std::runtime_error("Cannot encode the QIF text");
    bytes.truncate(written);
    return bytes;
}

}  // namespace

TQIFEncoding QIFEncodingFor(const QString& encodingOption, quint8 qifTarget)
{
    if (qifTarget == TQIFParser::YNAB)
        return TQIFEncoding::UTF8WithBOM;
    if (encodingOption == "Hebrew")
        return TQIFEncoding::Hebrew;
    if (encodingOption == "Japanese")
        return TQIFEncoding::Japanese;
    return TQIFEncoding::Western;
}

QByteArray EncodeQIFLines(const QStringList& lines, TQIFEncoding encoding)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    if (encoding == TQIFEncoding::UTF8WithBOM)
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return ToCodePage(text, encoding);
}

QString CharactersNotHeld(const QString& text, TQIFEncoding encoding)
{
    if (encoding == TQIFEncoding::UTF8WithBOM)
        return QString();
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return QString();
    TCodePage page(encoding);
    QString notHeld;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (!page.Holds(c) && !notHeld.contains(one))
            notHeld += one;
    }
    return notHeld;
}

QString EncodingName(TQIFEncoding encoding)
{
    switch (encoding) {
    case TQIFEncoding::Hebrew: return QStringLiteral("Hebrew");
    case TQIFEncoding::Japanese: return QStringLiteral("Japanese");
    case TQIFEncoding::UTF8WithBOM: return QStringLiteral("UTF-8");
    default: return QStringLiteral("Western");
    }
}
