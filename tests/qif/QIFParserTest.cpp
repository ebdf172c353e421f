#include "DateSerial.h"
#include "FormatSettings.h"
#include "QIFParser.h"

#include <gtest/gtest.h>

namespace {

double Day(int y, int m, int d) { return DateSerial::RecognisedFromDate(QDate(y, m, d)); }

QStringList Record(const TParsedTransaction& t, quint8 target, bool cleared = true,
                   const QString& amountFormat = "0.00;-0.00", const QString& sharesFormat = "0.0000;-0.0000")
{
    QStringList lines;
    return TQIFParser::TransactionToQIF(t, lines, amountFormat, sharesFormat, cleared, target);
}

QStringList Header(const TParsedAccount* account, const QString& type, const QString& name, quint8 target)
{
    QStringList lines;
    return TQIFParser::QIFAccountInfo(account, lines, type, name, target);
}

class QIFWriterTest : public ::testing::Test {
protected:
    void SetUp() override { TQIFParser::SetDateFormat("MM/DD'YYYY"); }
    void TearDown() override
    {
        SetSystemFormat(TFormatSettings::EnglishUS());
        TQIFParser::SetDateFormat("MM/DD'YYYY");
    }
};

TEST_F(QIFWriterTest, TypicalBankRecord)
{
    TParsedTransaction t;
    t.SetDate(Day(2017, 3, 7));
    t.SetCheckNum("1043");
    t.SetAmount(-45.1);
    t.SetMemo("CHECK 1043 GROCERY OUTLET");
    t.SetPayee("GROCERY OUTLET");
    EXPECT_EQ(Record(t, TQIFParser::Quicken2017),
              QStringList({"D03/07'2017", "N1043", "T-45.10", "C*", "MCHECK 1043 GROCERY OUTLET",
                           "PGROCERY OUTLET", "^"}));
}

TEST_F(QIFWriterTest, DatePatternPerTarget)
{
    TParsedTransaction t;
    t.SetDate(Day(2017, 3, 7));
    TFormatSettings dotted = TFormatSettings::EnglishUS();
    dotted.DateSeparator = '.';  // separators are written literally whatever the system uses
    SetSystemFormat(dotted);
    TQIFParser::SetDateFormat("YYYY-MM-DD");
    const std::pair<quint8, const char*> cases[] = {
        {TQIFParser::Quicken2017, "D03/07'2017"}, {TQIFParser::QuickenMac2007, "D03/07'2017"},
        {TQIFParser::YNAB, "D2017-03-07"},        {TQIFParser::MSMoney, "D2017-03-07"},
        {TQIFParser::NetSuite, "D07/03/2017"},     {TQIFParser::MYOB, "D07/03/17"},
        {TQIFParser::AccountEdge, "D07/03/2017"},  {TQIFParser::QuickenFrench2015, "D03/07'2017"},
    };
    for (const auto& [target, line] : cases)
        EXPECT_EQ(Record(t, target).first(), QString(line)) << "target " << int(target);

    TQIFParser::SetDateFormat("MM/DD/YYYY");
    EXPECT_EQ(Record(t, TQIFParser::YNAB).first(), "D03/07/2017");
    TParsedTransaction undated;
    EXPECT_EQ(Record(undated, TQIFParser::NetSuite).first(), "D30/12/1899");
}

TEST_F(QIFWriterTest, OptionsValueDecidesTheRecordAndTheDefaultOnlyStartsIt)
{
    TParsedTransaction t;
    t.SetDate(Day(2017, 3, 7));
    t.SetAmount(-1234.5);
    TQIFOutputOptions options;
    options.Target = TQIFParser::MSMoney;
    options.DatePattern = "DD.MM.YYYY";
    options.AmountPattern = "0.0;(0.0)";
    options.MarkAllCleared = false;
    TQIFParser::SetDateFormat("YYYY-MM-DD");   // reaches only options made from now on
    QStringList lines;
    EXPECT_EQ(TQIFParser::TransactionToQIF(t, lines, options), QStringList({"D07.03.2017", "T(1234.5)", "^"}));
    EXPECT_EQ(TQIFOutputOptions().DatePattern, "YYYY-MM-DD");

    // Targets with a pattern of their own write it whatever the options say.
    options.Target = TQIFParser::MYOB;
    EXPECT_EQ(TQIFParser::TransactionToQIF(t, lines, options).first(), "D07/03/17");
    for (quint8 target = 0; target < TQIFParser::TargetCount; ++target)
        EXPECT_EQ(TQIFParser::HasOwnDatePattern(target),
                  target != TQIFParser::YNAB && target != TQIFParser::MSMoney)
            << "target " << int(target);
}

TEST_F(QIFWriterTest, ClearedFlagPerTarget)
{
    TParsedTransaction t;
    t.SetAmount(1);
    for (quint8 target = 0; target < TQIFParser::TargetCount; ++target) {
        const bool written = target < 6 || target > 9;
        EXPECT_EQ(Record(t, target, true).contains("C*"), written) << "target " << int(target);
    }
    // With the option off, only a stored cleared status is written.
    EXPECT_FALSE(Record(t, TQIFParser::Quicken2017, false).join("|").contains("|C"));
    t.SetCleared("X");
    EXPECT_TRUE(Record(t, TQIFParser::Quicken2017, false).contains("CX"));
    EXPECT_FALSE(Record(t, TQIFParser::MYOB, false).contains("CX"));
}

TEST_F(QIFWriterTest, OldMSMoneyUsesTheSystemDecimalSeparator)
{
    TFormatSettings comma = TFormatSettings::EnglishUS();
    comma.DecimalSeparator = ',';
    comma.ThousandSeparator = '.';
    SetSystemFormat(comma);
    TParsedTransaction t;
    t.SetAmount(-45.1);
    EXPECT_TRUE(Record(t, TQIFParser::OldMSMoneyNonUS).contains("T-45,10"));
    for (quint8 target : {0, 4, 6, 7})
        EXPECT_TRUE(Record(t, target).contains("T-45.10")) << "target " << int(target);
    // The system's settings are left as they were.
    EXPECT_EQ(SystemFormat().DecimalSeparator, ',');
}

TEST_F(QIFWriterTest, AccountHeaders)
{
    TParsedAccount bank("");
    bank.AccountRawType = "Bank";
    EXPECT_EQ(Header(&bank, "Bank", "Checking", TQIFParser::Quicken2015), QStringList({"!Type:Bank"}));

    TParsedAccount invest("");
    invest.AccountName = "Broker";
    invest.AccountRawType = "Invst";
    EXPECT_EQ(Header(&invest, "Bank", "Checking", TQIFParser::Quicken2015),
              QStringList({"!ACCOUNT", "NBroker", "TInvst", "^", "!Type:Invst"}));

    TParsedAccount unnamed("");
    EXPECT_EQ(Header(&unnamed, "CCard", "Checking", TQIFParser::Quicken2017),
              QStringList({"!ACCOUNT", "NChecking", "TCCard", "^", "!Type:CCard"}));
    for (quint8 target : {4, 5, 6, 7, 8, 9})
        EXPECT_EQ(Header(&unnamed, "Bank", "Checking", target), QStringList({"!Type:Bank"}))
            << "target " << int(target);
    for (quint8 target : {0, 2, 3, 11})
        EXPECT_EQ(Header(&unnamed, "Bank", "Checking", target).size(), 5) << "target " << int(target);

    // The output name wins over the account name, which wins over the default.
    unnamed.AccountName = "Visa";
    unnamed.TargetAccountName = "Card 2";
    EXPECT_EQ(Header(&unnamed, "CCard", "Checking", 0).at(1), "NCard 2");
    // Unknown type texts come out as Bank.
    EXPECT_EQ(TQIFParser::QIFAccountType("", "Savings account"), "Bank");
    EXPECT_EQ(TQIFParser::QIFAccountType("Cash", "Bank"), "Cash");
    EXPECT_EQ(Header(nullptr, "Invst", "Checking", TQIFParser::QuickenFrench2015).size(), 5);
}

TEST_F(QIFWriterTest, CleanupAndMemo)
{
    EXPECT_EQ(TQIFParser::Cleanup("Joe's *Diner!"), "Joe s *Diner.");
    EXPECT_EQ(TQIFParser::Cleanup("UBER *TRIP *0865"), "UBER *TRIP *0865");
    TParsedTransaction t;
    t.SetPayee("Joe's *Diner!");
    t.SetMemo("Joe's *Diner!");
    const QStringList lines = Record(t, TQIFParser::Quicken2017);
    EXPECT_TRUE(lines.contains("PJoe s *Diner."));
    EXPECT_FALSE(lines.join("|").contains("|M"));  // a memo equal to the payee is not written

    TParsedTransaction longText;
    longText.SetPayee(QString(300, 'x'));
    EXPECT_TRUE(Record(longText, 0).contains("P" + QString(255, 'x')));
}

TEST_F(QIFWriterTest, TransfersAndCategories)
{
    TParsedTransaction t;
    t.SetRawCategory("transfer");
    t.SetPayee("Transfer to Savings");
    EXPECT_TRUE(Record(t, 0).contains("LSavings"));
    t.SetPayee("Transfer from Brokerage");
    EXPECT_TRUE(Record(t, 0).contains("LBrokerage"));
    t.SetPayee("Online transfer");
    EXPECT_FALSE(Record(t, 0).join("|").contains("|L"));

    TParsedTransaction c;
    c.SetRawCategory("Food.Dining, Out");
    c.SetRawTag("Home, Work");
    EXPECT_TRUE(Record(c, 0).contains("LFoodDining Out /Home /Work"));
    c.SetRawTag("/Business,Travel");
    EXPECT_TRUE(Record(c, 0).contains("LFoodDining Out /Business /Travel"));
}

TEST_F(QIFWriterTest, SplitsAreWrittenWhenMoreThanOnePartHasAnAmount)
{
    TParsedTransaction parent, a, b;
    parent.SetAmount(-10);
    a.SetMemo("Lunch*");
    a.SetRawCategory("Food");
    a.SetSplitAmount(10);
    b.SetRawCategory("Fees");
    b.SetSplitAmount(0);
    parent.AddSplitTransaction(&a);
    parent.AddSplitTransaction(&b);
    EXPECT_FALSE(Record(parent, 0).join("|").contains("|$"));

    b.SetSplitAmount(-4);
    const QStringList lines = Record(parent, 0);
    const int e = lines.indexOf("ELunch*");
    ASSERT_GE(e, 0);
    EXPECT_EQ(lines.mid(e, 5), QStringList({"ELunch*", "SFood", "$10.00", "SFees", "$-4.00"}));
    EXPECT_EQ(lines.last(), "^");
}

TEST_F(QIFWriterTest, InvestmentPurchase)
{
    TParsedTransaction t;
    t.SetSecurityName("ACME FUND");
    t.SetQuantity(10);
    t.SetInvestmentAction("buy");
    t.SetAmount(-1000);
    t.SetCheckNum("77");
    const QStringList lines = Record(t, 0, true, "0.00;-0.00", "0.0000;-0.0000");
    EXPECT_TRUE(lines.contains("T1000.00"));
    EXPECT_TRUE(lines.contains("YACME FUND"));
    EXPECT_TRUE(lines.contains("NBUY"));
    EXPECT_TRUE(lines.contains("I100.0000"));
    EXPECT_TRUE(lines.contains("Q10.0000"));
    EXPECT_FALSE(lines.contains("N77"));
    EXPECT_FALSE(lines.join("|").contains("|O"));

    t.SetCommission(9.95);
    t.SetMemo("Change in market value");
    const QStringList reinvested = Record(t, 0);
    EXPECT_TRUE(reinvested.contains("NReinvDiv"));
    EXPECT_TRUE(reinvested.contains("O9.9500"));
}

TEST_F(QIFWriterTest, InvestmentActionsAndReminders)
{
    EXPECT_EQ(TQIFParser::GetInvestmentAction(" buy shares "), "BUY");
    EXPECT_EQ(TQIFParser::GetInvestmentAction("BUYX"), "BUYX");
    EXPECT_EQ(TQIFParser::GetInvestmentAction("Sell"), "SELL");
    EXPECT_EQ(TQIFParser::GetInvestmentAction("SELLX"), "SELLX");
    EXPECT_EQ(TQIFParser::GetInvestmentAction("div"), "DIV");

    TParsedTransaction t;
    t.SetCheckNum("12");
    t.SetInvestmentAction("Reminder");
    const QStringList lines = Record(t, 0);
    EXPECT_TRUE(lines.contains("N12"));
    EXPECT_TRUE(lines.contains("NREMINDER"));
}

TEST_F(QIFWriterTest, ReferencePlusSignsAreRemovedAndEmptyFieldsSkipped)
{
    TParsedTransaction t;
    t.SetReference("+12+3");
    t.SetNotTouched();
    const QStringList lines = Record(t, 0, false, "#;-#");
    EXPECT_FALSE(t.isTouched());   // writing leaves the transaction as it was
    TQIFParser::RemoveReferencePlusSigns(t);
    EXPECT_EQ(t.Reference(), "123");
    EXPECT_TRUE(t.isTouched());
    t.SetNotTouched();
    TQIFParser::RemoveReferencePlusSigns(t);   // nothing to remove: not touched
    EXPECT_FALSE(t.isTouched());
    // No amount line for a pattern that writes 0 as empty text.
    EXPECT_EQ(lines, QStringList({"D12/30'1899", "^"}));
}

TEST_F(QIFWriterTest, TargetList)
{
    QStringList list{"stale"};
    TQIFParser::FillQIFTargets(&list);
    ASSERT_EQ(list.size(), TQIFParser::TargetCount);
    EXPECT_EQ(list.at(0), "Quicken 2017 for PC");
    EXPECT_EQ(list.at(4), "YNAB");
    EXPECT_EQ(list.at(6), "NetSuite");
    EXPECT_EQ(list.at(11), "Quicken French before 2015-16");
    EXPECT_EQ(TQIFParser::OutputDateFormatForTarget(4), "");
    EXPECT_EQ(TQIFParser::OutputDateFormatForTarget(200), "");
    EXPECT_EQ(TQIFParser::WithNegativeSection("0.00"), "0.00;-0.00");
    EXPECT_EQ(TQIFParser::WithNegativeSection("0.00;(0.00)"), "0.00;(0.00)");
}

}  // namespace
