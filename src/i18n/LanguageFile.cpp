#include "LanguageFile.h"

const QString TLanguageFileContent::DefaultSection = QStringLiteral("---default---");

TLanguageText TLanguageText::FromLine(const QString& line)
{
    const qsizetype equals = line.indexOf('=');
    const QString keyText = (equals < 0 ? line : line.left(equals)).trimmed();
    bool ok = false;
    const uint key = keyText.toUInt(&ok);
    TLanguageText text;
    text.Key = ok && key <= 0xFFFF ? static_cast<quint16>(key) : 0;
    if (equals >= 0)
        text.Value = line.mid(equals + 1).trimmed();
    return text;
}

QStringList TLanguageFileContent::SplitLines(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    text.remove('\r');
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    int cut = 0;
    for (QString& line : lines) {
        if (line.size() > MaxLineLength) {
            line.truncate(MaxLineLength);
            ++cut;
        }
    }
    if (cut > 0)
        qWarning("Language file: %d lines longer than %lld characters were cut", cut,
                 static_cast<long long>(MaxLineLength));
    return lines;
}

TLanguageFileContent TLanguageFileContent::Parse(const QStringList& lines)
{
    TLanguageFileContent content;
    QString current = DefaultSection;
    for (const QString& line : lines) {
        const qsizetype open = line.indexOf('[');
        if (open >= 0) {
            const qsizetype close = line.indexOf(']', open + 1);
            current = line.mid(open + 1, close < 0 ? -1 : close - open - 1);
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        // A section named twice gathers the lines of both places.
        content.LinesOf(current).append(line);
    }
    return content;
}

const QStringList* TLanguageFileContent::Section(const QString& name) const
{
    const auto found = FSections.constFind(name.toLower());
    return found == FSections.constEnd() ? nullptr : &*found;
}

QStringList& TLanguageFileContent::LinesOf(const QString& name) { return FSections[name.toLower()]; }
