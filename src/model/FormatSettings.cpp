#include "FormatSettings.h"

namespace {

// Read from the system's locale on first use (safely on any thread); after
// that the settings are only read, unless a test or the start-up sets them.
TFormatSettings& Current()
{
    static TFormatSettings settings = TFormatSettings::FromLocale(QLocale::system());
    return settings;
}

// The first character of a short date format that separates its parts; a
// format without one (or with a space) falls back to "/".
QChar SeparatorOf(const QString& shortDateFormat)
{
    for (QChar c : shortDateFormat) {
        if (c.isLetter())
            continue;
        if (c == '/' || c == '-' || c == '.')
            return c;
        break;
    }
    return '/';
}

}  // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale& requested)
{
    const QLocale locale = requested.language() == QLocale::C
                               ? QLocale(QLocale::English, QLocale::UnitedStates)
                               : requested;
    TFormatSettings fs;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    fs.DecimalSeparator = decimal.isEmpty() ? QChar('.') : decimal.at(0);
    fs.ThousandSeparator = group.isEmpty() ? QChar(',') : group.at(0);
    fs.ShortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    fs.DateSeparator = SeparatorOf(fs.ShortDateFormat);
    for (int month = 1; month <= 12; ++month) {
        fs.ShortMonthNames << locale.monthName(month, QLocale::ShortFormat);
        fs.LongMonthNames << locale.monthName(month, QLocale::LongFormat);
    }
    return fs;
}

TFormatSettings TFormatSettings::EnglishUS()
{
    TFormatSettings fs = FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    fs.DateSeparator = '/';
    fs.ShortDateFormat = "M/d/yyyy";
    return fs;
}

const TFormatSettings& SystemFormat() { return Current(); }

void SetSystemFormat(const TFormatSettings& settings) { Current() = settings; }

void ResetSystemFormat() { Current() = TFormatSettings::FromLocale(QLocale::system()); }
