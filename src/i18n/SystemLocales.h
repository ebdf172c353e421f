#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

// What the system says about languages and countries, from Qt's locale data.
namespace SystemLocales {

// Every locale the system knows (the "C" locale left out).
QList<QLocale> InstalledLocales();

// The user's locale (LANG, LC_ALL and the like).
QLocale UserLocale();

// The language an installer recorded for the program: installers on Linux
// record none.
std::optional<QLocale> InstallerLocale(const QString& appName);

// The language's plain name ("English", not "Canadian English") and the
// country's name, each in the locale's own language; empty when the locale
// data has none.
QString NativeLanguageName(const QLocale& locale);
QString NativeCountryName(const QLocale& locale);

}  // namespace SystemLocales
