#include "SettingsStores.h"

#include "Platform.h"
#include "Storage.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

const QString MakerFolder = QStringLiteral("Ostlen");
const QString SharedFileName = QStringLiteral("ostlen.ini");

std::unique_ptr<TStorage>& AppSlot()
{
    static std::unique_ptr<TStorage> store;
    return store;
}

std::unique_ptr<TStorage>& CompanySlot()
{
    static std::unique_ptr<TStorage> store;
    return store;
}

TStorage& Created(std::unique_ptr<TStorage>& slot)
{
    if (!slot)
        slot = std::make_unique<TStorage>();
    return *slot;
}

// dataFolder + fileName when that file exists (the older place), otherwise the
// file inside the maker's folder, which is created when missing.
QString SettingsFile(const QString& dataFolder, const QString& fileName)
{
    const QString legacy = dataFolder + fileName;
    if (QFileInfo::exists(legacy))
        return legacy;
    const QString folder = dataFolder + MakerFolder;
    QDir().mkpath(folder);
    return folder + '/' + fileName;
}

}  // namespace

TStorage& AppStorage() { return Created(AppSlot()); }

TStorage& CompanyStorage() { return Created(CompanySlot()); }

void InitStorages(const QString& appName)
{
    const QString dataFolder = Platform::ApplicationDataFolder();
    AppStorage().AssignFile(SettingsFile(dataFolder, appName + QStringLiteral(".ini")));
    CompanyStorage().AssignFile(SettingsFile(dataFolder, SharedFileName));
}

void ResetStoragesForTests()
{
    AppSlot().reset();
    CompanySlot().reset();
}
