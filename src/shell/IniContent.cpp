#include "IniContent.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool HasControlCharacter(QStringView line)
{
    return std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() < 0x20 && c != '\t'; });
}

QString DecodeText(const QByteArray& bytes, bool& badBytes)
{
    // A byte-order mark decides the encoding; without one the file is UTF-8.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    // Stateless: a character cut off at the end of the file counts as an error.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    badBytes = decoder.hasError();
    // A mark repeated at the start is no text either.
    qsizetype marks = 0;
    while (marks < text.size() && text.at(marks) == QChar::ByteOrderMark)
        ++marks;
    text.remove(0, marks);
    return text;
}

}  // namespace

TIniContent TIniContent::Parse(const QByteArray& bytes)
{
    TIniContent content;
    bool badBytes = false;
    const QString text = DecodeText(bytes, badBytes);
    bool skippedLines = false;
    const QList<QStringView> lines = QStringView(text).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty())
            break;  // the end of the last line
        if (line.size() > MaxLineLength || HasControlCharacter(line) ||
            (badBytes && line.contains(QChar::ReplacementCharacter))) {
            skippedLines = true;
            continue;
        }
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            const qsizetype close = trimmed.indexOf(']');
            const QString name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed().toString();
            content.FSections.push_back(TSection{name, {TLine{line.toString(), {}, {}}}});
            continue;
        }
        TLine entry{line.toString(), {}, {}};
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && !trimmed.startsWith(';')) {
            entry.Key = line.left(equals).trimmed().toString();
            entry.Value = line.mid(equals + 1).trimmed().toString();
        }
        content.FSections.back().Lines.push_back(std::move(entry));
    }
    content.FDamaged = badBytes || skippedLines;
    return content;
}

QString TIniContent::StoredForm(const QString& value)
{
    QString stored = value;
    stored.replace(QLatin1String("\r\n"), QLatin1String(" "));
    stored.replace('\r', ' ');
    stored.replace('\n', ' ');
    return stored;
}

QByteArray TIniContent::Serialize() const
{
    QString text;
    for (const TSection& section : FSections)
        for (const TLine& line : section.Lines)
            text += line.Text + '\n';
    return text.toUtf8();
}

const TIniContent::TSection* TIniContent::FindSection(const QString& name) const
{
    for (const TSection& section : FSections)
        if (!section.Name.isEmpty() && SameName(section.Name, name))
            return &section;
    return nullptr;
}

TIniContent::TSection* TIniContent::FindSection(const QString& name)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

const QString* TIniContent::FindValue(const QString& section, const QString& key) const
{
    const TSection* found = FindSection(section);
    if (!found)
        return nullptr;
    for (const TLine& line : found->Lines)
        if (!line.Key.isEmpty() && SameName(line.Key, key))
            return &line.Value;
    return nullptr;
}

QHash<QString, QString> TIniContent::SectionValues(const QString& section) const
{
    QHash<QString, QString> values;
    if (const TSection* found = FindSection(section))
        for (const TLine& line : found->Lines)
            if (!line.Key.isEmpty() && !values.contains(line.Key.toLower()))
                values.insert(line.Key.toLower(), line.Value);
    return values;
}

void TIniContent::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString stored = StoredForm(value);
    TSection* target = FindSection(section);
    if (!target) {
        FSections.push_back(TSection{section, {TLine{'[' + section + ']', {}, {}}}});
        target = &FSections.back();
    }
    for (TLine& line : target->Lines) {
        if (!line.Key.isEmpty() && SameName(line.Key, key)) {
            line.Value = stored;
            line.Text = line.Key + '=' + stored;
            return;
        }
    }
    auto at = target->Lines.end();
    while (at != target->Lines.begin() && std::prev(at)->Text.trimmed().isEmpty())
        --at;
    target->Lines.insert(at, TLine{key + '=' + stored, key, stored});
}

bool TIniContent::RemoveValue(const QString& section, const QString& key)
{
    TSection* found = FindSection(section);
    if (!found)
        return false;
    auto& lines = found->Lines;
    const auto before = lines.size();
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [&](const TLine& line) { return !line.Key.isEmpty() && SameName(line.Key, key); }),
                lines.end());
    return lines.size() != before;
}

bool TIniContent::RemoveSection(const QString& name)
{
    const auto before = FSections.size();
    FSections.erase(std::remove_if(FSections.begin(), FSections.end(),
                                   [&](const TSection& s) { return !s.Name.isEmpty() && SameName(s.Name, name); }),
                    FSections.end());
    return FSections.size() != before;
}
