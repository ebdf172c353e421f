#include "Storage.h"

#include "FileAccess.h"
#include "FormatSettings.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <utility>

namespace {

const QString MainSection = QStringLiteral("main");

QString ListSection(const QString& key) { return MainSection + '_' + key; }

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

TStorage::TFileState TStorage::ReadFile() const
{
    TFileState state;
    const FileAccess::TFileRead read = FileAccess::ReadRegularFile(FIniFileName, MaxFileBytes);
    switch (read.Status) {
    case FileAccess::TReadStatus::Missing:
        break;
    case FileAccess::TReadStatus::Ok:
        state.Content = TIniContent::Parse(read.Bytes);
        break;
    case FileAccess::TReadStatus::TooLarge:
        // Its first part is read; the whole file is kept aside before it is replaced.
        state.Content = TIniContent::Parse(read.Bytes);
        state.Content.SetDamaged(true);
        state.Problem = read.Error;
        break;
    case FileAccess::TReadStatus::NotRegular:
    case FileAccess::TReadStatus::Failed:
        state.Readable = false;
        state.Problem = read.Error;
        break;
    }
    state.Bytes = read.Bytes;
    return state;
}

void TStorage::Reload()
{
    FContent = TIniContent();
    FReadProblem.clear();
    FPending.clear();
    if (FIniFileName.isEmpty())
        return;
    TFileState state = ReadFile();
    FContent = std::move(state.Content);
    FReadProblem = state.Problem;
    if (!FReadProblem.isEmpty())
        qWarning("Settings: %s; what cannot be read of it is not used", qPrintable(FReadProblem));
}

void TStorage::Apply(const TChange& change, TIniContent& content)
{
    switch (change.Kind) {
    case TChange::TKind::Set: content.SetValue(change.Section, change.Key, change.Value); break;
    case TChange::TKind::Remove: content.RemoveValue(change.Section, change.Key); break;
    case TChange::TKind::RemoveSection: content.RemoveSection(change.Section); break;
    }
}

void TStorage::Record(const TChange& change)
{
    if (FIniFileName.isEmpty())
        return;
    Apply(change, FContent);
    FPending.push_back(change);
    if (FTogether == 0)
        Commit();
}

void TStorage::Commit()
{
    if (FPending.empty())
        return;
    const std::vector<TChange> changes = std::exchange(FPending, {});
    try {
        TFileState now = ReadFile();
        if (!now.Readable)
            throw EStorageError(FIniFileName, now.Problem);
        for (const TChange& change : changes)
            Apply(change, now.Content);
        WriteFile(now);
        // What reads see stays this process's own view: a value another
        // program stored meanwhile is no change of this process's, and a
        // later write of the value it had here leaves the other one alone.
        FContent.SetDamaged(false);
        FReadProblem.clear();
    } catch (...) {
        // Reads never show a value that did not reach the file.
        Reload();
        throw;
    }
}

void TStorage::WriteFile(const TFileState& state)
{
    const QString refused = FileAccess::WhyNotReplaceable(FIniFileName);
    if (!refused.isEmpty())
        throw EStorageError(FIniFileName, refused);
    // A damaged file is never silently replaced: it is kept as "<file>.bad" first.
    if (state.Content.Damaged()) {
        const QString kept = FIniFileName + QStringLiteral(".bad");
        const QString failed = FileAccess::KeepAside(FIniFileName, kept, state.Bytes);
        if (!failed.isEmpty())
            throw EStorageError(kept, failed);
    }
    const QString failed = FileAccess::ReplaceFile(FIniFileName, state.Content.Serialize(), FBeforeReplace);
    if (!failed.isEmpty())
        throw EStorageError(FIniFileName, failed);
}

void TStorage::WriteTogether(const std::function<void()>& changes)
{
    ++FTogether;
    try {
        changes();
    } catch (...) {
        if (--FTogether == 0)
            Reload();
        throw;
    }
    if (--FTogether == 0)
        Commit();
}

QString TStorage::ReadString(const QString& key, const QString& value) const
{
    const QString* found = FContent.FindValue(MainSection, key);
    return found ? *found : value;
}

void TStorage::WriteString(const QString& key, const QString& value)
{
    const QString* stored = FContent.FindValue(MainSection, key);
    if (!stored || *stored != TIniContent::StoredForm(value))
        Record({TChange::TKind::Set, MainSection, key, value});
}

int TStorage::ReadInteger(const QString& key, int value) const
{
    const QString* found = FContent.FindValue(MainSection, key);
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
    const QString* found = FContent.FindValue(MainSection, key);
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
    const QString* found = FContent.FindValue(MainSection, key);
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
    int count = ReadInteger(key, 0);
    if (count > MaxListItems) {
        qWarning("Settings: the list %s holds %d items; only the first %d are read", qPrintable(key), count,
                 MaxListItems);
        count = MaxListItems;
    }
    if (count <= 0)
        return;
    const QHash<QString, QString> items = FContent.SectionValues(ListSection(key));
    for (int i = 0; i < count; ++i)
        list.append(items.value(QString::number(i)));
}

void TStorage::WriteStringList(const QString& key, const QStringList& list)
{
    QStringList stored;
    ReadStringList(key, stored);
    const bool unchanged = list.isEmpty()
        ? !ValueStored(key) && !FContent.HasSection(ListSection(key))
        : ReadString(key, QString()) == QString::number(list.size()) && stored == list;
    if (unchanged)
        return;
    WriteTogether([&] {
        if (list.isEmpty())
            Record({TChange::TKind::Remove, MainSection, key, {}});
        else
            Record({TChange::TKind::Set, MainSection, key, QString::number(list.size())});
        Record({TChange::TKind::RemoveSection, ListSection(key), {}, {}});
        for (qsizetype i = 0; i < list.size(); ++i)
            Record({TChange::TKind::Set, ListSection(key), QString::number(i), list.at(i)});
    });
}

void TStorage::DeleteValue(const QString& key)
{
    if (ValueStored(key))
        Record({TChange::TKind::Remove, MainSection, key, {}});
}

bool TStorage::ValueStored(const QString& key) const { return FContent.FindValue(MainSection, key) != nullptr; }
