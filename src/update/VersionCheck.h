#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class THttpClient;
class THttpExchange;

// The version document: one name=value pair a line; "version" names the
// newest version, "description" says what it brings, and "sha256" and
// "signature" carry the signed manifest of its archive (see UpdatePackage.h).
// Blank lines and lines starting with "#" are allowed; other names are
// ignored; a missing description or manifest line reads as empty text.
struct TVersionDocument {
    QString Version;
    QString Description;
    QString Sha256;     // the archive's SHA-256, 64 hexadecimal digits
    QString Signature;  // base64 of the publisher's signature of the manifest

    // The longest version and description a document may give.
    static constexpr qsizetype MaxVersionLength = 64;
    static constexpr qsizetype MaxDescriptionLength = 2000;

    // Nothing when the text is not a version document: not UTF-8 text, a line
    // that is not name=value (an HTML page, random bytes), or no "version" of
    // letters, digits and ".+-_". An empty body is no version document either.
    static std::optional<TVersionDocument> Parse(const QByteArray& text);
};

// Whether candidate is newer than running, compared as text, character by
// character by code: "3.0.6.8" is newer than "3.0.6.7", "3.0.10.0" is not,
// and an empty candidate is never newer.
bool IsNewerVersion(const QString& candidate, const QString& running);

// The answer of the version document to the running version.
struct TUpdateCheck {
    enum class TStatus { UpToDate, NewerExists, Failed };
    TStatus Status = TStatus::Failed;
    TVersionDocument Document;  // when the check did not fail
    QString Error;              // why the check failed

    const QString& Version() const { return Document.Version; }
    const QString& Description() const { return Document.Description; }
};

// The longest the version document may take, however its server spaces the
// bytes.
constexpr int kVersionTimeoutMs = 15000;

// Reads the version document at versionUrl and compares its version with the
// running one.
TUpdateCheck CheckForUpdate(THttpClient& client, const QString& runningVersion, const QUrl& versionUrl,
                            int timeoutMs = kVersionTimeoutMs);

// The same in the background: done gets the check once, from the event loop.
// Destroying the returned exchange stops the check, and done is not called.
std::unique_ptr<THttpExchange> StartUpdateCheck(THttpClient& client, const QString& runningVersion,
                                                const QUrl& versionUrl, std::function<void(const TUpdateCheck&)> done,
                                                int timeoutMs = kVersionTimeoutMs);
