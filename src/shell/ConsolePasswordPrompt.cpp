#include "ConsolePasswordPrompt.h"

#include "FileAccess.h"

#include <QFileInfo>

#include <cerrno>
#include <stdexcept>

#include <termios.h>
#include <unistd.h>

namespace {

// The password is the first line, and it must end within this many bytes.
constexpr qint64 kMaxPasswordFileBytes = 64 * 1024;

// Switches the terminal's echo off while it lives.
class TEchoOff {
public:
    explicit TEchoOff(int fd) : FFd(fd)
    {
        if (tcgetattr(FFd, &FSaved) != 0)
            return;
        termios quiet = FSaved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ICANON;
        FActive = tcsetattr(FFd, TCSAFLUSH, &quiet) == 0;
    }
    ~TEchoOff()
    {
        if (FActive)
            tcsetattr(FFd, TCSAFLUSH, &FSaved);
    }
    TEchoOff(const TEchoOff&) = delete;
    TEchoOff& operator=(const TEchoOff&) = delete;

private:
    int FFd;
    termios FSaved{};
    bool FActive = false;
};

// Reads up to the end of the line; nothing at end of input.
std::optional<QByteArray> ReadLine(int fd)
{
    QByteArray line;
    char c = 0;
    for (;;) {
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return line.isEmpty() ? std::nullopt : std::optional<QByteArray>(line);
        if (c == '\n')
            return line;
        line += c;
    }
}

}  // namespace

TConsolePasswordPrompt::TConsolePasswordPrompt(QString passwordFile, int input, std::FILE* question)
    : FPasswordFile(std::move(passwordFile)), FInput(input), FQuestion(question)
{
}

std::optional<QString> TConsolePasswordPrompt::AskPassword(const QString& fileName)
{
    if (!FPasswordFile.isEmpty())
        return ReadPasswordFile();
    if (isatty(FInput))
        return AskTerminal(fileName);
    return std::nullopt;
}

std::optional<QString> TConsolePasswordPrompt::ReadPasswordFile() const
{
    // A regular file only: a device such as /dev/zero, or a pipe, could keep
    // the run waiting for good.
    FileAccess::TFileRead read = FileAccess::ReadRegularFile(FPasswordFile, kMaxPasswordFileBytes);
    const qsizetype lineEnd = read.Bytes.indexOf('\n');
    const bool readable = read.Ok() || (read.Status == FileAccess::TReadStatus::TooLarge && lineEnd >= 0);
    QByteArray line = read.Bytes.left(lineEnd < 0 ? read.Bytes.size() : lineEnd);
    read.Bytes.fill('\0');
    if (!readable)
        throw std::runtime_error(QStringLiteral("The password file \"%1\" cannot be read (it must be a regular file "
                                                "whose first line holds the password).")
                                     .arg(FPasswordFile)
                                     .toStdString());
    if (line.endsWith('\r'))
        line.chop(1);
    const QString password = QString::fromUtf8(line);
    line.fill('\0');
    return password;
}

std::optional<QString> TConsolePasswordPrompt::AskTerminal(const QString& fileName) const
{
    std::fprintf(FQuestion, "Password for %s: ", QFileInfo(fileName).fileName().toLocal8Bit().constData());
    std::fflush(FQuestion);
    std::optional<QByteArray> line;
    {
        TEchoOff quiet(FInput);
        line = ReadLine(FInput);
    }
    std::fputc('\n', FQuestion);
    std::fflush(FQuestion);
    if (!line)
        return std::nullopt;
    if (line->endsWith('\r'))
        line->chop(1);
    const QString password = QString::fromUtf8(*line);
    line->fill('\0');
    return password;
}
