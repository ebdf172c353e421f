#pragma once

#include "PDFElements.h"

#include <functional>

// The date a statement is made up to, read from its own text, so that rows
// printed without a year can be dated: the latest full date (day, month and
// year) printed above the first table heading of its first page (the
// statement or closing date, a payment due date, the end of its period), and
// the start of the period that ends there when one is printed. A statement
// that prints none there gives the latest full date among the dates of all
// its pages (a period printed beside a later section).
struct TStatementDate {
    double Closing = 0;       // day number; 0: no date found
    double PeriodStart = 0;   // 0: no period ends at Closing

    // Whether a table heading starts at index i of the page.
    using THeadingAt = std::function<bool(const TPage& page, int i)>;

    // Reads the date from `pages`, the first page sorted into reading order.
    // Dates after `today` are passed over: a statement already printed is not
    // dated in the future. Reading the dates confirms no date order.
    static TStatementDate Read(const TPageList& pages, double today, const THeadingAt& headingAt);
};
