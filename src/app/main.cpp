#include "CommandLine.h"
#include "CommandLineConversion.h"
#include "ConsolePasswordPrompt.h"
#include "ConsoleToolkit.h"
#include "ConversionSession.h"
#include "MyApp.h"
#include "Platform.h"
#include "Trace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

// A conversion without a window: the options as stored (the defaults until
// settings persist), the command line's overrides, then the statements.
int RunQuietConversion(const TCommandLine& commandLine, QTextStream& out, QTextStream& err)
{
    TConsoleToolkit toolkit(err);
    TConsolePasswordPrompt passwordPrompt(commandLine.PasswordFile);
    TConversionSession session(toolkit);
    session.SetPasswordPrompt(&passwordPrompt);
    session.ProfilesFolder = Platform::ForceDataFolder("CSV Mappings", Platform::UserDataFolder());
    commandLine.ApplyTo(session);
    if (commandLine.Trace)
        SetTraceSink([&err](const QString& line) { err << line << Qt::endl; });

    TCommandLineConversion conversion(session);
    conversion.LoadFromCommandLine(commandLine.Arguments);
    SetTraceSink(nullptr);

    const TCommandLineReport& report = conversion.Report();
    for (const QString& problem : report.Problems)
        err << MyApp().Name << ": " << problem << Qt::endl;
    // A run that failed says so on standard error.
    const QString summary = report.Summary();
    const int status = report.ExitStatus();
    if (!summary.isEmpty())
        (status == ExitConverted || status == ExitNoTransactions ? out : err)
            << (status == ExitConverted || status == ExitNoTransactions ? summary : MyApp().Name + ": " + summary)
            << Qt::endl;
    return status;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    MyApp().Load(Platform::ProgramFolder());
    QTextStream out(stdout);
    QTextStream err(stderr);

    const TCommandLine commandLine = TCommandLine::Parse(application.arguments().mid(1));
    if (!commandLine.Error.isEmpty()) {
        err << "tarnwick: " << commandLine.Error << "\nTry 'tarnwick --help'." << Qt::endl;
        return ExitUsage;
    }
    if (commandLine.Help) {
        out << TCommandLine::HelpText();
        return ExitConverted;
    }
    if (commandLine.Version) {
        out << MyApp().Caption() << Qt::endl;
        return ExitConverted;
    }
    if (TCommandLineConversion::isCommandLineQuiet(commandLine.Arguments))
        return RunQuietConversion(commandLine, out, err);

    err << "tarnwick: name an output file ending in .qif to convert; this build has no window.\n"
        << "Try 'tarnwick --help'." << Qt::endl;
    return ExitUsage;
}
