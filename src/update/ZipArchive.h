#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <stdexcept>

// A ZIP archive that cannot be read as asked: damaged, truncated, hostile or
// using a feature this reader does not support.
class EZipError : public std::runtime_error {
public:
    explicit EZipError(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// One entry of the central directory.
struct TZipEntry {
    QString Name;  // as stored
    quint16 Flags = 0;
    quint16 Method = 0;
    quint32 Crc32 = 0;
    quint32 CompressedSize = 0;
    quint32 UncompressedSize = 0;
    quint32 LocalHeaderOffset = 0;
};

// A reader of the published ZIP format, as much as the update needs: the
// end-of-central-directory record, the central directory and the local
// headers; entries stored or compressed with deflate. Every length and
// offset is checked against the file before it is used, so a damaged or
// hostile archive raises EZipError and never reads or allocates past what
// the file holds. Multi-disk and ZIP64 archives and encrypted entries are
// refused.
class TZipArchive {
public:
    // Opens the archive and reads its central directory.
    explicit TZipArchive(const QString& fileName);
    // The same for an archive on an open device that can seek.
    explicit TZipArchive(QIODevice& device);

    const QList<TZipEntry>& Entries() const { return FEntries; }

    // The entry whose normalised name equals name, ignoring case; null when
    // there is none. An archive holding the name twice is refused.
    const TZipEntry* FindEntry(const QString& name) const;

    // The entry's content, decompressed and checked against its size and
    // checksum. An entry larger than maxSize is refused before anything is
    // read.
    QByteArray Extract(const TZipEntry& entry, qint64 maxSize);

    // The stored name as it is matched: "\" turned into "/", everything up to
    // and including a ":/" from the second character on dropped, and a
    // leading "/" dropped.
    static QString NormalizedName(const QString& storedName);

private:
    QByteArray ReadAt(qint64 offset, qint64 length);
    void ReadCentralDirectory();
    qint64 EntryDataOffset(const TZipEntry& entry);
    QByteArray Inflate(const TZipEntry& entry, qint64 dataOffset);

    QFile FFile;
    QIODevice* FDevice = &FFile;
    qint64 FSize = 0;
    qint64 FDataEnd = 0;  // where the central directory starts: entry data lies before it
    QList<TZipEntry> FEntries;
};
