#include "StartPath.h"

#include "CommandLine.h"
#include "CommandLineConversion.h"

QStringList ProgramArguments(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

TStartPath ChooseStartPath(const QStringList& args)
{
    if (args.size() == 2 && args.first() == QLatin1String("setup"))
        return TStartPath::Setup;
    const TCommandLine commandLine = TCommandLine::Parse(args);
    if (!commandLine.Error.isEmpty() || commandLine.Help || commandLine.Version || commandLine.CheckForUpdates ||
        TCommandLineConversion::isCommandLineQuiet(commandLine.Arguments))
        return TStartPath::Quiet;
    return TStartPath::Windowed;
}
