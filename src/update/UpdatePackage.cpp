#include "UpdatePackage.h"

#include "SignatureCheck.h"
#include "VersionCheck.h"
#include "ZipArchive.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>

namespace {

// A detached Ed25519 signature is 64 bytes; an entry claiming more is refused
// before it is read.
constexpr qint64 kMaxSignatureBytes = 1024;

QByteArray DecodedSignature(const QString& base64)
{
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

}  // namespace

TUpdateManifest TUpdateManifest::FromDocument(const TVersionDocument& document)
{
    return {document.Version, document.Sha256, document.Signature};
}

QByteArray TUpdateManifest::DocumentLines() const
{
    return ("version=" + Version + "\nsha256=" + Sha256 + "\nsignature=" + Signature + "\n").toUtf8();
}

void VerifyManifest(const TUpdateManifest& manifest, const QString& publicKey, const QString& runningVersion)
{
    if (!VerifyEd25519(TUpdateManifest::SignedText(manifest.Version, manifest.Sha256),
                       DecodedSignature(manifest.Signature), publicKey))
        throw EUpdateRefused(QStringLiteral("The manifest of version \"%1\" does not carry the publisher's signature")
                                 .arg(manifest.Version));
    if (!IsNewerVersion(manifest.Version, runningVersion))
        throw EUpdateRefused(
            QStringLiteral("Version \"%1\" is not newer than the running %2").arg(manifest.Version, runningVersion));
}

QByteArray VerifyUpdate(const QByteArray& archive, const TUpdateManifest& manifest, const QString& programName,
                        const QString& publicKey, const QString& runningVersion, const TUpdateLimits& limits)
{
    VerifyManifest(manifest, publicKey, runningVersion);
    if (archive.size() > limits.MaxArchiveBytes)
        throw EUpdateRefused(QStringLiteral("The archive is larger than %1 bytes").arg(limits.MaxArchiveBytes));
    const QByteArray sha256 = QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex();
    if (sha256 != manifest.Sha256.toLower().toLatin1())
        throw EUpdateRefused(QStringLiteral("The archive is not the one the manifest names"));

    try {
        QBuffer device;
        device.setData(archive);
        device.open(QIODevice::ReadOnly);
        TZipArchive zip(device);
        const TZipEntry* entry = zip.FindEntry(programName);
        const TZipEntry* signatureEntry = zip.FindEntry(programName + QStringLiteral(".sig"));
        if (programName.isEmpty() || !entry)
            throw EUpdateRefused(QStringLiteral("The archive holds no \"%1\"").arg(programName));
        if (!signatureEntry)
            throw EUpdateRefused(QStringLiteral("The archive holds no signature of \"%1\"").arg(programName));
        const QByteArray program = zip.Extract(*entry, limits.MaxProgramBytes);
        const QByteArray signature = zip.Extract(*signatureEntry, kMaxSignatureBytes);
        if (!VerifyEd25519(program, signature, publicKey))
            throw EUpdateRefused(QStringLiteral("\"%1\" does not carry the publisher's signature").arg(programName));
        return program;
    } catch (const EZipError& error) {
        throw EUpdateRefused(error.Message());
    }
}

QString ManifestFileOf(const QString& archive) { return archive + QStringLiteral(".manifest"); }

QString ProgramEntryOf(const QString& archive)
{
    const QFileInfo file(archive);
    if (file.completeBaseName().isEmpty() || file.suffix().isEmpty())
        return QString();
    return file.completeBaseName();
}
