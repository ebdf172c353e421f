#include "BackgroundInstallReport.h"

#include <QThread>

std::unique_ptr<TBackgroundInstallReport> TBackgroundInstallReport::Start(const QString& reportUrl,
                                                                          const QString& appName,
                                                                          const QString& version, int timeoutMs)
{
    if (reportUrl.trimmed().isEmpty())
        return nullptr;
    std::unique_ptr<TBackgroundInstallReport> report(new TBackgroundInstallReport);
    // The HTTP client waits for its answer in an event loop of the thread
    // that calls it: here the report's own thread.
    report->FThread.reset(QThread::create(
        [reportUrl, appName, version, timeoutMs] { SendInstallationReport(reportUrl, appName, version, timeoutMs); }));
    report->FThread->start();
    return report;
}

TBackgroundInstallReport::~TBackgroundInstallReport()
{
    // Ending the thread's event loops ends the client's wait (its request is
    // abandoned); a loop the client has yet to start returns at once.
    FThread->quit();
    FThread->wait();
}

bool TBackgroundInstallReport::IsFinished() const { return FThread->isFinished(); }
