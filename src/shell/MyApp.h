#pragma once

#include <QString>

class TStorage;

// The application identity, one per process (accessor MyApp()).
class TMyApp {
public:
    QString Name = QStringLiteral("Tarnwick");
    QString Version;
    QString Language;
    QString HomeURL;
    QString ManualURL;
    QString VersionURL;       // version document, with "?version=" + Version
    QString DownloadURL;      // update archive, with "?version=" + Version
    QString DownloadWebURL;   // download page
    QString InstallReportURL;
    QString TranslationUploadURL;  // where a user's translation is sent
    QString SetupFileName = QStringLiteral("Tarnwick.zip");
    // The publisher's Ed25519 public key (base64 of its 32 bytes): a
    // downloaded update runs only when it carries the key's signature.
    QString UpdatePublicKey;

    // Name (Version): the window caption and application title.
    QString Caption() const;

    // Fills the version from the build and the optional "origin.txt" tag in
    // programFolder, and the addresses (which carry the version).
    void Load(const QString& programFolder);

    // The per-product settings may replace each address, in section "main",
    // under the name of its field ("HomeURL", "ManualURL", "VersionURL",
    // "DownloadURL", "DownloadWebURL", "InstallReportURL",
    // "TranslationUploadURL"). An empty value switches that exchange off. The
    // version document and the download still get "version=" + Version, and
    // the translation upload follows a replaced home address unless it is
    // replaced itself.
    void ApplyAddressOverrides(const TStorage& settings);

    // The build's version, e.g. "0.1.0".
    static QString GetAppFileVersion();
};

TMyApp& MyApp();
