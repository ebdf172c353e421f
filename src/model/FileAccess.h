#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Reading and writing the small files the program keeps for itself
// (settings, language files, a password file) so that a hostile or damaged
// file system entry can neither block the program nor send a write where it
// does not belong.
namespace FileAccess {

enum class TReadStatus {
    Ok,
    Missing,     // nothing by that name
    NotRegular,  // a FIFO, device, socket or folder: never read, it could block or never end
    TooLarge,    // more than the caller's limit; Bytes holds the first part
    Failed,      // the file exists but cannot be read
};

struct TFileRead {
    TReadStatus Status = TReadStatus::Failed;
    QByteArray Bytes;
    QString Error;  // why the status is not Ok, naming the file

    bool Ok() const { return Status == TReadStatus::Ok; }
};

enum class TLinks { Follow, Refuse };

// Reads a regular file of at most maxBytes through one descriptor; the
// checks are made on that descriptor, so the file cannot be swapped between
// them and the read. With TLinks::Refuse a symbolic link as the last part of
// the path is not followed (it reads as Failed).
TFileRead ReadRegularFile(const QString& path, qint64 maxBytes, TLinks links = TLinks::Follow);

// Replaces the file at path with bytes: they go into a new file beside it
// (created exclusively, so never through a link), are flushed to the disk
// and renamed over path. path must be missing or a regular file: a symbolic
// link, FIFO, device or folder is refused, so a write never lands where a
// link points. An existing file keeps its permission bits. beforeRename, when
// given, runs once the new file is complete (tests stop a write there).
// Temporary files of earlier writes to path that a killed process left
// behind are removed. Returns an empty text on success, otherwise why the
// file was not written (the old file then stands as it was).
QString ReplaceFile(const QString& path, const QByteArray& bytes,
                    const std::function<void()>& beforeRename = {});

// Why ReplaceFile would refuse path (a link, or not a regular file); empty
// when it would not.
QString WhyNotReplaceable(const QString& path);

// Keeps the file at path, as it is now, under keptName, replacing what was
// there (a link there is replaced, never followed). Nothing is read into
// memory: the kept name becomes a second name of the same file, or, where
// the file system has no such names, a copy of bytes (what was read of it).
QString KeepAside(const QString& path, const QString& keptName, const QByteArray& bytes);

// Whether name is a temporary file that ReplaceFile makes for target:
// target's name, ".", and six letters or digits.
bool IsTemporaryFileOf(const QString& name, const QString& target);

}  // namespace FileAccess
