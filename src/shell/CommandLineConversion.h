#pragma once

#include <QString>
#include <QStringList>

class TConversionSession;

// What a command-line conversion did, so that the caller can report it.
struct TCommandLineReport {
    bool Conversion = false;   // an output file was named after at least one input
    QString Output;
    bool Saved = false;
    int InputsNamed = 0;
    int InputsRead = 0;        // statements read without an error
    int TransactionsWritten = 0;
    QStringList Problems;      // inputs that could not be read, one message each
    // One line per statement that prints balances: "balance check: 98 rows
    // agree", "balance check: 3 rows disagree: rows 12, 40, 41" (the rows as
    // numbered in the review list), led by the statement's file name when
    // several were named.
    QStringList BalanceChecks;
    // What the save has to tell beside the file (the rows written with
    // characters the code page cannot hold), one line each.
    QStringList Notes;

    // The closing line for the user: what was written, or why nothing was.
    // Empty when the save failed (its message says everything).
    QString Summary() const;
    // The program's exit status (TExitStatus).
    int ExitStatus() const;
};

// The command-line conversion of a session: [profile] file ... [output.qif].
// Several statements named on one command line are gathered into one list, in
// order; an input that cannot be read is reported and the others still go on.
class TCommandLineConversion {
public:
    explicit TCommandLineConversion(TConversionSession& session) : FSession(session) {}

    // Whether the arguments (without the program name) ask for a conversion
    // without a window: not in setup mode, at least two arguments, the last
    // one's extension ".qif" in any letter case. Decided before any window
    // exists.
    static bool isCommandLineQuiet(const QStringList& args, bool setupMode = false);

    // Applies the arguments once the options are restored: the file box gets
    // each input that exists; with an output file the inputs are loaded and
    // the checked rows saved. True when it ran a conversion; the caller then
    // ends the program.
    bool LoadFromCommandLine(const QStringList& args, bool setupMode = false);
    const TCommandLineReport& Report() const { return FReport; }

private:
    void ParseForCommandLine(const QString& file);

    TConversionSession& FSession;
    TCommandLineReport FReport;
};
