#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// Points HOME (and XDG_CONFIG_HOME, unless asked not to) at a temporary folder
// for the life of the object, so that settings tests never touch the real home.
// The process-wide settings stores are forgotten on entry and on exit.
class TTempHome {
public:
    enum class TConfigHome { Set, Unset };

    explicit TTempHome(TConfigHome configHome = TConfigHome::Set);
    ~TTempHome();
    TTempHome(const TTempHome&) = delete;
    TTempHome& operator=(const TTempHome&) = delete;

    // The temporary home folder, ending with "/".
    QString Home() const;
    // Where the program looks for its settings: $XDG_CONFIG_HOME or ~/.config/, ending with "/".
    QString ConfigHome() const;

    // Writes bytes to a file, creating its folders; reads a file (empty when missing).
    static void WriteFile(const QString& fileName, const QByteArray& bytes);
    static QByteArray ReadFile(const QString& fileName);

private:
    QTemporaryDir FDir;
    TConfigHome FConfigHome;
    std::optional<QByteArray> FOldHome;
    std::optional<QByteArray> FOldConfigHome;
};
