#pragma once

#include "InstallReport.h"

#include <QString>

#include <memory>

class QThread;

// The installation report sent on a thread of its own, so that a slow or
// dead network never holds up the window of the first start. Whatever
// happens to the report, the user sees nothing.
class TBackgroundInstallReport {
public:
    // Starts sending; nothing (a null pointer) when reportUrl is empty, which
    // switches the report off.
    static std::unique_ptr<TBackgroundInstallReport> Start(const QString& reportUrl, const QString& appName,
                                                           const QString& version,
                                                           int timeoutMs = kInstallReportTimeoutMs);

    // Stops waiting for the server's answer and waits for the thread, so the
    // program never ends with the report half-way.
    ~TBackgroundInstallReport();
    TBackgroundInstallReport(const TBackgroundInstallReport&) = delete;
    TBackgroundInstallReport& operator=(const TBackgroundInstallReport&) = delete;

    bool IsFinished() const;

private:
    TBackgroundInstallReport() = default;

    std::unique_ptr<QThread> FThread;
};
