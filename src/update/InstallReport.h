#pragma once

#include "HttpClient.h"

#include <QString>

// The report of a first installation: a form POST to the identity's report
// address with "app", "version", "installed" = "1" and "os", in this order.

// The longest the report may take: a dead network or a server trickling its
// answer must not keep the report's thread for long.
constexpr int kInstallReportTimeoutMs = 4000;

TFormFields InstallationReportFields(const QString& appName, const QString& version);

// Sends the report; every failure is silent. An empty address sends nothing.
// Whether the server took it (for tests; callers ignore it).
bool SendInstallationReport(const QString& reportUrl, const QString& appName, const QString& version,
                            int timeoutMs = kInstallReportTimeoutMs);
