#include "Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Platform {

QString WithTrailingDelimiter(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith('/'))
        return folder;
    return folder + '/';
}

QString GetDocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return WithTrailingDelimiter(folder);
}

QString GetDownloadsFolder()
{
    const QString downloads = QDir::homePath() + "/Downloads";
    if (QFileInfo(downloads).isDir())
        return WithTrailingDelimiter(downloads);
    return GetDocumentsFolder();
}

QString ForceDataFolder(const QString& subFolder, const QString& base)
{
    const QString root = base.isEmpty() ? GetDocumentsFolder() : WithTrailingDelimiter(base);
    const QString folder = WithTrailingDelimiter(root + subFolder);
    QDir().mkpath(folder);
    return folder;
}

QString ApplicationDataFolder()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome))
        return WithTrailingDelimiter(configHome);
    return WithTrailingDelimiter(QDir::homePath() + "/.config");
}

QString ProgramFolder()
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return WithTrailingDelimiter(QFileInfo(self.symLinkTarget()).absolutePath());
}

}  // namespace Platform
