#pragma once

#include "SelfUpdater.h"

#include <QString>

#include <functional>

class QTextStream;
class TMyApp;

// Shows a message to the user (a message box with the information icon).
using TInformProc = std::function<void(const QString& text)>;

// The menu command "Check For Updates..." once the version document's answer
// is in: offers a newer version with the identity's addresses and tells the
// user when the program is up to date or the update failed. Nothing is said
// when the check itself failed or the user chose "Later".
TUpdateOutcome OfferUpdate(const TMyApp& app, const TUpdateCheck& check, IUpdatePrompt& prompt,
                           IUpdatePlatform& platform, const TInformProc& inform);

// The same with the process's identity and the system's platform.
TUpdateOutcome OfferUpdate(const TUpdateCheck& check, IUpdatePrompt& prompt, const TInformProc& inform);

// The check and the offer in one, waiting for the version document.
TUpdateOutcome RunUpdateCheck(const TMyApp& app, IUpdatePrompt& prompt, IUpdatePlatform& platform,
                              const TInformProc& inform);

// Exit statuses of `tarnwick --check-for-updates`.
enum TUpdateCheckExitStatus {
    ExitUpToDate = 0,
    ExitCheckFailed = 2,
    ExitNewerVersion = 10,
};

// The check alone, for scripts: reads the version document at the identity's
// VersionURL and prints "The application is up to date" or the new version
// and its description.
int PrintUpdateCheck(const TMyApp& app, QTextStream& out, QTextStream& err);
