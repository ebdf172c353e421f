#pragma once

#include <QString>

// Keyword vocabularies of statement recognition: fixed lists of column names,
// section titles and line beginnings, compiled in and not configurable.
//
// Each vocabulary is one text in comma-list form ("DATE","DATUM",...), the form
// TMatchHelper::Match and TMatchHelper::MatchList take. Entries are kept exactly
// as collected from real statements, in their order: mixed case, spaces,
// duplicates and a few mis-decoded accented letters ("DŽBITO", "CR_DITO") next
// to the correct spelling. The matcher upper-cases them and removes spaces, so
// none of that harms. Order decides in MatchList (the first entry that matches
// any candidate wins); keep it when editing.
//
// The texts are built during static initialisation; use them from functions,
// not from the static initialisers of other files.

// ---- Base vocabularies ----

// Names of a date column (main list).
extern const QString DateWords;
// Words that follow a first date word in a two-part date heading.
extern const QString DateSecondWords;
// A shorter list of date-column words.
extern const QString DateStartWords;
// The shortest list of date-column words.
extern const QString DateCoreWords;
// Names of a money-out column.
extern const QString DebitWords;
// Names of a money-in column.
extern const QString CreditWords;
// Names of a single signed amount column.
extern const QString AmountWords;
// Names of a check-number column.
extern const QString CheckWords;
// Names of a description column.
extern const QString DescriptionWords;
// An older list of description-column names, used only inside SureHeaderWords.
extern const QString DetailWords;
// The most common description-column names.
extern const QString DescriptionCoreWords;
// Names of a transaction-type column.
extern const QString TypeWords;
// Names of a running-balance column.
extern const QString BalanceWords;
// Names of a reference column.
extern const QString ReferenceWords;
// Names of a currency column.
extern const QString CurrencyWords;
// Beginnings of total lines and tear-off notes.
extern const QString TotalWords;
// Titles of statement sections that hold no transactions.
extern const QString NonTransactionSections;
// Titles of sections that hold all transactions of the account.
extern const QString ActivitySections;
// Titles of check-listing sections.
extern const QString CheckSections;
// Titles of money-out sections.
extern const QString DebitSections;
// Titles of money-in sections.
extern const QString CreditSections;
// Texts of balance and summary lines that are not transactions.
extern const QString BalanceLineWords;
// Texts of statement-information lines.
extern const QString StatementInfoWords;
// Values of a type column that mark money out.
extern const QString DebitTypeWords;
// Values of a type column that mark money in.
extern const QString CreditTypeWords;
// Short transaction codes printed in front of a narrative.
extern const QString TransactionCodeWords;
// Month names, short and long.
extern const QString MonthNames;
// Three-letter month names.
extern const QString MonthAbbreviations;

// ---- Composite vocabularies: base vocabularies joined in this order ----

// DateWords, DebitWords, CreditWords, AmountWords, CheckWords, DescriptionWords,
// TypeWords, BalanceWords, ReferenceWords, "ACCOUNT", CurrencyWords.
extern const QString AllHeaderWords;
// DateWords, DateSecondWords, AmountWords, DetailWords, TypeWords, "CCY", "ITEM".
extern const QString SureHeaderWords;
// DateWords, DebitWords, CreditWords, AmountWords, ReferenceWords, BalanceWords.
extern const QString HeaderEndWords;
// DebitWords, CreditWords.
extern const QString DebitCreditWords;
// TotalWords, NonTransactionSections, ActivitySections, "TRANSFERS", CheckSections,
// CreditSections.
extern const QString SectionWords;
// DebitSections, CheckSections.
extern const QString WithdrawalSections;
// BalanceLineWords, TotalWords.
extern const QString SkipLineWords;

// ---- Entries added for continental European statements ----
//
// Kept apart from the lists above, which stay as collected; the README lists
// every entry. The unions below (shipped list first) are what the heading and
// column logic match against.

// Exact names of a booking-date column.
extern const QString ContinentalDateWords;
// Exact names of a value-date column: a date title that gives way to the
// booking date when the heading has both.
extern const QString ValueDateWords;
// Names of a money-out column.
extern const QString ContinentalDebitWords;
// Names of a money-in column.
extern const QString ContinentalCreditWords;
// Names of a single amount column.
extern const QString ContinentalAmountWords;
// Names of a description column.
extern const QString ContinentalDescriptionWords;
// Names of a running-balance column.
extern const QString ContinentalBalanceWords;
// Balance lines of a table that are no transactions ("Saldo per 23.10.2025",
// "Saldovortrag", "Nouveau solde" is in the shipped list already).
extern const QString ContinentalBalanceLineWords;
// Totals of a card statement printed among its rows ("TOTAL AMOUNT DUE").
extern const QString StatementTotalLineWords;
// Exact titles of a narrow column that holds the direction of each amount
// ("S/H", "Af Bij", "D/C", "+/-").
extern const QString DirectionTitleWords;
// Direction markers for money out besides the values of DebitTypeWords
// ("S" for Soll, "DEBET", "DARE").
extern const QString DebitMarkerWords;
// Direction markers for money in besides the values of CreditTypeWords
// ("H" for Haben and Haber, "AVERE").
extern const QString CreditMarkerWords;

// ---- Entries added for statements of further countries ----
//
// Italy, Portugal, Brazil, Poland, Norway, Sweden, Denmark, Finland, the Czech
// Republic, Hungary, India, Singapore, Hong Kong, Japan, Australia and New
// Zealand: words their banks print that no list above holds. Kept apart like
// the continental additions; the README lists every entry. Words short enough
// to occur inside a merchant's name are left out of the lists matched in
// contains mode.

// Exact names of a booking or transaction date column.
extern const QString InternationalDateWords;
// Exact names of a value-date column (they give way to a booking date).
extern const QString InternationalValueDateWords;
// Names of a money-out column.
extern const QString InternationalDebitWords;
// Names of a money-in column.
extern const QString InternationalCreditWords;
// Names of a single amount column.
extern const QString InternationalAmountWords;
// Names of a description column.
extern const QString InternationalDescriptionWords;
// Names of a running-balance column.
extern const QString InternationalBalanceWords;
// Opening, closing, carried and day balances and totals printed among the
// rows: no transactions.
extern const QString InternationalBalanceLineWords;
// Exact titles of a direction column ("D/K").
extern const QString InternationalDirectionTitleWords;
// Direction markers for money out and in ("K" for kredit).
extern const QString InternationalDebitMarkerWords;
extern const QString InternationalCreditMarkerWords;

// Unions: the shipped list followed by its continental additions and then by
// those of further countries.
// DateWords, ContinentalDateWords, ValueDateWords, InternationalDateWords,
// InternationalValueDateWords.
extern const QString DateTitleWords;
// ValueDateWords, InternationalValueDateWords.
extern const QString ValueDateTitleWords;
extern const QString DebitTitleWords;         // DebitWords, ContinentalDebitWords, InternationalDebitWords
extern const QString CreditTitleWords;        // CreditWords, ContinentalCreditWords, InternationalCreditWords
extern const QString AmountTitleWords;        // AmountWords, ContinentalAmountWords, InternationalAmountWords
// DescriptionWords, ContinentalDescriptionWords, InternationalDescriptionWords.
extern const QString DescriptionTitleWords;
extern const QString BalanceTitleWords;       // BalanceWords, ContinentalBalanceWords, InternationalBalanceWords
// DirectionTitleWords, InternationalDirectionTitleWords.
extern const QString DirectionColumnTitleWords;
// SkipLineWords, ContinentalBalanceLineWords, StatementTotalLineWords,
// InternationalBalanceLineWords.
extern const QString NonTransactionLineWords;
// Every heading word added beside the shipped lists that is matched in
// contains mode (debits, credits, amounts, descriptions, balances).
extern const QString AddedHeadingWords;
// Values that mark money out or in: the type-column values and the markers.
// DebitTypeWords, DebitMarkerWords, InternationalDebitMarkerWords.
extern const QString DebitDirectionWords;
// CreditTypeWords, CreditMarkerWords, InternationalCreditMarkerWords.
extern const QString CreditDirectionWords;
