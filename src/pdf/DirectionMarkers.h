#pragma once

#include <QString>

// Which way money moves, as a statement marks it beside an unsigned amount:
// a letter printed after the amount ("85,00 S", "46.00 C") or a narrow
// column of its own ("S/H", "Af Bij"). Markers inside the amount's own text
// ("12.50 DR") are read by amount recognition.
enum TMoneyDirection { mdNone = 0, mdOut = 1, mdIn = 2 };

// The direction a marker gives: the values of a type column ("DR", "AF",
// "BIJ", "CREDIT") and the continental markers ("S" Soll, "H" Haben and
// Haber, "DEBET", "AVERE", "-", "+"); mdNone for any other text.
TMoneyDirection MarkerDirection(const QString& s);

// Whether s is a marker that may stand after an amount on its own: a marker
// of a few letters or a sign, without digits ("0" and "1" mark direction only
// inside a type column).
bool IsDirectionLetter(const QString& s);
