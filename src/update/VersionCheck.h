#pragma once

#include <QString>
#include <QUrl>

class THttpClient;

// The version document: one name=value pair a line; "version" names the
// newest version, "description" says what it brings. A missing key reads as
// empty text.
struct TVersionDocument {
    QString Version;
    QString Description;

    static TVersionDocument Parse(const QString& text);
};

// Whether candidate is newer than running, compared as text, character by
// character by code: "3.0.6.8" is newer than "3.0.6.7", "3.0.10.0" is not,
// and an empty candidate is never newer.
bool IsNewerVersion(const QString& candidate, const QString& running);

// The answer of the version document to the running version.
struct TUpdateCheck {
    enum class TStatus { UpToDate, NewerExists, Failed };
    TStatus Status = TStatus::Failed;
    QString Version;      // the newest version the document names
    QString Description;
    QString Error;        // why the check failed
};

// How long the version document may keep us waiting for its next bytes.
constexpr int kVersionReadTimeoutMs = 15000;

// Reads the version document at versionUrl and compares its version with the
// running one.
TUpdateCheck CheckForUpdate(THttpClient& client, const QString& runningVersion, const QUrl& versionUrl,
                            int readTimeoutMs = kVersionReadTimeoutMs);
