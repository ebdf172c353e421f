#pragma once

#include "BalanceCheck.h"
#include "PDFElements.h"

// The opening and closing balances a statement prints beside their labels
// ("Opening balance", "Previous Balance", "Balance brought forward";
// "Closing balance", "New Balance", "Balance carried forward"), read from the
// pages of a finished page pass: the opening balance from the first page, the
// closing balance from the first page, else from the last one (the balance
// carried forward under the last row).
// The opening balance is read with the sign convention of `balances`
// (BalanceOwed), as is the closing balance.
void FindOpeningAndClosing(const TPageList& pages, TStatementBalances& balances);

// A balance as printed. A credit marker (CR) or a debit marker (DR, OD) says
// on which side of zero it is: a bank account in credit holds money, a card
// in credit is owed nothing. `owed`: the balance is what the holder owes (a
// card's), so CR makes it negative and DR positive; otherwise CR makes it
// positive and DR negative. Without a marker the amount's own sign holds.
double BalanceValue(const QString& text, bool owed);
