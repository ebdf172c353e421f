#include "WindowedStart.h"

#include "AppLook.h"
#include "CommandLine.h"
#include "CommandLineConversion.h"
#include "MainWindow.h"
#include "MyApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

namespace {

// Whether the command line named a statement that exists (the last one named
// is in the file box after the command line was applied).
bool NamesStatement(const TCommandLine& commandLine)
{
    for (const QString& argument : commandLine.Arguments)
        if (QFileInfo(argument).isFile())
            return true;
    return false;
}

// Whether Qt can open a window here: a display, or a platform named for Qt.
bool CanShowWindow()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int RunWindowedStart(int& argc, char* argv[], const QStringList& args, bool setupMode, QTextStream& err)
{
    const TCommandLine commandLine = TCommandLine::Parse(args);
    if (!commandLine.Error.isEmpty()) {
        err << "tarnwick: " << commandLine.Error << "\nTry 'tarnwick --help'." << Qt::endl;
        return ExitUsage;
    }
    // Without a display Qt would end the program with a message of its own.
    if (!CanShowWindow()) {
        err << "tarnwick: no display to show the window on; to convert without one, name an output file "
               "ending in .qif.\nTry 'tarnwick --help'." << Qt::endl;
        return ExitUsage;
    }
    QApplication application(argc, argv);
    UseNativeLook();

    TfmMain window;  // restores the stored options, the language and the window's place
    TConversionSession& session = window.Session();
    commandLine.ApplyTo(session);
    TCommandLineConversion(session).LoadFromCommandLine(commandLine.Arguments, setupMode);
    window.ShowOptions();
    // On the first start the window opens in the middle of the screen.
    const QScreen* screen = window.screen();
    if (window.FirstTimeRun() && screen)
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();

    // The first idle moment: the first-run notice on a first start, then the
    // open dialog when no statement was named, the named statement loaded
    // when one was.
    const bool loadNamed = !setupMode && NamesStatement(commandLine);
    QTimer::singleShot(0, &window, [&window, loadNamed] { window.FirstIdle(loadNamed); });
    const std::unique_ptr<TBackgroundInstallReport> report = ReportFirstInstallation(window);
    return application.exec();
}

std::unique_ptr<TBackgroundInstallReport> ReportFirstInstallation(const TfmMain& window)
{
    if (!window.FirstTimeRun())
        return nullptr;
    return TBackgroundInstallReport::Start(MyApp().InstallReportURL, MyApp().Name, MyApp().Version);
}
