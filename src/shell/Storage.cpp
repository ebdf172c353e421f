#include "Storage.h"

#include "FormatSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace {

const QString MainSection = QStringLiteral("main");

// A stored list count above this is damage, not a list: reading it would only
// make that many empty items.
constexpr int MaxStoredListItems = 100000;

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString ListSection(const QString& key) { return MainSection + '_' + key; }

// A value is one line of the file: line breaks in it would start new lines
// (and could forge keys), so they are stored as blanks.
QString OneLine(QString value)
{
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace('\r', ' ');
    value.replace('\n', ' ');
    return value;
}

bool HasControlCharacter(const QString& line)
{
    return std::any_of(line.cbegin(), line.cend(),
                       [](QChar c) { return c.unicode() < 0x20 && c != '\t'; });
}

QString DecodeText(const QByteArray& bytes, bool& badBytes)
{
    // A byte-order mark decides the encoding; without one the file is UTF-8.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    // Stateless: a character cut off at the end of the file counts as an error.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    badBytes = decoder.hasError();
    if (!text.isEmpty() && text.front() == QChar::ByteOrderMark)
        text.remove(0, 1);
    return text;
}

}  // namespace

EStorageError::EStorageError(const QString& fileName, const QString& reason)
    : std::runtime_error(QStringLiteral("Cannot write the settings file %1: %2")
                             .arg(fileName, reason)
                             .toStdString()),
      FFileName(fileName)
{
}

void TStorage::AssignFile(const QString& aFileName)
{
    FIniFileName = aFileName;
    Reload();
}

QString TStorage::StorageFolder() const
{
    if (FIniFileName.isEmpty())
        return QString();
    QString folder = QFileInfo(FIniFileName).absolutePath();
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

void TStorage::Reload()
{
    FSections.clear();
    FDamaged = false;
    FDamagedBytes.clear();
    if (FIniFileName.isEmpty())
        return;
    QFile file(FIniFileName);
    if (file.open(QIODevice::ReadOnly))
        Parse(file.readAll());
}

// Windows profile rules: a line starting with "[" is a section header (the
// name runs to "]", or to the line end when there is none); a line with "=" is
// key=value, both trimmed; everything else (comments, blank lines, notes) is
// kept as it stands. Lines that are not text (control characters, bytes that
// are not UTF-8) are skipped; the file then counts as damaged.
void TStorage::Parse(const QByteArray& bytes)
{
    bool badBytes = false;
    const QString text = DecodeText(bytes, badBytes);
    FSections.push_back(TSection{});
    bool skippedLines = false;
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty())
            break;  // the end of the last line
        if (HasControlCharacter(line) || (badBytes && line.contains(QChar::ReplacementCharacter))) {
            skippedLines = true;
            continue;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            const qsizetype close = trimmed.indexOf(']');
            const QString name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
            FSections.push_back(TSection{name, {TLine{line, {}, {}}}});
            continue;
        }
        TLine entry{line, {}, {}};
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && !trimmed.startsWith(';')) {
            entry.Key = line.left(equals).trimmed();
            entry.Value = line.mid(equals + 1).trimmed();
        }
        FSections.back().Lines.push_back(entry);
    }
    FDamaged = badBytes || skippedLines;
    if (FDamaged)
        FDamagedBytes = bytes;
}

const TStorage::TSection* TStorage::FindSection(const QString& name) const
{
    // The first of several sections with one name is the one that counts.
    for (const TSection& section : FSections)
        if (!section.Name.isEmpty() && SameName(section.Name, name))
            return &section;
    return nullptr;
}

TStorage::TSection* TStorage::FindSection(const QString& name)
{
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

const QString* TStorage::FindValue(const QString& section, const QString& key) const
{
    const TSection* found = FindSection(section);
    if (!found)
        return nullptr;
    for (const TLine& line : found->Lines)
        if (!line.Key.isEmpty() && SameName(line.Key, key))
            return &line.Value;
    return nullptr;
}

void TStorage::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString stored = OneLine(value);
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
    // A new key goes after the section's last non-blank line.
    auto at = target->Lines.end();
    while (at != target->Lines.begin() && std::prev(at)->Text.trimmed().isEmpty())
        --at;
    target->Lines.insert(at, TLine{key + '=' + stored, key, stored});
}

bool TStorage::RemoveValue(const QString& section, const QString& key)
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

bool TStorage::RemoveSection(const QString& name)
{
    const auto before = FSections.size();
    FSections.erase(std::remove_if(FSections.begin(), FSections.end(),
                                   [&](const TSection& s) { return !s.Name.isEmpty() && SameName(s.Name, name); }),
                    FSections.end());
    return FSections.size() != before;
}

QByteArray TStorage::Serialize() const
{
    QString text;
    for (const TSection& section : FSections)
        for (const TLine& line : section.Lines)
            text += line.Text + '\n';
    return text.toUtf8();
}

void TStorage::WriteFile()
{
    if (!FDamagedBytes.isEmpty())
        KeepDamagedCopy();
    ReplaceFile(FIniFileName, Serialize(), true);
}

// A damaged file is never silently replaced: its bytes go to "<file>.bad" first.
void TStorage::KeepDamagedCopy()
{
    ReplaceFile(FIniFileName + QStringLiteral(".bad"), FDamagedBytes, false);
    FDamagedBytes.clear();
}

void TStorage::ReplaceFile(const QString& fileName, const QByteArray& bytes, bool withHook)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EStorageError(fileName, file.errorString());
    if (file.write(bytes) != bytes.size())
        throw EStorageError(fileName, file.errorString());
    if (withHook && FBeforeReplace)
        FBeforeReplace();
    // commit() flushes the temporary file to the disk and renames it over the old one.
    if (!file.commit())
        throw EStorageError(fileName, file.errorString());
}

// Runs one change and writes the file; when the write fails, the store goes
// back to what the file holds, so that reads never show a value that was lost.
void TStorage::Change(const std::function<bool()>& change)
{
    if (FIniFileName.isEmpty())
        return;
    const auto previous = FSections;
    if (!change())
        return;
    try {
        WriteFile();
    } catch (...) {
        FSections = previous;
        throw;
    }
}

QString TStorage::ReadString(const QString& key, const QString& value) const
{
    const QString* found = FindValue(MainSection, key);
    return found ? *found : value;
}

void TStorage::WriteString(const QString& key, const QString& value)
{
    Change([&] {
        SetValue(MainSection, key, value);
        return true;
    });
}

int TStorage::ReadInteger(const QString& key, int value) const
{
    const QString* found = FindValue(MainSection, key);
    if (!found)
        return value;
    bool ok = false;
    int result = 0;
    if (found->startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        result = static_cast<int>(found->mid(2).toUInt(&ok, 16));
    else
        result = found->toInt(&ok, 10);
    return ok ? result : value;
}

void TStorage::WriteInteger(const QString& key, int value) { WriteString(key, QString::number(value)); }

bool TStorage::ReadBoolean(const QString& key, bool value) const
{
    return ReadInteger(key, value ? 1 : 0) != 0;
}

void TStorage::WriteBoolean(const QString& key, bool value) { WriteString(key, value ? "1" : "0"); }

QDate TStorage::ReadDate(const QString& key, const QDate& value) const
{
    const QString* found = FindValue(MainSection, key);
    if (!found)
        return value;
    const QDate date = QDate::fromString(*found, SystemFormat().ShortDateFormat);
    return date.isValid() ? date : value;
}

void TStorage::WriteDate(const QString& key, const QDate& value)
{
    WriteString(key, value.toString(SystemFormat().ShortDateFormat));
}

double TStorage::ReadFloat(const QString& key, double value) const
{
    const QString* found = FindValue(MainSection, key);
    if (!found)
        return value;
    const QChar separator = SystemFormat().DecimalSeparator;
    if (separator != '.' && found->contains('.'))
        return value;
    bool ok = false;
    const double result = QString(*found).replace(separator, '.').toDouble(&ok);
    return ok && std::isfinite(result) ? result : value;
}

void TStorage::WriteFloat(const QString& key, double value)
{
    WriteString(key, QString::number(value, 'g', 15).replace('.', SystemFormat().DecimalSeparator));
}

void TStorage::ReadStringList(const QString& key, QStringList& list) const
{
    list.clear();
    const int count = std::min(ReadInteger(key, 0), MaxStoredListItems);
    const QString section = ListSection(key);
    for (int i = 0; i < count; ++i) {
        const QString* item = FindValue(section, QString::number(i));
        list.append(item ? *item : QString());
    }
}

void TStorage::WriteStringList(const QString& key, const QStringList& list)
{
    Change([&] {
        if (list.isEmpty())
            RemoveValue(MainSection, key);
        else
            SetValue(MainSection, key, QString::number(list.size()));
        RemoveSection(ListSection(key));
        for (qsizetype i = 0; i < list.size(); ++i)
            SetValue(ListSection(key), QString::number(i), list.at(i));
        return true;
    });
}

void TStorage::DeleteValue(const QString& key)
{
    Change([&] { return RemoveValue(MainSection, key); });
}

bool TStorage::ValueStored(const QString& key) const { return FindValue(MainSection, key) != nullptr; }
