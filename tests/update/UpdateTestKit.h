#pragma once

#include "Signer.h"
#include "UpdatePackage.h"
#include "ZipBuilder.h"

#include <QCryptographicHash>

// A release as the publisher makes it: the program and its signature in an
// archive, and the archive's manifest signed for a version.
struct TTestRelease {
    QByteArray Archive;
    TUpdateManifest Manifest;

    // The lines of a version document offering this release.
    QByteArray VersionDocument(const QByteArray& description = "New bank layouts") const
    {
        return Manifest.DocumentLines() + "description=" + description + "\n";
    }
};

inline QByteArray SignedProgramArchive(const QByteArray& program, const QByteArray& key,
                                       quint16 method = TZipBuilder::kDeflated, const QByteArray& name = "Tarnwick")
{
    TZipBuilder builder;
    builder.Add("readme.txt", "Tarnwick for Linux\n");
    builder.Add(name, program, method);
    builder.Add(name + ".sig", SignEd25519(program, key), TZipBuilder::kStored);
    return builder.Build();
}

// The manifest of archive for version, signed with key.
inline TUpdateManifest SignedManifest(const QString& version, const QByteArray& archive, const QByteArray& key)
{
    TUpdateManifest manifest;
    manifest.Version = version;
    manifest.Sha256 = QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex());
    manifest.Signature =
        QString::fromLatin1(SignEd25519(TUpdateManifest::SignedText(version, manifest.Sha256), key).toBase64());
    return manifest;
}

inline TTestRelease MakeRelease(const QString& version, const QByteArray& archive, const QByteArray& key)
{
    return {archive, SignedManifest(version, archive, key)};
}
