#pragma once

#include "PDFElements.h"

// How a statement writes its amounts, decided from all its pages at once.
namespace StatementNumberForm {

// Whether the statement prints its amounts without decimals (a currency
// without minor units: yen, forint, won): no amount on its pages has decimals,
// and some are grouped in thousands ("254,300", "8 450 Ft").
bool PrintsWholeAmounts(const TPageList& pages);

// Reads whole numbers as amounts on every page of a statement that prints
// its amounts without decimals; leaves other statements as they are.
void Apply(TPageList& pages);

}  // namespace StatementNumberForm
