// The command line's password prompt: password file, terminal without echo.
#include "ConsolePasswordPrompt.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

TEST(ConsolePasswordPrompt, ReadsTheFirstLineOfThePasswordFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pw.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("s3cr\u00e9t \r\nsecond line\n").toUtf8());
    file.close();

    TConsolePasswordPrompt prompt(path);
    EXPECT_EQ(prompt.AskPassword("statement.pdf"), QStringLiteral("s3cr\u00e9t "));
}

// Only a regular file is read, and only as far as its first line may reach:
// a device such as /dev/zero would otherwise keep the run reading for good.
TEST(ConsolePasswordPrompt, ThePasswordFileIsARegularFileWithAShortFirstLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const QString longLine = dir.filePath("long.txt");
    QFile file(longLine);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(200 * 1024, 'x') + "\n");
    file.close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "piped\n", 6), 6);
    close(fds[1]);

    const auto refusesAll = [&] {
        alarm(10);  // a read that never ends ends the test's child here
        for (const QString& path : {QStringLiteral("/dev/zero"), QStringLiteral("/dev/fd/%1").arg(fds[0]),
                                    dir.path(), longLine}) {
            try {
                TConsolePasswordPrompt(path).AskPassword("statement.pdf");
                _exit(1);
            } catch (const std::runtime_error& e) {
                if (!QString(e.what()).contains(path))
                    _exit(2);
            }
        }
        _exit(0);
    };
    EXPECT_EXIT(refusesAll(), ::testing::ExitedWithCode(0), "");
    close(fds[0]);
}

TEST(ConsolePasswordPrompt, MissingPasswordFileIsAnError)
{
    QTemporaryDir dir;
    TConsolePasswordPrompt prompt(dir.filePath("none.txt"));
    try {
        prompt.AskPassword("statement.pdf");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString(e.what()).contains(dir.filePath("none.txt"))) << e.what();
    }
}

TEST(ConsolePasswordPrompt, WithoutTerminalNobodyIsAsked)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "secret\n", 7), 7);
    TConsolePasswordPrompt prompt(QString(), fds[0]);
    EXPECT_EQ(prompt.AskPassword("statement.pdf"), std::nullopt);
    close(fds[0]);
    close(fds[1]);
}

bool EchoOn(int fd)
{
    termios t{};
    tcgetattr(fd, &t);
    return (t.c_lflag & ECHO) != 0;
}

TEST(ConsolePasswordPrompt, AsksOnTheTerminalWithoutEcho)
{
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_TRUE(EchoOn(slave));
    std::FILE* question = std::tmpfile();
    ASSERT_NE(question, nullptr);

    TConsolePasswordPrompt prompt(QString(), slave, question);
    std::optional<QString> answer;
    std::thread asker([&] { answer = prompt.AskPassword("/data/statement.pdf"); });
    // Type the password only once echo is off, as a person would after the question.
    for (int i = 0; i < 500 && EchoOn(slave); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(EchoOn(slave));
    ASSERT_EQ(write(master, "top secret\n", 11), 11);
    asker.join();

    EXPECT_EQ(answer, QStringLiteral("top secret"));
    EXPECT_TRUE(EchoOn(slave)) << "echo is switched back on";

    // Nothing of the password came back on the terminal.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    char echoed[256];
    const ssize_t n = read(master, echoed, sizeof echoed);
    EXPECT_EQ(QByteArray(echoed, n > 0 ? static_cast<int>(n) : 0).contains("secret"), false);

    std::rewind(question);
    char text[256] = {};
    const std::size_t len = std::fread(text, 1, sizeof text - 1, question);
    EXPECT_EQ(QByteArray(text, static_cast<int>(len)), "Password for statement.pdf: \n");
    std::fclose(question);
    close(master);
    close(slave);
}

TEST(ConsolePasswordPrompt, EndOfInputOnTheTerminalCancels)
{
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    std::FILE* question = std::tmpfile();
    TConsolePasswordPrompt prompt(QString(), slave, question);
    std::optional<QString> answer = QStringLiteral("unset");
    std::thread asker([&] { answer = prompt.AskPassword("statement.pdf"); });
    for (int i = 0; i < 500 && EchoOn(slave); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const char eof = 4;   // Ctrl-D on an empty line
    ASSERT_EQ(write(master, &eof, 1), 1);
    asker.join();
    EXPECT_EQ(answer, std::nullopt);
    std::fclose(question);
    close(master);
    close(slave);
}

}  // namespace
