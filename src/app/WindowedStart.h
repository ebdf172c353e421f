#pragma once

#include "BackgroundInstallReport.h"

#include <QStringList>
#include <QTextStream>

#include <memory>

class TfmMain;

// The start with the main window. `setupMode`: the program was started as the
// copy-and-restart step of an update and makes no command-line conversion.
// Returns the exit status.
int RunWindowedStart(int& argc, char* argv[], const QStringList& args, bool setupMode, QTextStream& err);

// The first start on this account reports the installation, on the side:
// the report while it is sent, none on a later start (or when switched off).
std::unique_ptr<TBackgroundInstallReport> ReportFirstInstallation(const TfmMain& window);
