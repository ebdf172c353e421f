#include "InstallReport.h"

#include <QUrl>

namespace {

// The report answers with a short acknowledgement at most.
constexpr qint64 kMaxAnswerBytes = 64 * 1024;

}  // namespace

TFormFields InstallationReportFields(const QString& appName, const QString& version)
{
    return {{QStringLiteral("app"), appName},
            {QStringLiteral("version"), version},
            {QStringLiteral("installed"), QStringLiteral("1")},
            {QStringLiteral("os"), QStringLiteral("linux")}};
}

bool SendInstallationReport(const QString& reportUrl, const QString& appName, const QString& version,
                            int timeoutMs)
{
    if (reportUrl.trimmed().isEmpty())
        return false;
    THttpOptions options;
    options.ReadTimeoutMs = timeoutMs;
    options.TotalTimeoutMs = timeoutMs;  // a server trickling its answer is given up as well
    options.MaxBytes = kMaxAnswerBytes;
    THttpClient client;
    return client.PostForm(QUrl(reportUrl), InstallationReportFields(appName, version), options).Ok;
}
