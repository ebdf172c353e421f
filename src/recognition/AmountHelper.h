#pragma once

#include <QString>

// Reads statement amounts: currency signs and codes, national thousands and
// decimal separators, brackets and trailing minus signs, and DR / CR / D / C / OD
// markers. The result carries only the sign written in the text; whether an
// amount is money in or out is decided by the table logic. The system decimal
// separator (SystemFormat().DecimalSeparator) is the decimal point of the
// normalised text.
//
// With Strict set, the whole text must read as an amount; without it, junk
// before the first digit or sign and after the last digit is dropped. On failure
// Value is 0 and the result false. Values above 999,999,999,999.99 in magnitude
// are refused (long reference numbers are not amounts).
bool TryParseAmount(const QString& s, double& Value, bool Strict);

// Whether the whole text reads as an amount (strict).
bool IsAmount(const QString& s);

// The amount in the text, reading it loosely; 0 when there is none.
double AmountValue(const QString& s);

// The length of the amount at the start of s that is written with single
// spaces between groups of three digits and a decimal comma: "1 000,00",
// "-12 500,00", "1 234 567,89 S" (the marker not counted). 0 when s does not
// start with such an amount or it is not followed by the end of s or a blank.
// (With a decimal point, "104 120.00" is as likely a number and an amount.)
qsizetype SpaceGroupedAmountLength(QStringView s);
