#pragma once

#include <QString>

// The user's folders and the program's own, as a desktop program on Linux
// finds them. Folder names returned here end with a "/".
namespace Platform {

// The user's Documents folder (the home folder when there is none).
QString GetDocumentsFolder();

// The user's Downloads folder when it exists, otherwise the Documents folder.
QString GetDownloadsFolder();

// base + subFolder, created with its parents when missing; an empty base means
// the Documents folder.
QString ForceDataFolder(const QString& subFolder, const QString& base);

// The roaming application-data folder: $XDG_CONFIG_HOME, or ~/.config.
QString ApplicationDataFolder();

// The folder of the running program.
QString ProgramFolder();

// Ensures a folder name ends with "/".
QString WithTrailingDelimiter(const QString& folder);

}  // namespace Platform
