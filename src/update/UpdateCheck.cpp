#include "UpdateCheck.h"

#include "HttpClient.h"
#include "MyApp.h"
#include "VersionCheck.h"

#include <QTextStream>

namespace {

const char* const kUpToDate = "The application is up to date";
const char* const kNotAvailable = "Updates are not available at this moment";

// The server's text as one printable line: control characters could steer
// the terminal.
QString Printable(QString text)
{
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char(' ');
    return text;
}

}  // namespace

TUpdateOutcome OfferUpdate(const TMyApp& app, const TUpdateCheck& check, IUpdatePrompt& prompt,
                           IUpdatePlatform& platform, const TInformProc& inform)
{
    TUpdaterSettings settings;
    settings.PublicKey = app.UpdatePublicKey;
    TSelfUpdater updater(prompt, platform, settings);
    const TUpdateOutcome outcome =
        updater.Offer(check, app.Version, app.DownloadWebURL, app.SetupFileName, app.DownloadURL);
    if (outcome == TUpdateOutcome::UpToDate)
        inform(QString::fromLatin1(kUpToDate));
    else if (outcome == TUpdateOutcome::Failed)
        inform(QString::fromLatin1(kNotAvailable));
    return outcome;
}

TUpdateOutcome OfferUpdate(const TUpdateCheck& check, IUpdatePrompt& prompt, const TInformProc& inform)
{
    TSystemUpdatePlatform platform;
    return OfferUpdate(MyApp(), check, prompt, platform, inform);
}

TUpdateOutcome RunUpdateCheck(const TMyApp& app, IUpdatePrompt& prompt, IUpdatePlatform& platform,
                              const TInformProc& inform)
{
    THttpClient client;
    return OfferUpdate(app, CheckForUpdate(client, app.Version, QUrl(app.VersionURL)), prompt, platform, inform);
}

int PrintUpdateCheck(const TMyApp& app, QTextStream& out, QTextStream& err)
{
    THttpClient client;
    const TUpdateCheck check = CheckForUpdate(client, app.Version, QUrl(app.VersionURL));
    switch (check.Status) {
    case TUpdateCheck::TStatus::UpToDate:
        out << kUpToDate << Qt::endl;
        return ExitUpToDate;
    case TUpdateCheck::TStatus::NewerExists:
        out << Printable(UpdateHeadline(check.Version())) << Qt::endl;
        if (!check.Description().isEmpty())
            out << Printable(check.Description()) << Qt::endl;
        return ExitNewerVersion;
    case TUpdateCheck::TStatus::Failed:
        break;
    }
    err << app.Name << ": the update check failed: " << check.Error << Qt::endl;
    return ExitCheckFailed;
}
