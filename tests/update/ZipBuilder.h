#pragma once

#include <QByteArray>
#include <QList>

#include <zlib.h>

// Writes small ZIP archives for the tests, with every field under the
// test's control (so that hostile archives can be made as well).
class TZipBuilder {
public:
    static constexpr quint16 kStored = 0;
    static constexpr quint16 kDeflated = 8;

    struct TEntry {
        QByteArray Name;
        QByteArray Content;
        quint16 Method = kStored;
        quint16 Flags = 0;
        // Overrides of what the central directory says (-1: the true value).
        qint64 DeclaredSize = -1;
        qint64 DeclaredCrc = -1;
    };

    TEntry& Add(const QByteArray& name, const QByteArray& content, quint16 method = kDeflated)
    {
        FEntries.append({name, content, method});
        return FEntries.last();
    }

    QByteArray Build() const
    {
        QByteArray archive;
        QByteArray directory;
        for (const TEntry& entry : FEntries) {
            const QByteArray data = entry.Method == kDeflated ? Deflate(entry.Content) : entry.Content;
            const quint32 crc = entry.DeclaredCrc >= 0 ? quint32(entry.DeclaredCrc) : Crc(entry.Content);
            const quint32 size = entry.DeclaredSize >= 0 ? quint32(entry.DeclaredSize) : quint32(entry.Content.size());
            const quint32 offset = quint32(archive.size());

            Put32(archive, 0x04034b50);
            Put16(archive, 20);
            Put16(archive, entry.Flags);
            Put16(archive, entry.Method);
            Put32(archive, 0);  // time and date
            Put32(archive, crc);
            Put32(archive, quint32(data.size()));
            Put32(archive, size);
            Put16(archive, quint16(entry.Name.size()));
            Put16(archive, 0);
            archive += entry.Name + data;

            Put32(directory, 0x02014b50);
            Put16(directory, 0x031e);  // made by Unix
            Put16(directory, 20);
            Put16(directory, entry.Flags);
            Put16(directory, entry.Method);
            Put32(directory, 0);
            Put32(directory, crc);
            Put32(directory, quint32(data.size()));
            Put32(directory, size);
            Put16(directory, quint16(entry.Name.size()));
            Put16(directory, 0);  // extra
            Put16(directory, 0);  // comment
            Put16(directory, 0);  // disk
            Put16(directory, 0);  // internal attributes
            Put32(directory, 0);  // external attributes
            Put32(directory, offset);
            directory += entry.Name;
        }
        const quint32 directoryOffset = quint32(archive.size());
        archive += directory;
        Put32(archive, 0x06054b50);
        Put16(archive, 0);
        Put16(archive, 0);
        Put16(archive, quint16(FEntries.size()));
        Put16(archive, quint16(FEntries.size()));
        Put32(archive, quint32(directory.size()));
        Put32(archive, directoryOffset);
        Put16(archive, 0);
        return archive;
    }

    static QByteArray Deflate(const QByteArray& content)
    {
        z_stream stream{};
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        QByteArray out(int(deflateBound(&stream, uLong(content.size()))), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
        stream.avail_in = uInt(content.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        deflate(&stream, Z_FINISH);
        out.resize(qsizetype(stream.total_out));
        deflateEnd(&stream);
        return out;
    }

    static quint32 Crc(const QByteArray& content)
    {
        return quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
    }

private:
    static void Put16(QByteArray& out, quint16 value)
    {
        out += char(value & 0xFF);
        out += char(value >> 8);
    }
    static void Put32(QByteArray& out, quint32 value)
    {
        Put16(out, quint16(value & 0xFFFF));
        Put16(out, quint16(value >> 16));
    }

    QList<TEntry> FEntries;
};

// Content that compresses but not to nothing: a program stand-in.
inline QByteArray ProgramBytes(int size, int seed = 1)
{
    QByteArray bytes(size, '\0');
    quint32 state = quint32(seed) * 2654435761u;
    for (int i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = (i % 3 == 0) ? char(state >> 24) : char("ELF\x7f tarnwick "[i % 14]);
    }
    return bytes;
}
