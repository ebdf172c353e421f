#pragma once

#include <QStringList>
#include <QTextStream>

// A run without a window: answers --help, --version, --check-for-updates
// (TUpdateCheckExitStatus) and usage errors, or
// converts the statements named on the command line into the QIF file named
// last. Messages go to `err`, the closing line of a successful run to `out`.
// Creates the process's QCoreApplication for the conversion. Returns the exit
// status (TExitStatus).
int RunQuietConversion(int& argc, char* argv[], const QStringList& args, QTextStream& out, QTextStream& err);
