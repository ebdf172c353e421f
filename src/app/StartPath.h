#pragma once

#include <QStringList>

// The ways the program starts. They are told apart from the arguments alone,
// before any Qt application object exists: the window needs a QApplication,
// while a run without a window makes do with a QCoreApplication, and Qt
// allows only one application object per process.
enum class TStartPath {
    Setup,      // "setup" and a path: the installation step of an update
    Quiet,      // no window: a conversion, or the answer to --help, --version, --check-for-updates
                // or a usage error
    Windowed,   // the main window
};

// The arguments without the program name, decoded as Qt decodes them.
QStringList ProgramArguments(int argc, char* argv[]);

TStartPath ChooseStartPath(const QStringList& args);
