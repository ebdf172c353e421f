#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TConversionSession;

// Exit statuses of a command-line conversion.
enum TExitStatus {
    ExitConverted = 0,       // the QIF file holds at least one transaction
    ExitInputOrOutput = 2,   // an input could not be read, or the output not written
    ExitNoTransactions = 3,  // the QIF file was written without transactions
    ExitUsage = 64,
};

// The command line: [options] [profile] statement.pdf ... output.qif. Options
// override the stored options for one run; the rest is the positional grammar.
struct TCommandLine {
    bool Help = false;
    bool Version = false;
    bool Trace = false;
    bool CheckForUpdates = false;   // --check-for-updates: ask the maker's server, change nothing
    QString PasswordFile;
    QString Error;                  // a usage error, or empty
    QStringList Arguments;          // the positional arguments, in order

    std::optional<int> Target;
    std::optional<QString> InputDateFormat;
    std::optional<int> Year;
    std::optional<QString> AccountName;
    std::optional<QString> AccountType;
    std::optional<QString> Encoding;
    std::optional<QString> QIFDateFormat;
    std::optional<QString> AmountFormat;

    // Reads the arguments (without the program name).
    static TCommandLine Parse(const QStringList& args);
    static QString HelpText();

    // Options given on the command line replace the session's, through the
    // same commands the window's controls use.
    void ApplyTo(TConversionSession& session) const;
};
