#pragma once

#include "IniContent.h"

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

// A small key/value store over one INI file (see TIniContent for the format).
// Every value lives in the section "main"; a string list under key K keeps its
// count in "main"/K and its items under "0", "1", ... in the section "main_K".
//
// The store keeps what it read and what this process changed (until Reload,
// reads show this view). A write that changes nothing in it is no change; a
// change reaches the file at once, or, inside WriteTogether, with the others
// at its end. Writing reads the file as it is
// then, applies only the keys this process changed and replaces the file in
// one step (through a temporary file beside it and a rename), so a crash never
// leaves a half-written file and what another program or window wrote
// meanwhile stays. The file is never written through a symbolic link, nor when
// it is anything but a regular file. A file that is not clean text is read as
// far as it goes and kept as "<file>.bad" before it is first replaced; a FIFO,
// device or folder in its place is not read at all (see ReadProblem). The file
// is written as UTF-8 without a byte-order mark.
class TStorage {
public:
    // A file larger than this is not a settings file: only its first part is read.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;
    // A stored list longer than this is damage (a list of offered formats is
    // a handful of entries): only its first items are read.
    static constexpr int MaxListItems = 100;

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
    // At most MaxListItems items.
    void ReadStringList(const QString& key, QStringList& list) const;
    void WriteStringList(const QString& key, const QStringList& list);
    void DeleteValue(const QString& key);
    bool ValueStored(const QString& key) const;

    // Runs changes, whose writes reach the file together, as one replace at
    // the end. When that write is refused, EStorageError names the file and
    // none of the changes is in it.
    void WriteTogether(const std::function<void()>& changes);

    // Writes happen at once (or at the end of WriteTogether), so there is
    // never anything pending; kept for callers that want to say "the file is
    // up to date now".
    void Flush() {}
    // Reads the file again (changes another program made become visible).
    void Reload();

    // Whether the file held bytes that are not clean settings text.
    bool Damaged() const { return FContent.Damaged(); }
    // Why the file could not be read (not a regular file, unreadable, too
    // large); empty when it was read or is missing.
    const QString& ReadProblem() const { return FReadProblem; }

    // Tests: runs after the new contents are in the temporary file and before
    // that file replaces the settings file.
    void SetBeforeReplaceForTests(std::function<void()> hook) { FBeforeReplace = std::move(hook); }

private:
    // One change this process made, applied again to the file as it is when
    // it is written.
    struct TChange {
        enum class TKind { Set, Remove, RemoveSection } Kind;
        QString Section;
        QString Key;
        QString Value;
    };

    // The file as read at one moment.
    struct TFileState {
        TIniContent Content;
        QByteArray Bytes;      // as read (the first MaxFileBytes)
        bool Readable = true;  // false: it may not be replaced either
        QString Problem;       // why it was not read whole
    };

    TFileState ReadFile() const;
    static void Apply(const TChange& change, TIniContent& content);
    // Applies a change to what reads see; it reaches the file at once, or at
    // the end of WriteTogether.
    void Record(const TChange& change);
    // Writes the pending changes into the file as it is now.
    void Commit();
    void WriteFile(const TFileState& state);

    QString FIniFileName;
    TIniContent FContent;
    QString FReadProblem;
    std::vector<TChange> FPending;
    int FTogether = 0;
    std::function<void()> FBeforeReplace;
};
