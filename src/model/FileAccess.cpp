#include "FileAccess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileAccess {

namespace {

// A temporary file of a write that is this old belongs to a process that
// was killed before its rename; a running write takes milliseconds.
constexpr qint64 kStaleTemporarySeconds = 60;
// Letters and digits after the target's name and a dot in a temporary name.
constexpr int kTemporarySuffixLength = 6;
// Attempts at a temporary name nobody has taken.
constexpr int kTemporaryNameAttempts = 100;
constexpr qint64 kReadChunk = 64 * 1024;

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Closes a descriptor when it goes.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : FFd(fd) {}
    ~TDescriptor()
    {
        if (FFd >= 0)
            close(FFd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FFd; }
    // Closes now; whether the close reported no error.
    bool Close()
    {
        const int fd = FFd;
        FFd = -1;
        return fd < 0 || close(fd) == 0;
    }

private:
    int FFd;
};

bool WriteAll(int fd, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

QString TemporaryName(const QString& path)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = path + '.';
    for (int i = 0; i < kTemporarySuffixLength; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))]);
    return name;
}

// Removes the temporary files of earlier writes to path that were never
// renamed: regular files of this user, old enough that no write still runs.
void RemoveStaleTemporaryFiles(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString pattern = target.fileName() + QStringLiteral(".??????");
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString& name : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsTemporaryFileOf(name, target.fileName()))
            continue;
        const QByteArray file = QFile::encodeName(folder.filePath(name));
        struct stat status {};
        if (lstat(file.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
            now - status.st_mtime > kStaleTemporarySeconds)
            unlink(file.constData());
    }
}

}  // namespace

TFileRead ReadRegularFile(const QString& path, qint64 maxBytes, TLinks links)
{
    TFileRead result;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == TLinks::Refuse)
        flags |= O_NOFOLLOW;
    TDescriptor fd(open(name.constData(), flags));
    if (fd.Get() < 0) {
        const int error = errno;
        result.Status = error == ENOENT ? TReadStatus::Missing : TReadStatus::Failed;
        result.Error = QStringLiteral("%1: %2").arg(path, SystemError(error));
        return result;
    }
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0) {
        result.Error = QStringLiteral("%1: %2").arg(path, SystemError(errno));
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.Status = TReadStatus::NotRegular;
        result.Error = QStringLiteral("%1 is not a regular file").arg(path);
        return result;
    }
    // The size may change while reading: the limit is kept on what arrives.
    QByteArray bytes;
    bytes.reserve(qsizetype(qMin<qint64>(status.st_size, maxBytes)));
    char chunk[kReadChunk];
    for (;;) {
        const qint64 wanted = qMin<qint64>(kReadChunk, maxBytes + 1 - bytes.size());
        const ssize_t n = read(fd.Get(), chunk, size_t(wanted));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.Error = QStringLiteral("%1: %2").arg(path, SystemError(errno));
            return result;
        }
        if (n == 0)
            break;
        bytes.append(chunk, n);
        if (bytes.size() > maxBytes) {
            bytes.truncate(qsizetype(maxBytes));
            result.Status = TReadStatus::TooLarge;
            result.Error = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes);
            result.Bytes = std::move(bytes);
            return result;
        }
    }
    result.Status = TReadStatus::Ok;
    result.Bytes = std::move(bytes);
    return result;
}

namespace {

// The status of what is at path now; false with why when it may not be replaced.
bool Replaceable(const QByteArray& path, bool& existed, struct stat& old, QString& why)
{
    existed = lstat(path.constData(), &old) == 0;
    if (!existed && errno != ENOENT)
        why = SystemError(errno);
    else if (existed && S_ISLNK(old.st_mode))
        why = QStringLiteral("it is a symbolic link");
    else if (existed && !S_ISREG(old.st_mode))
        why = QStringLiteral("it is not a regular file");
    return why.isEmpty();
}

}  // namespace

QString WhyNotReplaceable(const QString& path)
{
    bool existed = false;
    struct stat old {};
    QString why;
    Replaceable(QFile::encodeName(path), existed, old, why);
    return why;
}

QString ReplaceFile(const QString& path, const QByteArray& bytes, const std::function<void()>& beforeRename)
{
    const QByteArray target = QFile::encodeName(path);
    bool existed = false;
    struct stat old {};
    QString why;
    if (!Replaceable(target, existed, old, why))
        return why;

    RemoveStaleTemporaryFiles(path);
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
        temporary = QFile::encodeName(TemporaryName(path));
        // Exclusive: an existing name, a link included, is never opened.
        fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return SystemError(errno);
    }
    if (fd < 0)
        return QStringLiteral("no free temporary name");
    TDescriptor descriptor(fd);
    const auto fail = [&](int error) {
        descriptor.Close();
        unlink(temporary.constData());
        return SystemError(error);
    };
    if (!WriteAll(fd, bytes))
        return fail(errno ? errno : EIO);
    if (existed && fchmod(fd, old.st_mode & 07777) != 0)
        return fail(errno);
    if (fsync(fd) != 0)
        return fail(errno);
    if (!descriptor.Close())
        return fail(errno);
    if (beforeRename) {
        try {
            beforeRename();
        } catch (...) {
            unlink(temporary.constData());
            throw;
        }
    }
    // rename replaces the name itself: a link put there meanwhile is
    // replaced, never written through.
    if (rename(temporary.constData(), target.constData()) != 0)
        return fail(errno);
    TDescriptor folder(open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        fsync(folder.Get());
    return QString();
}

QString KeepAside(const QString& path, const QString& keptName, const QByteArray& bytes)
{
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(keptName);
    // unlink removes a link itself, never its target.
    if (unlink(to.constData()) != 0 && errno != ENOENT)
        return SystemError(errno);
    if (link(from.constData(), to.constData()) == 0)
        return QString();
    return ReplaceFile(keptName, bytes);
}

bool IsTemporaryFileOf(const QString& name, const QString& target)
{
    if (name.size() != target.size() + 1 + kTemporarySuffixLength || !name.startsWith(target) ||
        name.at(target.size()) != '.')
        return false;
    for (qsizetype i = target.size() + 1; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

}  // namespace FileAccess
