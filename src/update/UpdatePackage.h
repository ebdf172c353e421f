#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

struct TVersionDocument;

// An update the program refuses, and at which step.
class EUpdateRefused : public std::runtime_error {
public:
    explicit EUpdateRefused(const QString& message) : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

// The signed manifest of an update: the version it brings and the SHA-256 of
// its archive, signed with the publisher's Ed25519 key. The version document
// carries it as the lines "version=", "sha256=" and "signature="; the
// installation step gets the same lines in a file beside the archive.
struct TUpdateManifest {
    QString Version;
    QString Sha256;     // 64 hexadecimal digits
    QString Signature;  // base64 of the 64-byte signature

    static TUpdateManifest FromDocument(const TVersionDocument& document);

    // The bytes the signature is made over: a first line naming what they
    // are (so that no other signed text can pass for a manifest), then the
    // version and the archive's SHA-256 in lower case. (Inline: the signing
    // tool makes the same bytes.)
    static QByteArray SignedText(const QString& version, const QString& sha256)
    {
        return QByteArrayLiteral("Tarnwick update manifest 1\n") +
               ("version=" + version + "\nsha256=" + sha256.toLower() + "\n").toUtf8();
    }

    // The manifest as the lines of a version document.
    QByteArray DocumentLines() const;
};

// What an update may hold at most, so that a hostile server or archive can
// fill neither the disk nor the memory.
struct TUpdateLimits {
    qint64 MaxArchiveBytes = 512LL * 1024 * 1024;
    qint64 MaxProgramBytes = 256LL * 1024 * 1024;
};

// The first two checks of an update, which need no archive: the manifest
// carries the publisher's signature (publicKey: base64 of the 32-byte key),
// and its version is newer than the running one, so that an older signed
// build cannot be served again. Throws EUpdateRefused.
void VerifyManifest(const TUpdateManifest& manifest, const QString& publicKey, const QString& runningVersion);

// Checks an update and returns its program's bytes. In this order, stopping
// at the first check that fails (EUpdateRefused says which):
//   1. the manifest carries the publisher's signature;
//   2. its version is newer than the running one;
//   3. the archive's SHA-256 is the manifest's;
// only then is the archive opened:
//   4. it holds the entry programName and its signature entry
//      (programName + ".sig"), each within its limit, intact;
//   5. the program carries the publisher's signature.
// Every check is made on the bytes given, which the caller read once: what is
// returned is exactly what was verified.
QByteArray VerifyUpdate(const QByteArray& archive, const TUpdateManifest& manifest, const QString& programName,
                        const QString& publicKey, const QString& runningVersion, const TUpdateLimits& limits = {});

// The manifest file the installation step reads beside the archive.
QString ManifestFileOf(const QString& archive);

// The program entry of an archive: its file name without the extension
// ("Tarnwick.zip" holds "Tarnwick"); empty for a name that is not a plain
// file name with an extension.
QString ProgramEntryOf(const QString& archive);
