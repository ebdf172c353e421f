#include "QuietConversion.h"

#include "Clock.h"
#include "CommandLine.h"
#include "CommandLineConversion.h"
#include "ConsolePasswordPrompt.h"
#include "ConsoleToolkit.h"
#include "ConversionSession.h"
#include "MyApp.h"
#include "SessionStartUp.h"
#include "SettingsStores.h"
#include "Trace.h"
#include "UpdateCheck.h"

#include <QCoreApplication>

namespace {

// The options as stored, the command line's overrides, then the statements.
// Nothing is written back but the first-run mark.
int Convert(const TCommandLine& commandLine, QTextStream& out, QTextStream& err)
{
    TConsoleToolkit toolkit(err);
    TConsolePasswordPrompt passwordPrompt(commandLine.PasswordFile);
    TConversionSession session(toolkit);
    session.SetPasswordPrompt(&passwordPrompt);
    TSessionStartUp startUp(session);
    startUp.Run(TClock::CurrentDate());
    if (!startUp.Warning().isEmpty())
        err << MyApp().Name << ": " << startUp.Warning() << Qt::endl;
    commandLine.ApplyTo(session);
    if (commandLine.Trace)
        SetTraceSink([&err](const QString& line) { err << line << Qt::endl; });

    TCommandLineConversion conversion(session);
    conversion.LoadFromCommandLine(commandLine.Arguments);
    SetTraceSink(nullptr);

    const TCommandLineReport& report = conversion.Report();
    for (const QString& problem : report.Problems)
        err << MyApp().Name << ": " << problem << Qt::endl;
    for (const QString& check : report.BalanceChecks)
        err << check << Qt::endl;
    for (const QString& note : report.Notes)
        err << MyApp().Name << ": " << note << Qt::endl;
    const int status = report.ExitStatus();
    const QString summary = report.Summary();
    if (summary.isEmpty())
        return status;
    // The closing line of a run that failed goes with the other messages.
    if (status == ExitConverted || status == ExitNoTransactions)
        out << summary << Qt::endl;
    else
        err << MyApp().Name << ": " << summary << Qt::endl;
    return status;
}

// The update check asks with the addresses the window's command uses: the
// identity's, as the settings may replace them.
int CheckForUpdates(QTextStream& out, QTextStream& err)
{
    InitStorages(TSessionStartUp::ProductName);
    MyApp().ApplyAddressOverrides(AppStorage());
    return PrintUpdateCheck(MyApp(), out, err);
}

}  // namespace

int RunQuietConversion(int& argc, char* argv[], const QStringList& args, QTextStream& out, QTextStream& err)
{
    const TCommandLine commandLine = TCommandLine::Parse(args);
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
    QCoreApplication application(argc, argv);
    if (commandLine.CheckForUpdates)
        return CheckForUpdates(out, err);
    return Convert(commandLine, out, err);
}
