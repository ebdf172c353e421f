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

// An amount printed without decimals, as statements in a currency without
// minor units print every amount (yen, forint): digits, grouped in threes by
// ".", ",", "'" or blanks or not grouped, with a sign, brackets, a trailing
// minus and a currency before or after it as TryParseAmount reads them:
// "550", "1.500" (1500), "-8 450 Ft", "¥1,500", "12.500.000". False, with
// Value 0, for a text with decimals or with groups of another size.
bool TryParseWholeAmount(const QString& s, double& Value);

// Whether s reads as an amount with decimals: a decimal point or comma
// followed by one or two digits ("12.50", "1.234,5", "-70,23 €").
bool HasMinorUnits(const QString& s);

// The length of the amount at the start of s that is written with single
// spaces between groups of three digits and a decimal comma: "1 000,00",
// "-12 500,00", "1 234 567,89 S" (the marker not counted), or without
// decimals but with its currency after it: "8 450 Ft" (all of it). 0 when s
// does not start with such an amount or it is not followed by the end of s
// or a blank.
// (With a decimal point, "104 120.00" is as likely a number and an amount.)
qsizetype SpaceGroupedAmountLength(QStringView s);
