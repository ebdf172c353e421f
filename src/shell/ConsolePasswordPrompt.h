#pragma once

#include "PasswordPrompt.h"

#include <QString>

#include <cstdio>

// The command line's password prompt. With a password file it reads the
// first line of that regular file. Otherwise, when its input is a terminal, it asks there
// with echo switched off; without a terminal there is nobody to ask.
class TConsolePasswordPrompt : public IPasswordPrompt {
public:
    // input: the terminal to ask on (standard input by default); question:
    // where the question is written (standard error by default).
    explicit TConsolePasswordPrompt(QString passwordFile = QString(), int input = 0, std::FILE* question = stderr);

    // Throws std::runtime_error when the password file cannot be read.
    std::optional<QString> AskPassword(const QString& fileName) override;

private:
    std::optional<QString> ReadPasswordFile() const;
    std::optional<QString> AskTerminal(const QString& fileName) const;

    QString FPasswordFile;
    int FInput;
    std::FILE* FQuestion;
};
