#include "WindowedStart.h"

#include "CommandLine.h"

int RunWindowedStart(int&, char*[], const QStringList&, bool, QTextStream& err)
{
    // The main window is not built yet: say how to convert without it.
    err << "tarnwick: name an output file ending in .qif to convert; this build has no window.\n"
        << "Try 'tarnwick --help'." << Qt::endl;
    return ExitUsage;
}
