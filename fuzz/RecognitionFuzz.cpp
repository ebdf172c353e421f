// Amount and date recognition on any text: every recogniser answers, and an
// amount that is recognised has a finite value.
#include "AmountHelper.h"
#include "DateHelper.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;  // statement texts are short; long ones only slow the search
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    double value = 0;
    if (TryParseAmount(text, value, true) && !std::isfinite(value))
        std::abort();
    TryParseAmount(text, value, false);
    IsAmount(text);
    AmountValue(text);

    double date = 0, until = 0;
    TDateHelper::IsDate(text);
    TDateHelper::ConvertDate(text, date, 2017);
    TDateHelper::ConvertDate(text, date, QStringLiteral("D/M/Y"), 2017);
    TDateHelper::FindDate(text, date);
    TDateHelper::FindDateRange(text, date, until);
    TDateHelper::LocateMonth(text);
    TDateHelper::MonthToEnglish(text);
    return 0;
}
