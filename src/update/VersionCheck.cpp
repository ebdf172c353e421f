#include "VersionCheck.h"

#include "HttpClient.h"

#include <QStringList>

namespace {

// A version document is a few short lines; anything much longer is not one.
constexpr qint64 kMaxVersionDocumentBytes = 64 * 1024;

}  // namespace

TVersionDocument TVersionDocument::Parse(const QString& text)
{
    TVersionDocument document;
    bool haveVersion = false;
    bool haveDescription = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString name = line.left(equals);
        // Values are trimmed: a line end or a stray blank would otherwise
        // make an equal version look newer.
        const QString value = line.mid(equals + 1).trimmed();
        if (name == QLatin1String("version") && !haveVersion) {
            document.Version = value;
            haveVersion = true;
        } else if (name == QLatin1String("description") && !haveDescription) {
            document.Description = value;
            haveDescription = true;
        }
    }
    return document;
}

bool IsNewerVersion(const QString& candidate, const QString& running)
{
    return QString::compare(candidate, running, Qt::CaseSensitive) > 0;
}

TUpdateCheck CheckForUpdate(THttpClient& client, const QString& runningVersion, const QUrl& versionUrl,
                            int readTimeoutMs)
{
    TUpdateCheck check;
    const THttpResponse response = client.Get(versionUrl, {readTimeoutMs, kMaxVersionDocumentBytes});
    if (!response.Ok) {
        check.Error = response.Error;
        return check;
    }
    const TVersionDocument document = TVersionDocument::Parse(response.Text());
    check.Version = document.Version;
    check.Description = document.Description;
    check.Status = IsNewerVersion(document.Version, runningVersion) ? TUpdateCheck::TStatus::NewerExists
                                                                   : TUpdateCheck::TStatus::UpToDate;
    return check;
}
