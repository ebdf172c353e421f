#include "TempHome.h"

#include "SettingsStores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

std::optional<QByteArray> Saved(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

void Restore(const char* name, const std::optional<QByteArray>& value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

}  // namespace

TTempHome::TTempHome(TConfigHome configHome)
    : FConfigHome(configHome), FOldHome(Saved("HOME")), FOldConfigHome(Saved("XDG_CONFIG_HOME"))
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary home folder");
    QDir().mkpath(Home());
    qputenv("HOME", QFile::encodeName(QDir::cleanPath(Home())));
    if (configHome == TConfigHome::Set)
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir::cleanPath(ConfigHome())));
    else
        qunsetenv("XDG_CONFIG_HOME");
    ResetStoragesForTests();
}

TTempHome::~TTempHome()
{
    ResetStoragesForTests();
    Restore("HOME", FOldHome);
    Restore("XDG_CONFIG_HOME", FOldConfigHome);
}

QString TTempHome::Home() const { return FDir.path() + "/home/"; }

QString TTempHome::ConfigHome() const
{
    return FConfigHome == TConfigHome::Set ? Home() + "xdg-config/" : Home() + ".config/";
}

void TTempHome::WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + fileName.toStdString());
}

QByteArray TTempHome::ReadFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
