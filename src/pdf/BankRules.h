#pragma once

#include <QString>

// Bank codes: which bank's rules apply to the statement being parsed. The
// numbers are fixed (other parts of the parser test them); new banks take new
// numbers. Each name gives the words that recognise the bank.
enum TBankCode : int {
    bcNone = 0,
    bcRBC = 1,                  // "RBC", "ROYALBANKOFCANADA"
    bcTDBank = 2,               // "TDBANK", "TDCANADA"
    bcTDCard = 3,               // "EMERALD", "TDCANADA", "18009838472", "TDSTM"
    bcHSBC = 4,                 // "HSBC"
    bcCapitalOne = 5,           // "CAPITALONE"
    bcChase = 6,                // "CHASE" at the start
    bcNAB = 7,                  // "NAB" as the whole text
    bcPhone18662223456 = 8,     // "18662223456" as the whole text
    bcWellsFargo = 9,           // web address www.wellsfargo.com
    bcAmericanExpress = 10,     // "American Express"
    bcNCB = 11,                 // "NCB"
    bcUSBank = 12,              // web address usbank.com
    bcBBT = 13,                 // "BBT"
    bcAirBank = 14,             // web address airbank.cz
    bcRBCCard = 15,             // the RBC card product names ("RBC Rewards", ...)
    bcKeyBank = 16,             // "KEYBANK"
    bcBankOfAmerica = 17,       // "bank of america"
    bcSunTrust = 18,            // web address suntrust.com
    bcCitizens = 19,            // "CITIZENS"
    bcFNB = 20,                 // "FNBCOZA", "FNBBusiness"
    bcPNC = 21,                 // "PNC"
    bcSmile = 22,               // "SMILE CURRENT ACCOUNT"
    bcSantander = 23,           // "santander"
    bcAAdvantage = 24,          // "AAdvantage"
    bcCitiCards = 25,           // web address citicards.com
    bcBMO = 26,                 // "BMO", "Bank of Montreal"
    bcABSA = 27,                // "ABSA"
};

// Statement kinds.
enum TStatementKind : int {
    skUnknown = 0,
    skBankAccount = 1,
    skCreditCard = 2,
};

// What each bank code changes, and where that is done (all in
// TPDFStatementParser unless another class is named). Codes 4, 7, 9, 10, 12
// and 18 change nothing beyond ending the bank detection.
//
//  code | effect                                                   | tested in
//  -----+----------------------------------------------------------+---------------------------------
//   1   | detection goes on (may become 15); a 12-character text   | Run (element repairs)
//       | whose first two characters equal its last two is cut     |
//       | to 6 characters                                          |
//   2   | detection goes on (may become 3); check and deposit      | Run (section titles)
//       | sections flush without keeping the heading               |
//   3   | kind credit card; heading: right limit from the amount   | Run, FindHeader, section titles,
//       | heading, ACTIVITY DESCRIPTION joined, ACTIVITY before    | line starts under a heading
//       | AMOUNT renamed DESCRIPTION, scan ends when all column    |
//       | kinds are present; no flush for a new heading inside a  |
//       | table; no section titles; withdrawal sections ignored;  |
//       | only dates start lines under a heading                  |
//   5   | kind re-determined for every element of page 1;          | Run, section titles
//       | withdrawal and deposit sections ignored                  |
//   6   | keep-header false; totals do not end a table; ACCOUNT    | Run, section titles
//       | ACTIVITY continuing a debit list keeps debits, activity  |
//       | sections do not skip check tables; withdrawal, check and |
//       | deposit sections flush without keeping the heading       |
//   8   | heading scan ends when all column kinds are present;     | FindHeader, TextElementTopComparer
//       | rows one unit apart stay apart in reading order          |
//  11   | a balance heading word is a sure heading                 | HeaderMatchSure
//  13   | keep-header false; withdrawal, check and deposit         | Run, section titles
//       | sections flush without keeping the heading               |
//  14   | 5-character texts with "." in the middle become          | Run (element repairs)
//       | day/month dates                                          |
//  15   | kind credit card; heading passes over texts with "point" | Run, FindHeader, section titles,
//       | and uses the amount right limit; no section titles; a    | FlushTable
//       | heading-keeping flush of a table with lines clears       |
//       | debits and credits                                       |
//  16   | keep-header false; TRANSFERS keeps the money direction   | Run, section titles
//       | of the section before it                                 |
//  17   | FlushTable never keeps the heading; withdrawal, check    | FlushTable, section titles
//       | and deposit sections flush without keeping it            |
//  19   | withdrawal, check and deposit sections flush without     | section titles
//       | keeping the heading                                      |
//  20   | kind bank account; kind-1 tables are read reversed; a    | Run, table pass of Run, FlushTable
//       | heading-keeping flush of a table with lines clears       |
//       | debits and credits                                       |
//  21   | a heading-keeping flush of a table with lines clears     | FlushTable, line starts under a
//       | debits and credits; only dates start lines under a       | heading
//       | heading                                                  |
//  22   | statement-information lines do not flush                 | section titles
//  23   | withdrawal, check and deposit sections flush without     | section titles
//       | keeping the heading                                      |
//  24,25| a flush without section title never keeps the heading;   | FlushTable
//       | every flush clears debits, credits, checks of the new    |
//       | table                                                    |
//  26   | every flush clears debits, credits, checks of the new    | FlushTable, table pass of Run
//       | table; in credit-card statements the table pass clears   |
//       | credits                                                  |
//  27   | a flush without section title never keeps the heading   | FlushTable
//
// Statement kind credit card: every table is read reversed, a signed amount
// column in a debits or credits table takes its sign from the section, and
// "PAYMENTS" titles open money-in sections (table pass of Run, section titles).
// Statement kind bank account: with code 20 only, tables are read reversed.
class TBankRules {
public:
    // The bank code for the text s (a file name or a text of page 1), given the
    // code found so far. Rules are tried in a fixed order and the first that
    // applies decides; when none applies, currentOption is returned unchanged.
    static int DetermineBank(const QString& s, int currentOption);

    // The statement kind for the text s given the kind found so far: credit-card
    // words give skCreditCard, bank-account words skBankAccount, both only while
    // the kind is still unknown. Anything else gives skUnknown, also when the
    // kind was already known.
    static int DetermineType(const QString& s, int currentOption);

    // The bank code and statement kind of the statement being parsed, set by the
    // parsing run on page 1 and read by the rules listed above. They belong to
    // the recognition state current on the thread (the run's own during a parse).
    static int BankCode();
    static void SetBankCode(int code);
    static int StatementKind();
    static void SetStatementKind(int kind);
    // Back to bcNone and skUnknown, as at the start of a run.
    static void Reset();
};
