#include "ZipArchive.h"

#include <zlib.h>

#include <QStringList>

namespace {

constexpr quint32 kEndOfCentralDirectorySignature = 0x06054b50;
constexpr quint32 kCentralEntrySignature = 0x02014b50;
constexpr quint32 kLocalHeaderSignature = 0x04034b50;
constexpr qint64 kEndOfCentralDirectorySize = 22;
constexpr qint64 kCentralEntrySize = 46;
constexpr qint64 kLocalHeaderSize = 30;
constexpr qint64 kMaxCommentSize = 0xFFFF;
// 32-bit fields holding this value defer to a ZIP64 record.
constexpr quint32 kZip64Marker = 0xFFFFFFFF;
constexpr quint16 kZip64CountMarker = 0xFFFF;
// A central directory larger than this is not one of an update archive.
constexpr qint64 kMaxCentralDirectorySize = 16 * 1024 * 1024;
// The piece of compressed data read and inflated at a time.
constexpr qint64 kInflateChunk = 64 * 1024;

constexpr quint16 kFlagEncrypted = 0x0001;
constexpr quint16 kFlagUtf8Name = 0x0800;
constexpr quint16 kMethodStored = 0;
constexpr quint16 kMethodDeflated = 8;

quint16 U16(const QByteArray& bytes, qsizetype at)
{
    return quint16(quint8(bytes[at])) | quint16(quint8(bytes[at + 1])) << 8;
}

quint32 U32(const QByteArray& bytes, qsizetype at)
{
    return quint32(U16(bytes, at)) | quint32(U16(bytes, at + 2)) << 16;
}

bool HasParentStep(const QString& name)
{
    const QStringList steps = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return steps.contains(QStringLiteral(".."));
}

quint32 Checksum(const QByteArray& data)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    qsizetype done = 0;
    while (done < data.size()) {
        const uInt piece = uInt(std::min<qsizetype>(data.size() - done, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData() + done), piece);
        done += piece;
    }
    return quint32(crc);
}

}  // namespace

TZipArchive::TZipArchive(const QString& fileName) : FFile(fileName)
{
    if (!FFile.open(QIODevice::ReadOnly))
        throw EZipError(QStringLiteral("Cannot open the archive: ") + FFile.errorString());
    FSize = FFile.size();
    ReadCentralDirectory();
}

TZipArchive::TZipArchive(QIODevice& device) : FDevice(&device)
{
    if (!device.isOpen() || !device.isReadable() || device.isSequential())
        throw EZipError(QStringLiteral("Cannot read the archive"));
    FSize = device.size();
    ReadCentralDirectory();
}

QByteArray TZipArchive::ReadAt(qint64 offset, qint64 length)
{
    if (offset < 0 || length < 0 || offset > FSize || length > FSize - offset)
        throw EZipError(QStringLiteral("The archive is truncated"));
    QByteArray bytes;
    if (!FDevice->seek(offset) || (bytes = FDevice->read(length)).size() != length)
        throw EZipError(QStringLiteral("Cannot read the archive: ") + FDevice->errorString());
    return bytes;
}

void TZipArchive::ReadCentralDirectory()
{
    if (FSize < kEndOfCentralDirectorySize)
        throw EZipError(QStringLiteral("Not a ZIP archive"));
    // The record ends the file, followed only by its comment.
    const qint64 tailStart = std::max<qint64>(0, FSize - kEndOfCentralDirectorySize - kMaxCommentSize);
    const QByteArray tail = ReadAt(tailStart, FSize - tailStart);
    qsizetype record = -1;
    for (qsizetype at = tail.size() - kEndOfCentralDirectorySize; at >= 0; --at) {
        if (U32(tail, at) == kEndOfCentralDirectorySignature &&
            at + kEndOfCentralDirectorySize + U16(tail, at + 20) <= tail.size()) {
            record = at;
            break;
        }
    }
    if (record < 0)
        throw EZipError(QStringLiteral("Not a ZIP archive"));

    const quint16 disk = U16(tail, record + 4);
    const quint16 directoryDisk = U16(tail, record + 6);
    const quint16 entriesOnDisk = U16(tail, record + 8);
    const quint16 entryCount = U16(tail, record + 10);
    const quint32 directorySize = U32(tail, record + 12);
    const quint32 directoryOffset = U32(tail, record + 16);
    if (disk != 0 || directoryDisk != 0 || entriesOnDisk != entryCount)
        throw EZipError(QStringLiteral("Archives split over several disks are not supported"));
    if (entryCount == kZip64CountMarker || directoryOffset == kZip64Marker || directorySize == kZip64Marker)
        throw EZipError(QStringLiteral("ZIP64 archives are not supported"));
    const qint64 recordOffset = tailStart + record;
    if (qint64(directoryOffset) + directorySize > recordOffset || directorySize > kMaxCentralDirectorySize ||
        qint64(entryCount) * kCentralEntrySize > directorySize)
        throw EZipError(QStringLiteral("The archive's central directory is damaged"));

    FDataEnd = directoryOffset;
    const QByteArray directory = ReadAt(directoryOffset, directorySize);
    qsizetype at = 0;
    for (int i = 0; i < entryCount; ++i) {
        if (at + kCentralEntrySize > directory.size() || U32(directory, at) != kCentralEntrySignature)
            throw EZipError(QStringLiteral("The archive's central directory is damaged"));
        TZipEntry entry;
        entry.Flags = U16(directory, at + 8);
        entry.Method = U16(directory, at + 10);
        entry.Crc32 = U32(directory, at + 16);
        entry.CompressedSize = U32(directory, at + 20);
        entry.UncompressedSize = U32(directory, at + 24);
        const qint64 nameLength = U16(directory, at + 28);
        const qint64 skipped = qint64(U16(directory, at + 30)) + U16(directory, at + 32);
        entry.LocalHeaderOffset = U32(directory, at + 42);
        if (at + kCentralEntrySize + nameLength + skipped > directory.size())
            throw EZipError(QStringLiteral("The archive's central directory is damaged"));
        const QByteArray name = directory.mid(at + kCentralEntrySize, nameLength);
        entry.Name = (entry.Flags & kFlagUtf8Name) ? QString::fromUtf8(name) : QString::fromLatin1(name);
        if (name.contains('\0') || HasParentStep(entry.Name))
            throw EZipError(QStringLiteral("The archive names an entry outside its folder: \"%1\"").arg(entry.Name));
        FEntries.append(entry);
        at += kCentralEntrySize + nameLength + skipped;
    }
}

const TZipEntry* TZipArchive::FindEntry(const QString& name) const
{
    const TZipEntry* found = nullptr;
    for (const TZipEntry& entry : FEntries) {
        if (NormalizedName(entry.Name).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (found)
            throw EZipError(QStringLiteral("The archive holds \"%1\" more than once").arg(name));
        found = &entry;
    }
    return found;
}

qint64 TZipArchive::EntryDataOffset(const TZipEntry& entry)
{
    if (qint64(entry.LocalHeaderOffset) + kLocalHeaderSize > FDataEnd)
        throw EZipError(QStringLiteral("The archive's entry \"%1\" lies outside it").arg(entry.Name));
    const QByteArray header = ReadAt(entry.LocalHeaderOffset, kLocalHeaderSize);
    if (U32(header, 0) != kLocalHeaderSignature)
        throw EZipError(QStringLiteral("The archive's entry \"%1\" is damaged").arg(entry.Name));
    const qint64 dataOffset = qint64(entry.LocalHeaderOffset) + kLocalHeaderSize + U16(header, 26) + U16(header, 28);
    if (dataOffset + entry.CompressedSize > FDataEnd)
        throw EZipError(QStringLiteral("The archive's entry \"%1\" reaches past its end").arg(entry.Name));
    return dataOffset;
}

QByteArray TZipArchive::Extract(const TZipEntry& entry, qint64 maxSize)
{
    if (entry.Flags & kFlagEncrypted)
        throw EZipError(QStringLiteral("Encrypted entries are not supported"));
    if (entry.Method != kMethodStored && entry.Method != kMethodDeflated)
        throw EZipError(QStringLiteral("Unsupported compression method"));
    if (entry.UncompressedSize > maxSize)
        throw EZipError(QStringLiteral("The archive's entry \"%1\" is larger than %2 bytes").arg(entry.Name).arg(maxSize));
    if (entry.CompressedSize == kZip64Marker || entry.UncompressedSize == kZip64Marker ||
        entry.LocalHeaderOffset == kZip64Marker)
        throw EZipError(QStringLiteral("ZIP64 archives are not supported"));
    if (entry.Method == kMethodStored && entry.CompressedSize != entry.UncompressedSize)
        throw EZipError(QStringLiteral("The archive's entry \"%1\" is damaged").arg(entry.Name));

    const qint64 dataOffset = EntryDataOffset(entry);
    const QByteArray content =
        entry.Method == kMethodStored ? ReadAt(dataOffset, entry.CompressedSize) : Inflate(entry, dataOffset);
    if (Checksum(content) != entry.Crc32)
        throw EZipError(QStringLiteral("The archive's entry \"%1\" does not match its checksum").arg(entry.Name));
    return content;
}

QByteArray TZipArchive::Inflate(const TZipEntry& entry, qint64 dataOffset)
{
    const EZipError damaged(QStringLiteral("The archive's entry \"%1\" is damaged").arg(entry.Name));
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)  // raw deflate data, no zlib header
        throw EZipError(QStringLiteral("Cannot start decompressing"));
    struct TInflateEnd {
        z_stream* Stream;
        ~TInflateEnd() { inflateEnd(Stream); }
    } end{&stream};

    // The output grows only as far as the declared size (plus one byte that
    // tells a longer stream), never by what the stream claims.
    QByteArray content;
    QByteArray input;
    QByteArray output(int(std::min<qint64>(kInflateChunk, qint64(entry.UncompressedSize) + 1)), '\0');
    qint64 consumed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            if (consumed == entry.CompressedSize)
                throw damaged;  // the compressed data ended before the stream did
            input = ReadAt(dataOffset + consumed, std::min<qint64>(kInflateChunk, entry.CompressedSize - consumed));
            consumed += input.size();
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            stream.avail_in = uInt(input.size());
        }
        stream.next_out = reinterpret_cast<Bytef*>(output.data());
        stream.avail_out = uInt(output.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            throw damaged;
        content.append(output.constData(), output.size() - stream.avail_out);
        if (content.size() > qint64(entry.UncompressedSize))
            throw damaged;
    }
    if (content.size() != qint64(entry.UncompressedSize))
        throw damaged;
    return content;
}

QString TZipArchive::NormalizedName(const QString& storedName)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype drive = name.indexOf(QLatin1String(":/"), 1);
    if (drive >= 1)
        name = name.mid(drive + 2);
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name;
}
