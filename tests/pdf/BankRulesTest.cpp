#include "BankRules.h"
#include "RecognitionStateGuard.h"
#include "Trace.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <set>

namespace {

int Bank(const char* text, int current = bcNone)
{
    return TBankRules::DetermineBank(QString::fromUtf8(text), current);
}

int Kind(const char* text, int current = skUnknown)
{
    return TBankRules::DetermineType(QString::fromUtf8(text), current);
}

struct BankCase {
    const char* text;
    int current;
    int expected;
};

void PrintTo(const BankCase& c, std::ostream* os) { *os << '\'' << c.text << "' at code " << c.current; }

class DetermineBankTest : public ::testing::TestWithParam<BankCase> {};

TEST_P(DetermineBankTest, GivesTheBankCode)
{
    const BankCase& c = GetParam();
    EXPECT_EQ(Bank(c.text, c.current), c.expected) << c.text << " at code " << c.current;
}

INSTANTIATE_TEST_SUITE_P(EveryRule, DetermineBankTest, ::testing::Values(
    BankCase{"RBC Rewards Visa Preferred", 0, bcRBCCard},
    BankCase{"RBC Rewards", 1, bcRBCCard},
    BankCase{"VISA PLATINUM", 0, bcRBCCard},
    BankCase{"ESSO VISA CLASSIC", 1, bcRBCCard},
    BankCase{"Royal Bank of Canada", 0, bcRBC},
    BankCase{"RBC", 0, bcRBC},
    BankCase{"TD Emerald Flex Rate", 0, bcTDCard},
    BankCase{"EMERALD", 2, bcTDCard},
    BankCase{"TD Canada Trust", 0, bcTDCard},
    BankCase{"Call 1 800 983 8472", 0, bcTDCard},
    BankCase{"TD STM", 0, bcTDCard},
    BankCase{"TD Bank, N.A.", 0, bcTDBank},
    BankCase{"BMO Harris", 0, bcBMO},
    BankCase{"Bank of Montreal", 0, bcBMO},
    BankCase{"HSBC Bank USA", 0, bcHSBC},
    BankCase{"www.fnb.co.za", 0, bcFNB},
    BankCase{"FNB Business", 0, bcFNB},
    BankCase{"Chase Total Checking", 0, bcChase},
    BankCase{"Capital One", 0, bcCapitalOne},
    BankCase{"NAB", 0, bcNAB},
    BankCase{"N.A.B.", 0, bcNAB},
    BankCase{"1.866.222.3456", 0, bcPhone18662223456},
    BankCase{"(1866) 222 3456", 0, bcPhone18662223456},
    BankCase{"https://www.wellsfargo.com/", 0, bcWellsFargo},
    BankCase{"American Express", 0, bcAmericanExpress},
    BankCase{"PNC Bank", 0, bcPNC},
    BankCase{"NCB", 0, bcNCB},
    BankCase{"usbank.com", 0, bcUSBank},
    BankCase{"BB&T", 0, bcBBT},
    BankCase{"KeyBank", 0, bcKeyBank},
    BankCase{"Bank of America, N.A.", 0, bcBankOfAmerica},
    BankCase{"www.suntrust.com", 0, bcSunTrust},
    BankCase{"Citizens Bank", 0, bcCitizens},
    BankCase{"smile current account", 0, bcSmile},
    BankCase{"AAdvantage Miles", 0, bcAAdvantage},
    BankCase{"ABSA Bank", 0, bcABSA},
    BankCase{"citicards.com", 0, bcCitiCards},
    BankCase{"Santander", 0, bcSantander},
    BankCase{"www.airbank.cz", 0, bcAirBank}));

INSTANTIATE_TEST_SUITE_P(NotRecognised, DetermineBankTest, ::testing::Values(
    // "CHASE" must start the text, "NAB" and the phone number must be all of it.
    BankCase{"JPMorgan Chase Bank", 0, bcNone},
    BankCase{"NAB Business", 0, bcNone},
    BankCase{"Call 1.866.222.3456", 0, bcNone},
    BankCase{"1-866-222-3456", 0, bcNone},
    // The first web address keeps its www.
    BankCase{"wellsfargo.com", 0, bcNone},
    BankCase{"Statement of account", 0, bcNone},
    BankCase{"", 0, bcNone},
    BankCase{"   ", 0, bcNone}));

// Once a bank is known, only the card product names (after code 1) and
// "EMERALD" (after code 2) still change it; any other code stays.
INSTANTIATE_TEST_SUITE_P(KnownBank, DetermineBankTest, ::testing::Values(
    BankCase{"Citizens Bank", bcChase, bcChase},
    BankCase{"Royal Bank of Canada", bcRBC, bcRBC},
    BankCase{"Royal Bank of Canada", bcRBCCard, bcRBCCard},
    BankCase{"RBC Rewards", bcTDBank, bcTDBank},
    BankCase{"EMERALD", bcRBC, bcRBC},
    BankCase{"TD Canada Trust", bcTDBank, bcTDBank},
    BankCase{"HSBC", bcTDBank, bcTDBank},
    BankCase{"RBC Rewards", bcHSBC, bcHSBC},
    BankCase{"Statement of account", bcRBC, bcRBC},
    BankCase{"Statement of account", bcCitiCards, bcCitiCards}));

// The run's sequence on an RBC card statement: the bank name first, then the
// card product further down page 1.
TEST(DetermineBankSequenceTest, RoyalBankThenRbcRewardsBecomesCardCode)
{
    int code = Bank("Royal Bank of Canada");
    EXPECT_EQ(code, bcRBC);
    code = Bank("Statement period", code);
    EXPECT_EQ(code, bcRBC);
    code = Bank("RBC Rewards", code);
    EXPECT_EQ(code, bcRBCCard);
    EXPECT_EQ(Bank("Royal Bank of Canada", code), bcRBCCard);
}

TEST(DetermineBankSequenceTest, FileNameNamesTheBank)
{
    EXPECT_EQ(Bank("C:\\Users\\me\\Documents\\HSBC_2016-05.pdf"), bcHSBC);
    EXPECT_EQ(Bank("/home/me/statements/hsbc may 2016.pdf"), bcHSBC);
    EXPECT_EQ(Bank("/home/me/statements/may 2016.pdf"), bcNone);
}

// Every contains rule is tried before every later one: a text holding the
// words of a rule and of any later rule gets the earlier rule's code.
TEST(DetermineBankOrderTest, EarlierRuleWinsOverEveryLaterRule)
{
    struct Rule {
        const char* words;
        int code;
    };
    const Rule rules[] = {
        {"RBC Rewards", bcRBCCard},
        {"Royal Bank of Canada", bcRBC},
        {"Emerald", bcTDCard},
        {"TD STM", bcTDCard},
        {"TD Bank", bcTDBank},
        {"Bank of Montreal", bcBMO},
        {"HSBC", bcHSBC},
        {"FNB Business", bcFNB},
        {"Capital One", bcCapitalOne},
        {"www.wellsfargo.com", bcWellsFargo},
        {"American Express", bcAmericanExpress},
        {"PNC", bcPNC},
        {"NCB", bcNCB},
        {"usbank.com", bcUSBank},
        {"BB&T", bcBBT},
        {"KeyBank", bcKeyBank},
        {"Bank of America", bcBankOfAmerica},
        {"suntrust.com", bcSunTrust},
        {"Citizens", bcCitizens},
        {"Smile current account", bcSmile},
        {"AAdvantage", bcAAdvantage},
        {"ABSA", bcABSA},
        {"citicards.com", bcCitiCards},
        {"Santander", bcSantander},
        {"www.airbank.cz", bcAirBank},
    };
    const int n = int(std::size(rules));
    for (int i = 0; i < n; ++i) {
        const QString earlier = QString::fromUtf8(rules[i].words);
        EXPECT_EQ(TBankRules::DetermineBank(earlier, bcNone), rules[i].code) << rules[i].words;
        for (int j = i + 1; j < n; ++j) {
            const QString text = QString::fromUtf8(rules[j].words) + QLatin1Char(' ') + earlier;
            EXPECT_EQ(TBankRules::DetermineBank(text, bcNone), rules[i].code) << text.toStdString();
        }
    }
}

// "CHASE" at the start and the exact rules sit between the contains rules.
TEST(DetermineBankOrderTest, StartAndExactRulesKeepTheirPlace)
{
    EXPECT_EQ(Bank("Chase HSBC"), bcHSBC);
    EXPECT_EQ(Bank("Chase Capital One"), bcChase);
    EXPECT_EQ(Bank("Chase American Express"), bcChase);
    EXPECT_EQ(Bank("NAB"), bcNAB);
}

TEST(DetermineBankTraceTest, TracesARecognisedCode)
{
    QStringList lines;
    SetTraceSink([&lines](const QString& line) { lines << line; });
    Bank("HSBC");
    Bank("Statement of account");
    Bank("Citizens Bank", bcChase);
    Bank("RBC Rewards", bcRBC);
    SetTraceSink({});
    EXPECT_EQ(lines, QStringList({QStringLiteral("bank:4"), QStringLiteral("bank:15")}));
}

TEST(DetermineBankInputTest, OddInputLeavesTheCode)
{
    const QString huge = QString(200000, QLatin1Char('x'));
    EXPECT_EQ(TBankRules::DetermineBank(huge, bcNone), bcNone);
    EXPECT_EQ(TBankRules::DetermineBank(huge + QStringLiteral("HSBC"), bcNone), bcHSBC);
    const QString odd = QString(QChar(0xD800)) + QChar(0x0301) + QChar(0xFFFF) + QChar(0);
    EXPECT_EQ(TBankRules::DetermineBank(odd, bcRBC), bcRBC);
    EXPECT_EQ(TBankRules::DetermineBank(QString(), -1), -1);
    EXPECT_EQ(TBankRules::DetermineBank(QStringLiteral("HSBC"), 99), 99);
}

struct KindCase {
    const char* text;
    int current;
    int expected;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << '\'' << c.text << "' at kind " << c.current; }

class DetermineTypeTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(DetermineTypeTest, GivesTheStatementKind)
{
    const KindCase& c = GetParam();
    EXPECT_EQ(Kind(c.text, c.current), c.expected) << c.text << " at kind " << c.current;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DetermineTypeTest, ::testing::Values(
    KindCase{"Credit Card Statement", 0, skCreditCard},
    KindCase{"Minimum Payment Due", 0, skCreditCard},
    KindCase{"Credit limit: $5,000", 0, skCreditCard},
    KindCase{"Límite de crédito", 0, skCreditCard},
    KindCase{"VÝPIS PLATEBNÍCH KARET", 0, skCreditCard},
    KindCase{"Spark Business", 0, skCreditCard},
    KindCase{"RBC Rewards", 0, skCreditCard},
    KindCase{"Cardholder", 0, skCreditCard},
    // A card word next to TERMINAL or NEW does not make a card statement.
    KindCase{"VISA TERMINAL 123", 0, skUnknown},
    KindCase{"New Visa purchases", 0, skUnknown},
    KindCase{"New Visa purchases from checking", 0, skBankAccount},
    KindCase{"Chequing Account", 0, skBankAccount},
    KindCase{"Checking Summary", 0, skBankAccount},
    KindCase{"Cheque Acc 1234", 0, skBankAccount},
    KindCase{"Bank Charges", 0, skBankAccount},
    // Card words are tested first.
    KindCase{"VISA debit from checking", 0, skCreditCard},
    KindCase{"Statement of account", 0, skUnknown},
    KindCase{"", 0, skUnknown},
    // A known kind gives unknown for any text.
    KindCase{"Credit Card Statement", skCreditCard, skUnknown},
    KindCase{"Credit Card Statement", skBankAccount, skUnknown},
    KindCase{"Checking Summary", skBankAccount, skUnknown},
    KindCase{"Statement of account", skCreditCard, skUnknown}));

TEST(StatementSettingsTest, SetReadAndReset)
{
    TRecognitionStateGuard recognition;
    TBankRules::Reset();
    EXPECT_EQ(TBankRules::BankCode(), bcNone);
    EXPECT_EQ(TBankRules::StatementKind(), skUnknown);
    TBankRules::SetBankCode(bcChase);
    TBankRules::SetStatementKind(skCreditCard);
    EXPECT_EQ(TBankRules::BankCode(), bcChase);
    EXPECT_EQ(TBankRules::StatementKind(), skCreditCard);
    TBankRules::Reset();
    EXPECT_EQ(TBankRules::BankCode(), bcNone);
    EXPECT_EQ(TBankRules::StatementKind(), skUnknown);
}

// Every bank code has its profile, found by the code; a code no bank has
// changes nothing.
TEST(BankProfiles, OneProfilePerCodeFoundByItsCode)
{
    EXPECT_EQ(TBankProfile::All().size(), std::size_t(bcABSA) + 1);
    for (int code = bcNone; code <= bcABSA; ++code)
        EXPECT_EQ(TBankProfile::Of(code).Code, code);
    for (int code : {-1, bcABSA + 1, 99})
        EXPECT_EQ(&TBankProfile::Of(code), &TBankProfile::Of(bcNone)) << code;
}

// The profiles and the detection rules agree: detection goes on exactly for
// the codes some rule may still change, every rule names a bank that has a
// profile, and every bank is named by some rule.
TEST(BankProfiles, AgreeWithTheDetectionRules)
{
    std::set<int> tried, named;
    for (const TBankDetectionRule& rule : TBankRules::DetectionRules()) {
        tried.insert(rule.AppliesWhen.cbegin(), rule.AppliesWhen.cend());
        named.insert(rule.NewCode);
        EXPECT_EQ(TBankProfile::Of(rule.NewCode).Code, rule.NewCode) << rule.Words.toStdString();
    }
    for (const TBankProfile& profile : TBankProfile::All()) {
        EXPECT_EQ(profile.DetectionGoesOn, tried.count(profile.Code) == 1) << "code " << profile.Code;
        EXPECT_EQ(named.count(profile.Code) == 1, profile.Code != bcNone) << "code " << profile.Code;
    }
}

// The bank of the statement being parsed is that of the current recognition
// state.
TEST(BankProfiles, TheCurrentBankIsTheCurrentStatesCode)
{
    TRecognitionStateGuard recognition;
    EXPECT_EQ(::Bank().Code, bcNone);
    TBankRules::SetBankCode(bcPNC);
    EXPECT_TRUE(::Bank().OnlyDatesStartLinesUnderHeading);
    {
        TRecognitionStateGuard other;
        EXPECT_FALSE(::Bank().OnlyDatesStartLinesUnderHeading);
    }
    EXPECT_EQ(::Bank().Code, bcPNC);
}

}  // namespace
