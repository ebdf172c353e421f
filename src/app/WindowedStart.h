#pragma once

#include <QStringList>
#include <QTextStream>

// The start with the main window. `setupMode`: the program was started as the
// copy-and-restart step of an update and makes no command-line conversion.
// Returns the exit status.
int RunWindowedStart(int& argc, char* argv[], const QStringList& args, bool setupMode, QTextStream& err);
