// The program's entry. It fills the application identity, then picks the way
// to start from the arguments before any Qt application object exists, and
// owns the program's lifecycle from there.
#include "MyApp.h"
#include "Platform.h"
#include "QuietConversion.h"
#include "SetupMode.h"
#include "StartPath.h"
#include "WindowedStart.h"

#include <QTextStream>

int main(int argc, char* argv[])
{
    MyApp().Load(Platform::ProgramFolder());
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = ProgramArguments(argc, argv);
    switch (ChooseStartPath(args)) {
    case TStartPath::Setup:
        // The installation step of an update; the program that asked for it
        // waits for its status and tells the user.
        return RunSetupMode(args);
    case TStartPath::Quiet:
        return RunQuietConversion(argc, argv, args, out, err);
    case TStartPath::Windowed:
        break;
    }
    return RunWindowedStart(argc, argv, args, /*setupMode*/ false, err);
}
