#include "MyApp.h"

#include "Storage.h"

#include <QFile>

#ifndef TARNWICK_VERSION
#define TARNWICK_VERSION "0.0.0"
#endif

namespace {

// The maker's web addresses. They are settings of the identity and only ever
// read through it.
const char* const kHome = "https://tarnwick.org/";

// The release key's public half (`tarnwick-sign --public-key`). Empty until
// the publisher has a release key: then no downloaded update is ever started.
const char* const kUpdatePublicKey = "";

// The first line of "origin.txt" beside the program tags the version (for
// example the channel the program was distributed through).
QString OriginTag(const QString& programFolder)
{
    QFile file(programFolder + "origin.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QString firstLine = QString::fromUtf8(file.readLine()).remove('\n').remove('\r');
    return firstLine.left(50).trimmed();
}

// The version document and the download are asked for with the version, so the
// server can answer for it.
QString WithVersionQuery(const QString& address, const QString& version)
{
    if (address.isEmpty())
        return address;
    return address + (address.contains('?') ? "&version=" : "?version=") + version;
}

QString TranslationUploadUnder(const QString& home)
{
    if (home.isEmpty())
        return home;
    return home + (home.endsWith('/') ? "" : "/") + "lib/translate.php";
}

}  // namespace

QString TMyApp::Caption() const { return Name + " (" + Version + ")"; }

QString TMyApp::GetAppFileVersion() { return QStringLiteral(TARNWICK_VERSION); }

void TMyApp::Load(const QString& programFolder)
{
    Version = GetAppFileVersion();
    const QString tag = OriginTag(programFolder);
    if (!tag.isEmpty())
        Version += "-" + tag;
    const QString home = QString::fromLatin1(kHome);
    HomeURL = home;
    ManualURL = home + "manual/";
    VersionURL = WithVersionQuery(home + "version.txt", Version);
    DownloadURL = WithVersionQuery(home + "download/" + SetupFileName, Version);
    DownloadWebURL = home + "download/";
    InstallReportURL = home + "installed";
    TranslationUploadURL = TranslationUploadUnder(home);
    UpdatePublicKey = QString::fromLatin1(kUpdatePublicKey);
}

void TMyApp::ApplyAddressOverrides(const TStorage& settings)
{
    const auto replace = [&settings](const char* key, QString& address) {
        if (!settings.ValueStored(key))
            return false;
        address = settings.ReadString(key, address).trimmed();
        return true;
    };
    if (replace("HomeURL", HomeURL))
        TranslationUploadURL = TranslationUploadUnder(HomeURL);
    replace("ManualURL", ManualURL);
    if (replace("VersionURL", VersionURL))
        VersionURL = WithVersionQuery(VersionURL, Version);
    if (replace("DownloadURL", DownloadURL))
        DownloadURL = WithVersionQuery(DownloadURL, Version);
    replace("DownloadWebURL", DownloadWebURL);
    replace("InstallReportURL", InstallReportURL);
    replace("TranslationUploadURL", TranslationUploadURL);
}

TMyApp& MyApp()
{
    static TMyApp app;
    return app;
}
