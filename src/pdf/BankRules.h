#pragma once

#include <QList>
#include <QString>

#include <span>

// Bank codes: which bank's rules apply to the statement being parsed. The
// numbers are fixed; a new bank takes a new number, a detection rule and a
// profile (BankRules.cpp). Each name gives the words that recognise the bank.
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

// What one bank changes in the reading of its statements. A bank that changes
// nothing has every flag off; the table in BankRules.cpp sets them, one entry
// per bank code, so that everything a bank changes is found in one place. The
// comment of each flag names the step that reads it.
//
// The statement kind changes the reading too, whatever the bank: a credit-card
// statement reads every table reversed, a signed amount column of a debits or
// credits table takes its sign from the section (table pass), and "PAYMENTS"
// titles open money-in sections instead of money-out ones (section titles).
struct TBankProfile {
    int Code = bcNone;

    // --- Bank and kind detection on page 1 (statement run) ---
    // Later texts of page 1 may still name another bank (no bank yet, or one
    // whose name a more specific one contains).
    bool DetectionGoesOn = false;
    // The statement kind the bank implies when page text names it.
    int StatementKind = skUnknown;
    // Every text of page 1 decides the kind anew: the last matching text wins.
    bool KindFromEveryText = false;

    // --- Repairs of the page pass ---
    // A 12-character text whose first two characters equal its last two keeps
    // its first six (the bank prints dates twice run together).
    bool CutsDoubledTwelveCharacterTexts = false;
    // 5-character texts with "." in the middle are day.month dates.
    bool DayDotMonthDates = false;

    // --- Reading order (TextElementTopComparer) ---
    // Texts one unit apart vertically stay two rows.
    bool KeepsRowsOneUnitApart = false;

    // --- Heading detection ---
    // A balance heading word alone is a sure heading (HeaderMatchSure).
    bool BalanceWordIsSureHeading = false;
    // Heading texts containing "point" are passed over.
    bool HeadingSkipsPointTexts = false;
    // Notes are printed right of the amount column: titles must start left of
    // the amount heading's right edge (or of the first text that is no
    // heading word).
    bool HeadingEndsAtAmountColumn = false;
    // ACTIVITY DESCRIPTION is one title; ACTIVITY before AMOUNT is the
    // description.
    bool RenamesActivityHeading = false;
    // The heading scan ends once every column kind is present.
    bool HeadingScanEndsWhenComplete = false;

    // --- Sections and the life of tables ---
    // Section titles flush without keeping the heading (when page text, not
    // the file name, named the bank).
    bool SectionTitlesDropHeading = false;
    // FlushTable never keeps the heading.
    bool FlushNeverKeepsHeading = false;
    // A flush without a section title never keeps the heading.
    bool UntitledFlushDropsHeading = false;
    // A heading-keeping flush of a table with lines clears debits and credits
    // of the new table.
    bool HeadingKeepingFlushClearsDirection = false;
    // Every flush clears debits, credits and checks of the new table.
    bool EveryFlushClearsDirection = false;
    // Two heading words inside a table do not start a new table.
    bool IgnoresHeadingsInsideTables = false;
    // No text is a section title.
    bool NoSectionTitles = false;
    // Totals do not end a table (they are printed inside it).
    bool TotalsInsideTables = false;
    // Statement information (statement date, account number) does not end a
    // table.
    bool StatementInfoInsideTables = false;
    // ACCOUNT ACTIVITY continuing a debit list on a later page keeps it a
    // debit list.
    bool AccountActivityContinuesDebits = false;
    // Activity sections leave check tables unskipped.
    bool ActivityKeepsCheckTables = false;
    // A TRANSFERS section keeps the money direction of the section before it.
    bool TransfersKeepDirection = false;
    // Withdrawal titles are no section titles.
    bool IgnoresWithdrawalSections = false;
    // Deposit titles are no section titles.
    bool IgnoresDepositSections = false;
    // Withdrawal sections flush without keeping the heading.
    bool WithdrawalSectionsDropHeading = false;
    // Check and deposit sections flush without keeping the heading.
    bool CheckAndDepositSectionsDropHeading = false;

    // --- Lines ---
    // Under a heading only a date starts a line.
    bool OnlyDatesStartLinesUnderHeading = false;
    // A line may start with a check number followed by a text that begins
    // with the date.
    bool CheckNumberBeforeDate = false;
    // A text at the left edge of the line's description starts the next row.
    bool DescriptionEdgeStartsRow = false;
    // A transaction code word or ")))" starts the next row.
    bool TransactionCodeStartsRow = false;
    // A text below the middle of a row that has its amount starts the next row.
    bool TextBelowAmountRowStartsRow = false;
    // A row ends once it has its amount.
    bool RowEndsWithItsAmount = false;
    // Anything right of the heading lies outside the table (not only what
    // lies beyond the last column's width).
    bool TableEndsAtHeadingRight = false;

    // --- Headings made up from a line outside any table ---
    // A short whole number is no check number.
    bool MadeUpHeadingHasNoCheckColumn = false;
    // Only the first date is a date column.
    bool MadeUpHeadingHasOneDateColumn = false;

    // --- Table pass ---
    // Tables of a bank-account statement are read reversed.
    bool BankAccountTablesReversed = false;
    // Tables of a credit-card statement list no credits.
    bool CardTablesListNoCredits = false;

    // The profile of a bank code; that of bcNone (nothing changes) for a code
    // no bank has.
    static const TBankProfile& Of(int code);
    // Every profile, in code order.
    static std::span<const TBankProfile> All();
};

// The profile of the bank of the statement being parsed (the bank code of the
// recognition state current on the thread).
const TBankProfile& Bank();

// How a detection rule compares its words with a text.
enum class TBankMatch { Contains, StartsWith, Exact };

// One rule of bank detection: for a text and the code found so far.
struct TBankDetectionRule {
    QList<int> AppliesWhen;   // the codes found so far for which the rule is tried
    QString Words;            // comma-list form
    TBankMatch Mode;
    int NewCode;
};

class TBankRules {
public:
    // The bank code for the text s (a file name or a text of page 1), given the
    // code found so far. Rules are tried in a fixed order and the first that
    // applies decides; when none applies, currentOption is returned unchanged.
    static int DetermineBank(const QString& s, int currentOption);
    // The rules DetermineBank tries, in order.
    static const QList<TBankDetectionRule>& DetectionRules();

    // The statement kind for the text s given the kind found so far: credit-card
    // words give skCreditCard, bank-account words skBankAccount, both only while
    // the kind is still unknown. Anything else gives skUnknown, also when the
    // kind was already known.
    static int DetermineType(const QString& s, int currentOption);

    // The bank code and statement kind of the statement being parsed, set by the
    // parsing run on page 1 and read through the bank's profile. They belong to
    // the recognition state current on the thread (the run's own during a parse).
    static int BankCode();
    static void SetBankCode(int code);
    static int StatementKind();
    static void SetStatementKind(int kind);
    // Back to bcNone and skUnknown, as at the start of a run.
    static void Reset();
};
