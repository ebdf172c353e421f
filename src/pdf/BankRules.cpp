#include "BankRules.h"

#include "MatchHelper.h"
#include "RecognitionState.h"
#include "Trace.h"

#include <QList>

namespace {

enum class TMatchMode { Contains, StartsWith, Exact };

struct TBankRule {
    QList<int> AppliesWhen;  // the codes found so far for which the rule is tried
    QString Words;           // comma-list form
    TMatchMode Mode;
    int NewCode;
};

// The matcher drops spaces and punctuation such as "." from the text, so a web
// address printed as www.wellsfargo.com reads WWWWELLSFARGOCOM and a phone
// number printed 1.866.222.3456 reads 18662223456. The web-address words below
// are host names written that way; the first keeps its leading www. The hosts
// (wellsfargo.com, usbank.com, suntrust.com, citicards.com, airbank.cz) were
// chosen for this purpose; none of them contains the words of an earlier rule.
const QList<TBankRule>& BankRuleTable()
{
    using M = TMatchMode;
    static const QList<TBankRule> rules = {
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

bool Matches(const QString& s, const QString& words, TMatchMode mode)
{
    return TMatchHelper::Match(s, words, mode == TMatchMode::Exact, mode == TMatchMode::StartsWith);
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

int TBankRules::DetermineBank(const QString& s, int currentOption)
{
    for (const TBankRule& rule : BankRuleTable()) {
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
