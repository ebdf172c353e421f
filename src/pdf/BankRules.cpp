#include "BankRules.h"

#include "MatchHelper.h"
#include "RecognitionState.h"
#include "Trace.h"

#include <QList>

#include <iterator>

namespace {

// What each bank changes, one entry per code in code order: the flags it sets
// (their meaning, and the step that reads each, are in BankRules.h). Codes 7
// (NAB), 9 (Wells Fargo), 10 (American Express), 12 (US Bank) and 18 (SunTrust)
// change nothing beyond ending the detection.
constexpr TBankProfile Profiles[] = {
    {.Code = bcNone, .DetectionGoesOn = true},
    {.Code = bcRBC,
     .DetectionGoesOn = true,   // the RBC card names contain RBC
     .CutsDoubledTwelveCharacterTexts = true,
     .DescriptionEdgeStartsRow = true},
    {.Code = bcTDBank,
     .DetectionGoesOn = true,   // the TD card's words may follow
     .CheckAndDepositSectionsDropHeading = true},
    {.Code = bcTDCard,
     .StatementKind = skCreditCard,
     .HeadingEndsAtAmountColumn = true,
     .RenamesActivityHeading = true,
     .HeadingScanEndsWhenComplete = true,
     .IgnoresHeadingsInsideTables = true,
     .NoSectionTitles = true,
     .IgnoresWithdrawalSections = true,
     .OnlyDatesStartLinesUnderHeading = true},
    {.Code = bcHSBC, .TransactionCodeStartsRow = true},
    {.Code = bcCapitalOne,
     .KindFromEveryText = true,
     .IgnoresWithdrawalSections = true,
     .IgnoresDepositSections = true,
     .CheckNumberBeforeDate = true,
     .TextBelowAmountRowStartsRow = true,
     .RowEndsWithItsAmount = true,
     .TableEndsAtHeadingRight = true,
     .MadeUpHeadingHasNoCheckColumn = true},
    {.Code = bcChase,
     .SectionTitlesDropHeading = true,
     .TotalsInsideTables = true,
     .AccountActivityContinuesDebits = true,
     .ActivityKeepsCheckTables = true,
     .WithdrawalSectionsDropHeading = true,
     .CheckAndDepositSectionsDropHeading = true,
     .MadeUpHeadingHasOneDateColumn = true},
    {.Code = bcNAB},
    {.Code = bcPhone18662223456,
     .KeepsRowsOneUnitApart = true,
     .HeadingScanEndsWhenComplete = true,
     .TextBelowAmountRowStartsRow = true},
    {.Code = bcWellsFargo},
    {.Code = bcAmericanExpress},
    {.Code = bcNCB, .BalanceWordIsSureHeading = true},
    {.Code = bcUSBank},
    {.Code = bcBBT,
     .SectionTitlesDropHeading = true,
     .WithdrawalSectionsDropHeading = true,
     .CheckAndDepositSectionsDropHeading = true},
    {.Code = bcAirBank, .DayDotMonthDates = true},
    {.Code = bcRBCCard,
     .StatementKind = skCreditCard,
     .HeadingSkipsPointTexts = true,
     .HeadingEndsAtAmountColumn = true,
     .HeadingKeepingFlushClearsDirection = true,
     .NoSectionTitles = true,
     .TableEndsAtHeadingRight = true},
    {.Code = bcKeyBank, .SectionTitlesDropHeading = true, .TransfersKeepDirection = true},
    {.Code = bcBankOfAmerica,
     .FlushNeverKeepsHeading = true,
     .WithdrawalSectionsDropHeading = true,
     .CheckAndDepositSectionsDropHeading = true},
    {.Code = bcSunTrust},
    {.Code = bcCitizens, .WithdrawalSectionsDropHeading = true, .CheckAndDepositSectionsDropHeading = true},
    {.Code = bcFNB,
     .StatementKind = skBankAccount,
     .HeadingKeepingFlushClearsDirection = true,
     .BankAccountTablesReversed = true},
    {.Code = bcPNC, .HeadingKeepingFlushClearsDirection = true, .OnlyDatesStartLinesUnderHeading = true},
    {.Code = bcSmile, .StatementInfoInsideTables = true},
    {.Code = bcSantander, .WithdrawalSectionsDropHeading = true, .CheckAndDepositSectionsDropHeading = true},
    {.Code = bcAAdvantage, .UntitledFlushDropsHeading = true, .EveryFlushClearsDirection = true},
    {.Code = bcCitiCards, .UntitledFlushDropsHeading = true, .EveryFlushClearsDirection = true},
    {.Code = bcBMO, .EveryFlushClearsDirection = true, .CardTablesListNoCredits = true},
    {.Code = bcABSA, .UntitledFlushDropsHeading = true},
};

constexpr bool InCodeOrder()
{
    for (std::size_t i = 0; i < std::size(Profiles); ++i)
        if (Profiles[i].Code != static_cast<int>(i))
            return false;
    return true;
}
static_assert(InCodeOrder(), "one profile per bank code, in code order");

bool Matches(const QString& s, const QString& words, TBankMatch mode)
{
    return TMatchHelper::Match(s, words, mode == TBankMatch::Exact, mode == TBankMatch::StartsWith);
}

// Words of a credit-card statement; the RBC card product names are among them.
const QString& CreditCardWords()
{
    static const QString words = QStringLiteral(
        "\"Platinum Card\",\"Total Credit Limit\",\"Credit Card\",\"MINIMUM PAYMENT\",\"PAYMENT INFORMATION\","
        "\"PAYMENT DUE DATE\",\"CARD SERVICES\",\"CREDIT LIMIT\",\"VISA\",\"SPARKBUSINESS\",\"SPARK REWARDS\","
        "\"MASTERCARD\",\"AMERICAN EXPRESS\",\"SKYMILES\",\"EMERALD\",\"CARDHOLDER\",\"PLATEBNÍCH KARET\","
        "\"Límite de crédito\",\"Estado de Cuenta Platinum\",\"VISA Business Platinum Avion\","
        "\"ESSO VISA CLASSIC\",\"RBC REWARDS VISA\",\"RBC BUISNESS CASH BACK MASTERCARD\",\"RBC Rewards\","
        "\"VISA PLATINUM\"");
    return words;
}

// A text holding one of these words does not mark a credit-card statement,
// whatever card words it holds.
const QString& NotCreditCardWords()
{
    static const QString words = QStringLiteral("\"TERMINAL\",\"NEW\"");
    return words;
}

const QString& BankAccountWords()
{
    static const QString words = QStringLiteral(
        "\"CHECKING\",\"CHEQUING\",\"Convenience Plus\",\"CCD DEPOSIT\",\"ELECTRONIC DEPOSITS\",\"Cheque Acc\","
        "\"Gold Business Account\",\"Bank Charges\"");
    return words;
}

}  // namespace

const TBankProfile& TBankProfile::Of(int code)
{
    return code >= 0 && code < static_cast<int>(std::size(Profiles)) ? Profiles[code] : Profiles[bcNone];
}

std::span<const TBankProfile> TBankProfile::All() { return Profiles; }

const TBankProfile& Bank() { return TBankProfile::Of(TRecognitionState::Current().BankCode); }

// The matcher drops spaces and punctuation such as "." from the text, so a web
// address printed as www.wellsfargo.com reads WWWWELLSFARGOCOM and a phone
// number printed 1.866.222.3456 reads 18662223456. The web-address words below
// are host names written that way; the first keeps its leading www. The hosts
// (wellsfargo.com, usbank.com, suntrust.com, citicards.com, airbank.cz) were
// chosen for this purpose; none of them contains the words of an earlier rule.
const QList<TBankDetectionRule>& TBankRules::DetectionRules()
{
    using M = TBankMatch;
    static const QList<TBankDetectionRule> rules = {
        {{0, 1},
         QStringLiteral("\"VISA Business Platinum Avion\",\"ESSO VISA CLASSIC\",\"RBC REWARDS VISA\","
                        "\"RBC BUISNESS CASH BACK MASTERCARD\",\"RBC Rewards\",\"VISA PLATINUM\""),
         M::Contains, bcRBCCard},
        {{0}, QStringLiteral("\"RBC\",\"ROYALBANKOFCANADA\""), M::Contains, bcRBC},
        {{0, 2}, QStringLiteral("\"EMERALD\""), M::Contains, bcTDCard},
        {{0}, QStringLiteral("\"TDCANADA\",\"18009838472\",\"TDSTM\""), M::Contains, bcTDCard},
        {{0}, QStringLiteral("\"TDBANK\",\"TDCANADA\""), M::Contains, bcTDBank},
        {{0}, QStringLiteral("\"BMO\",\"Bank of Montreal\""), M::Contains, bcBMO},
        {{0}, QStringLiteral("\"HSBC\""), M::Contains, bcHSBC},
        {{0}, QStringLiteral("\"FNBCOZA\",\"FNBBusiness\""), M::Contains, bcFNB},
        {{0}, QStringLiteral("\"CHASE\""), M::StartsWith, bcChase},
        {{0}, QStringLiteral("\"CAPITALONE\""), M::Contains, bcCapitalOne},
        {{0}, QStringLiteral("\"NAB\""), M::Exact, bcNAB},
        {{0}, QStringLiteral("\"18662223456\""), M::Exact, bcPhone18662223456},
        {{0}, QStringLiteral("\"wwwwellsfargocom\""), M::Contains, bcWellsFargo},
        {{0}, QStringLiteral("\"American Express\""), M::Contains, bcAmericanExpress},
        {{0}, QStringLiteral("\"PNC\""), M::Contains, bcPNC},
        {{0}, QStringLiteral("\"NCB\""), M::Contains, bcNCB},
        {{0}, QStringLiteral("\"usbankcom\""), M::Contains, bcUSBank},
        {{0}, QStringLiteral("\"BBT\""), M::Contains, bcBBT},
        {{0}, QStringLiteral("\"KEYBANK\""), M::Contains, bcKeyBank},
        {{0}, QStringLiteral("\"bank of america\""), M::Contains, bcBankOfAmerica},
        {{0}, QStringLiteral("\"suntrustcom\""), M::Contains, bcSunTrust},
        {{0}, QStringLiteral("\"CITIZENS\""), M::Contains, bcCitizens},
        {{0}, QStringLiteral("\"SMILE CURRENT ACCOUNT\""), M::Contains, bcSmile},
        {{0}, QStringLiteral("\"AAdvantage\""), M::Contains, bcAAdvantage},
        {{0}, QStringLiteral("\"ABSA\""), M::Contains, bcABSA},
        {{0}, QStringLiteral("\"citicardscom\""), M::Contains, bcCitiCards},
        {{0}, QStringLiteral("\"santander\""), M::Contains, bcSantander},
        {{0}, QStringLiteral("\"airbankcz\""), M::Contains, bcAirBank},
    };
    return rules;
}

int TBankRules::DetermineBank(const QString& s, int currentOption)
{
    for (const TBankDetectionRule& rule : DetectionRules()) {
        if (!rule.AppliesWhen.contains(currentOption) || !Matches(s, rule.Words, rule.Mode))
            continue;
        Trace(QStringLiteral("bank:%1").arg(rule.NewCode));
        return rule.NewCode;
    }
    return currentOption;
}

int TBankRules::DetermineType(const QString& s, int currentOption)
{
    if (currentOption != skUnknown)
        return skUnknown;
    if (TMatchHelper::Match(s, CreditCardWords()) && !TMatchHelper::Match(s, NotCreditCardWords()))
        return skCreditCard;
    if (TMatchHelper::Match(s, BankAccountWords()))
        return skBankAccount;
    return skUnknown;
}

int TBankRules::BankCode() { return TRecognitionState::Current().BankCode; }

void TBankRules::SetBankCode(int code) { TRecognitionState::Current().BankCode = code; }

int TBankRules::StatementKind() { return TRecognitionState::Current().StatementKind; }

void TBankRules::SetStatementKind(int kind) { TRecognitionState::Current().StatementKind = kind; }

void TBankRules::Reset()
{
    TRecognitionState& state = TRecognitionState::Current();
    state.BankCode = bcNone;
    state.StatementKind = skUnknown;
}
