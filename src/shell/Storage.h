#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

// A settings file that could not be written (or its damaged copy kept aside).
class EStorageError : public std::runtime_error {
public:
    EStorageError(const QString& fileName, const QString& reason);
    const QString& FileName() const { return FFileName; }
    QString Message() const { return QString::fromUtf8(what()); }

private:
    QString FFileName;
};

// A small key/value store over one INI file in the Windows format: "[section]"
// header lines and "key=value" lines, section and key names compared without
// regard to case, values kept exactly as written. Every value lives in the
// section "main"; a string list under key K keeps its count in "main"/K and its
// items under "0", "1", ... in the section "main_K".
//
// Every write replaces the file before it returns, through a temporary file
// beside it and a rename, so a crash never leaves a half-written file. Lines
// this store does not understand are left alone; a file that is not clean text
// is read as far as it goes and copied to "<file>.bad" before it is first
// rewritten. The file is written as UTF-8 without a byte-order mark; a mark
// (UTF-8 or UTF-16) and CR LF line ends are accepted when reading.
class TStorage {
public:
    TStorage() = default;
    ~TStorage() = default;
    TStorage(const TStorage&) = delete;
    TStorage& operator=(const TStorage&) = delete;

    // Reads aFileName; a missing file is an empty store that the first write creates.
    void AssignFile(const QString& aFileName);
    const QString& FileName() const { return FIniFileName; }
    // The folder of the file, with a trailing "/"; empty while no file is assigned.
    QString StorageFolder() const;

    QString ReadString(const QString& key, const QString& value) const;
    void WriteString(const QString& key, const QString& value);
    // Decimal text; "0x" starts a hexadecimal value.
    int ReadInteger(const QString& key, int value) const;
    void WriteInteger(const QString& key, int value);
    // "1" and "0"; any non-zero number reads as true.
    bool ReadBoolean(const QString& key, bool value) const;
    void WriteBoolean(const QString& key, bool value);
    // The system's short date format.
    QDate ReadDate(const QString& key, const QDate& value) const;
    void WriteDate(const QString& key, const QDate& value);
    // The system's decimal separator.
    double ReadFloat(const QString& key, double value) const;
    void WriteFloat(const QString& key, double value);
    void ReadStringList(const QString& key, QStringList& list) const;
    void WriteStringList(const QString& key, const QStringList& list);
    void DeleteValue(const QString& key);
    bool ValueStored(const QString& key) const;

    // Writes happen at once, so there is never anything pending; kept for callers
    // that want to say "the file is up to date now".
    void Flush() {}
    // Reads the file again (changes another program made become visible).
    void Reload();

    // Whether the file held bytes that are not clean settings text.
    bool Damaged() const { return FDamaged; }

    // Tests: runs after the new contents are in the temporary file and before
    // that file replaces the settings file.
    void SetBeforeReplaceForTests(std::function<void()> hook) { FBeforeReplace = std::move(hook); }

private:
    struct TLine {
        QString Text;      // the line as read or written
        QString Key;       // empty for headers, comments and blank lines
        QString Value;
    };
    struct TSection {
        QString Name;      // empty for the lines before the first header
        std::vector<TLine> Lines;
    };

    void Parse(const QByteArray& bytes);
    const TSection* FindSection(const QString& name) const;
    TSection* FindSection(const QString& name);
    const QString* FindValue(const QString& section, const QString& key) const;
    void SetValue(const QString& section, const QString& key, const QString& value);
    bool RemoveValue(const QString& section, const QString& key);
    bool RemoveSection(const QString& name);
    QByteArray Serialize() const;
    void Change(const std::function<bool()>& change);
    void WriteFile();
    void KeepDamagedCopy();
    void ReplaceFile(const QString& fileName, const QByteArray& bytes, bool withHook);

    QString FIniFileName;
    std::vector<TSection> FSections;
    bool FDamaged = false;
    QByteArray FDamagedBytes;  // the file as read, until it is kept aside
    std::function<void()> FBeforeReplace;
};
