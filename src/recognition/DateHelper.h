#pragma once

#include <QString>
#include <QStringList>

// Recognises dates in statement text. The preferred and confirmed date order,
// the user's year, the working year (given to dates printed without a year)
// and the dot flag are the date state of the recognition state current on the
// thread (RecognitionState.h): a parse has its own, made current for its run.
class TDateHelper {
public:
    static bool ConvertDate(const QString& s, double& aDate, const QString& aDateFormat, int YearToUse);
    static bool ConvertDate(const QString& s, double& aDate, int YearToUse);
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
    // ConvertDate with the position of the first order to try.
    static bool ConvertDateFrom(const QString& s, double& aDate, qsizetype firstOrder, int YearToUse);
};

bool DotCountsAsDateSeparator();
