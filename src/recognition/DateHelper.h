#pragma once

#include <QString>
#include <QStringList>

// What reading one text as a date gave: whether it is one, its day number,
// and the date order it confirmed (an unambiguous date such as 25/03/2017
// confirms "d/m/y"; empty when it confirmed none). A reading changes nothing:
// the code that reads a statement decides whether to learn from it.
struct TDateReading {
    bool Ok = false;
    double Date = 0;
    QString Confirms;
};

// Recognises dates in statement text. The preferred and confirmed date order,
// the user's year, the working year (given to dates printed without a year)
// and the dot flag are the date state of the recognition state current on the
// thread (RecognitionState.h): a parse has its own, made current for its run.
class TDateHelper {
public:
    // Reads s as a date and learns the order it confirmed.
    static bool ConvertDate(const QString& s, double& aDate, const QString& aDateFormat, int YearToUse);
    static bool ConvertDate(const QString& s, double& aDate, int YearToUse);
    // Reads s as a date in the current order first, learning nothing.
    // YearToUse as for ConvertDate (0: the working year).
    static TDateReading Read(const QString& s, int YearToUse = 0);
    // Takes the order a reading confirmed as the confirmed order.
    static void Learn(const TDateReading& reading);
    static bool IsDate(const QString& s, bool ignorealphas = false);
    static bool FindDate(const QString& s, double& d1);
    static bool FindDateRange(const QString& s, double& d1, double& d2);
    static int LocateMonth(const QString& s);
    static bool HasMonth(const QString& s);
    static QString MonthToEnglish(const QString& s);

    static const QStringList& GetDefaultDateFormats();
    static const QStringList& GetDateSeparators();
    static int GetDateFormatIndex(const QString& aShortDateFormat);
    static QString GetDateFormatByIndex(int i, const QStringList* list = nullptr);
    static QString GetCurrentDateFormat();

    static void SetPreferredDateFormat(const QString& s);
    static void SetConfirmedDateFormat(const QString& s);
    static QString PreferredDateFormat();
    static QString ConfirmedDateFormat();
    static bool RescanNeeded();
    static void SetConfirmedAsPreferredDateFormat();

    static int CurrentYear();
    static void SetCurrentYear(int y);
    static void InitCurrentYear();

    // The year given to dates printed without one.
    static int WorkingYear();
    static void SetWorkingYear(int y);

    static void ConsiderDotAsSeparator(bool value);
    static QString NormalizeDateFormat(const QString& s);

    // Puts the current date state back to its start values: the clock's year,
    // the order from the system's short date format, dot flag on.
    static void ResetState();

private:
    // Read with the position of the first order to try.
    static TDateReading ReadFrom(const QString& s, qsizetype firstOrder, int YearToUse);
};

bool DotCountsAsDateSeparator();
