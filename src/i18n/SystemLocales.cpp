#include "SystemLocales.h"

#include <QHash>
#include <QMap>

namespace SystemLocales {

QList<QLocale> InstalledLocales()
{
    QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    locales.removeIf([](const QLocale& locale) { return locale.language() == QLocale::C; });
    return locales;
}

QLocale UserLocale() { return QLocale::system(); }

std::optional<QLocale> InstallerLocale(const QString&) { return std::nullopt; }

// Qt names some languages after their country ("American English", "Vlaams",
// "español de España"); the plain name is the one most of the language's
// locales carry (on a tie, the language's main locale's).
QString NativeLanguageName(const QLocale& locale)
{
    static QHash<QString, QString> plainNames;
    const QString key = QLocale::languageToCode(locale.language()) + '-' + QLocale::scriptToCode(locale.script());
    const auto known = plainNames.constFind(key);
    if (known != plainNames.constEnd())
        return *known;

    QMap<QString, int> uses;
    for (const QLocale& sibling : QLocale::matchingLocales(locale.language(), locale.script(), QLocale::AnyTerritory))
        ++uses[sibling.nativeLanguageName()];
    QString plain = QLocale(locale.language(), locale.script(), QLocale::AnyTerritory).nativeLanguageName();
    int most = uses.value(plain);
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            plain = it.key();
        }
    }
    plainNames.insert(key, plain);
    return plain;
}

QString NativeCountryName(const QLocale& locale) { return locale.nativeTerritoryName(); }

}  // namespace SystemLocales
