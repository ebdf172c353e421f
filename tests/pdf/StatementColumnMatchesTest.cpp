#include "MatchHelper.h"
#include "StatementColumnMatches.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// An entry as the matcher keeps it: upper case, no spaces.
QString Prepared(const char* entry)
{
    return QString::fromUtf8(entry).toUpper().remove(QLatin1Char(' '));
}

struct VocabularyCase {
    const char* name;
    const QString* text;
    int count;
    const char* first;
    const char* last;
};

void PrintTo(const VocabularyCase& c, std::ostream* os) { *os << c.name; }

class VocabularyTest : public ::testing::TestWithParam<VocabularyCase> {};

TEST_P(VocabularyTest, HasItsEntriesInStoredOrder)
{
    const VocabularyCase& c = GetParam();
    const QStringList& entries = TMatchHelper::Entries(*c.text);
    ASSERT_EQ(entries.size(), c.count) << c.name;
    EXPECT_EQ(entries.first(), Prepared(c.first)) << c.name;
    EXPECT_EQ(entries.last(), Prepared(c.last)) << c.name;
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_FALSE(entries[i].isEmpty()) << c.name << " entry " << i;
}

INSTANTIATE_TEST_SUITE_P(Base, VocabularyTest, ::testing::Values(
    VocabularyCase{"DateWords", &DateWords, 43, "DATE", "DUE DATE"},
    VocabularyCase{"DateSecondWords", &DateSecondWords, 18, "DATE", "OPERAZIONE"},
    VocabularyCase{"DateStartWords", &DateStartWords, 15, "DATE", "Txn"},
    VocabularyCase{"DateCoreWords", &DateCoreWords, 12, "DATE", "MMDD"},
    VocabularyCase{"DebitWords", &DebitWords, 37, "CHARGES", "EXPENSE"},
    VocabularyCase{"CreditWords", &CreditWords, 35, "PAYMENTS", "CRÉDITO"},
    VocabularyCase{"AmountWords", &AmountWords, 17, "AMOUNT", "量"},
    VocabularyCase{"CheckWords", &CheckWords, 15, "CHECK", "N_mero de Referencia"},
    VocabularyCase{"DescriptionWords", &DescriptionWords, 30, "DETAILS", "ACTIVITY"},
    VocabularyCase{"DetailWords", &DetailWords, 25, "DETAILS", "ACTIVITY"},
    VocabularyCase{"DescriptionCoreWords", &DescriptionCoreWords, 7, "DETAILS", "beskrywing"},
    VocabularyCase{"TypeWords", &TypeWords, 3, "TRANSACTION TYPE", "GST TYPE"},
    VocabularyCase{"BalanceWords", &BalanceWords, 8, "BALANCE", "NEWBALANCE"},
    VocabularyCase{"ReferenceWords", &ReferenceWords, 12, "REF NUMBER", "TicketNo"},
    VocabularyCase{"CurrencyWords", &CurrencyWords, 5, "CCY", "Валюта"},
    VocabularyCase{"TotalWords", &TotalWords, 15, "TOTAL DEBITS", "Please detach here"},
    VocabularyCase{"NonTransactionSections", &NonTransactionSections, 26, "RETURNED CHECKS", "Activity summary"},
    VocabularyCase{"ActivitySections", &ActivitySections, 15, "ACCOUNT ACTIVITY", "YOUR DETAILED STATEMENT"},
    VocabularyCase{"CheckSections", &CheckSections, 7, "CHECKS", "Checks and Substitute Checks"},
    VocabularyCase{"DebitSections", &DebitSections, 34, "PURCHASES", "Purchases and Adjustments"},
    VocabularyCase{"CreditSections", &CreditSections, 13, "DEPOSITS", "Money Added"},
    VocabularyCase{"BalanceLineWords", &BalanceLineWords, 40, "START BALANCE", "CLOSE BALANCE"},
    VocabularyCase{"StatementInfoWords", &StatementInfoWords, 6, "STATEMENT DATE", "CLASSIC BUSINESS ACC"},
    VocabularyCase{"DebitTypeWords", &DebitTypeWords, 11, "DIRECT DEBIT", "DÉBITO"},
    VocabularyCase{"CreditTypeWords", &CreditTypeWords, 10, "CREDIT", "CRÉDITO"},
    VocabularyCase{"TransactionCodeWords", &TransactionCodeWords, 8, "VIS", "DR"},
    VocabularyCase{"MonthNames", &MonthNames, 24, "JAN", "DECEMBER"},
    VocabularyCase{"MonthAbbreviations", &MonthAbbreviations, 12, "JAN", "DEC"}));

INSTANTIATE_TEST_SUITE_P(Composite, VocabularyTest, ::testing::Values(
    VocabularyCase{"AllHeaderWords", &AllHeaderWords, 206, "DATE", "Валюта"},
    VocabularyCase{"SureHeaderWords", &SureHeaderWords, 108, "DATE", "ITEM"},
    VocabularyCase{"HeaderEndWords", &HeaderEndWords, 152, "DATE", "NEWBALANCE"},
    VocabularyCase{"DebitCreditWords", &DebitCreditWords, 72, "CHARGES", "CRÉDITO"},
    VocabularyCase{"SectionWords", &SectionWords, 77, "TOTAL DEBITS", "Money Added"},
    VocabularyCase{"WithdrawalSections", &WithdrawalSections, 41, "PURCHASES", "Checks and Substitute Checks"},
    VocabularyCase{"SkipLineWords", &SkipLineWords, 55, "START BALANCE", "Please detach here"}));

// A composite holds exactly the entries of its parts, in order, none merged at
// a seam and none lost.
TEST(CompositeVocabularyTest, IsItsPartsInOrder)
{
    auto entries = [](std::initializer_list<QString> parts) {
        QStringList all;
        for (const QString& part : parts)
            all += TMatchHelper::Entries(part);
        return all;
    };
    const QString account = QStringLiteral("\"ACCOUNT\"");
    const QString ccy = QStringLiteral("\"CCY\"");
    const QString item = QStringLiteral("\"ITEM\"");
    const QString transfers = QStringLiteral("\"TRANSFERS\"");

    EXPECT_EQ(TMatchHelper::Entries(AllHeaderWords),
              entries({DateWords, DebitWords, CreditWords, AmountWords, CheckWords, DescriptionWords, TypeWords,
                       BalanceWords, ReferenceWords, account, CurrencyWords}));
    EXPECT_EQ(TMatchHelper::Entries(SureHeaderWords),
              entries({DateWords, DateSecondWords, AmountWords, DetailWords, TypeWords, ccy, item}));
    EXPECT_EQ(TMatchHelper::Entries(HeaderEndWords),
              entries({DateWords, DebitWords, CreditWords, AmountWords, ReferenceWords, BalanceWords}));
    EXPECT_EQ(TMatchHelper::Entries(DebitCreditWords), entries({DebitWords, CreditWords}));
    EXPECT_EQ(TMatchHelper::Entries(SectionWords),
              entries({TotalWords, NonTransactionSections, ActivitySections, transfers, CheckSections,
                       CreditSections}));
    EXPECT_EQ(TMatchHelper::Entries(WithdrawalSections), entries({DebitSections, CheckSections}));
    EXPECT_EQ(TMatchHelper::Entries(SkipLineWords), entries({BalanceLineWords, TotalWords}));
}

// DUE DATE ends the date words and DATE begins the second date words: both stay
// whole entries of the sure heading words, so each alone is a sure heading.
TEST(CompositeVocabularyTest, SeamBetweenPartsKeepsBothEntries)
{
    const QStringList& entries = TMatchHelper::Entries(SureHeaderWords);
    EXPECT_EQ(entries.at(42), QStringLiteral("DUEDATE"));
    EXPECT_EQ(entries.at(43), QStringLiteral("DATE"));
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("DUE DATE"), SureHeaderWords, true));
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Date"), SureHeaderWords, true));
    EXPECT_FALSE(TMatchHelper::Match(QStringLiteral("DUE DATEDATE"), SureHeaderWords, true));
}

// Entries added as single words to a composite are quoted like any other entry.
TEST(CompositeVocabularyTest, SingleWordEntriesMatchWhole)
{
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Transfers"), SectionWords, true));
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Account"), AllHeaderWords, true));
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("Item"), SureHeaderWords, true));
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("CCY"), SureHeaderWords, true));
}

// Entries in other scripts, with accents and mis-decoded accents survive the
// source encoding and match the headings they stand for.
TEST(VocabularyEntryTest, NonAsciiEntriesMatchTheirHeadings)
{
    struct Case {
        const char* heading;
        const QString* vocabulary;
    };
    const Case cases[] = {
        {"Дата", &DateWords},
        {"日付", &DateWords},
        {"DATE DE L'OPÉRATION", &DateWords},
        {"Расход", &DebitWords},
        {"支払総額", &DebitWords},
        {"$ (DÉBIT)", &DebitWords},
        {"DŽBITO", &DebitWords},
        {"D_BITO", &DebitWords},
        {"zurücktreten", &DebitWords},
        {"Приход", &CreditWords},
        {"CRŽDITO", &CreditWords},
        {"Dépôt", &CreditWords},
        {"量", &AmountWords},
        {"Připsáno", &AmountWords},
        {"Nœmero de Referencia", &CheckWords},
        {"Numéro de mouvement", &CheckWords},
        {"Descripción", &DescriptionWords},
        {"Валюта", &CurrencyWords},
        {"Zůstatek podle data", &NonTransactionSections},
        {"Movimentazione depositi vincolati", &NonTransactionSections},
        {"OTROS DÉBITOS", &DebitSections},
        {"CRÉDITOS", &CreditSections},
        {"Total des opérations", &BalanceLineWords},
        {"DÉBITO", &DebitTypeWords},
        {"CRÉDITO", &CreditTypeWords},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(TMatchHelper::Match(QString::fromUtf8(c.heading), *c.vocabulary, true)) << c.heading;
}

// Upper-casing must reach accented and non-Latin letters of the entries: the
// lower-case forms in the vocabularies match upper-case page text.
TEST(VocabularyEntryTest, LowerCaseEntriesMatchUpperCaseText)
{
    EXPECT_TRUE(TMatchHelper::Match(QString::fromUtf8("SAÍDAS"), DebitWords, true));
    EXPECT_TRUE(TMatchHelper::Match(QString::fromUtf8("ZURÜCKTRETEN"), DebitWords, true));
    EXPECT_TRUE(TMatchHelper::Match(QString::fromUtf8("РАСХОД"), DebitWords, true));
    EXPECT_TRUE(TMatchHelper::Match(QString::fromUtf8("DESCRIÇÃO"), DescriptionWords, true));
}

// Duplicates are kept as stored; month names are searched in order, so the
// short forms come before the long ones.
TEST(VocabularyEntryTest, KeepsDuplicatesAndOrder)
{
    EXPECT_EQ(TMatchHelper::Entries(DateWords).count(QStringLiteral("OKFDATUM")), 4);
    EXPECT_EQ(TMatchHelper::Entries(DebitSections).count(QStringLiteral("OTHERWITHDRAWALS")), 2);
    const QStringList& months = TMatchHelper::Entries(MonthNames);
    EXPECT_EQ(months.indexOf(QStringLiteral("MAY")), 4);
    EXPECT_EQ(months.lastIndexOf(QStringLiteral("MAY")), 16);
    EXPECT_EQ(TMatchHelper::Entries(MonthAbbreviations), months.mid(0, 12));
}

}  // namespace

namespace {

// The continental additions and those of further countries extend the
// shipped lists without repeating an entry of them or of each other, and the
// unions hold the shipped list first, then the continental and then the
// further additions.
TEST(AddedVocabularyTest, AdditionsAreNewAndFollowTheShippedLists)
{
    const struct {
        const char* name;
        QList<const QString*> parts;   // shipped first, then the additions
        const QString* all;
        const QString* alsoAtTheEnd = nullptr;   // a list the union ends with
    } cases[] = {
        // "Value Date" of the shipped date list is named a value date too.
        {"date", {&DateWords, &ContinentalDateWords, &ValueDateWords, &InternationalDateWords}, &DateTitleWords,
         &InternationalValueDateWords},
        {"value date", {&ValueDateWords, &InternationalValueDateWords}, &ValueDateTitleWords},
        {"debit", {&DebitWords, &ContinentalDebitWords, &InternationalDebitWords}, &DebitTitleWords},
        {"credit", {&CreditWords, &ContinentalCreditWords, &InternationalCreditWords}, &CreditTitleWords},
        {"amount", {&AmountWords, &ContinentalAmountWords, &InternationalAmountWords}, &AmountTitleWords},
        {"description", {&DescriptionWords, &ContinentalDescriptionWords, &InternationalDescriptionWords},
         &DescriptionTitleWords},
        {"balance", {&BalanceWords, &ContinentalBalanceWords, &InternationalBalanceWords}, &BalanceTitleWords},
        {"direction title", {&DirectionTitleWords, &InternationalDirectionTitleWords}, &DirectionColumnTitleWords},
        {"debit marker", {&DebitTypeWords, &DebitMarkerWords, &InternationalDebitMarkerWords},
         &DebitDirectionWords},
        {"credit marker", {&CreditTypeWords, &CreditMarkerWords, &InternationalCreditMarkerWords},
         &CreditDirectionWords},
        {"line", {&SkipLineWords, &ContinentalBalanceLineWords, &StatementTotalLineWords,
                  &InternationalBalanceLineWords}, &NonTransactionLineWords},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList seen = TMatchHelper::Entries(*c.parts.front());
        for (qsizetype k = 1; k < c.parts.size(); ++k) {
            const QStringList& added = TMatchHelper::Entries(*c.parts.at(k));
            ASSERT_FALSE(added.isEmpty());
            for (const QString& entry : added) {
                EXPECT_FALSE(entry.isEmpty());
                EXPECT_FALSE(seen.contains(entry)) << entry.toStdString();
            }
            seen += added;
        }
        if (c.alsoAtTheEnd)
            seen += TMatchHelper::Entries(*c.alsoAtTheEnd);
        EXPECT_EQ(TMatchHelper::Entries(*c.all), seen);
    }
}

// Words of further countries name their columns and lines in every mode the
// heading and column logic matches them in.
TEST(AddedVocabularyTest, FurtherCountriesWords)
{
    const struct {
        const char* title;
        const QString* words;
    } exact[] = {
        {"Data operazione", &DateTitleWords}, {"Data księgowania", &DateTitleWords},
        {"Datum zaúčtování", &DateTitleWords}, {"Könyvelés dátuma", &DateTitleWords},
        {"取引日", &DateTitleWords}, {"Data waluty", &ValueDateTitleWords}, {"Értéknap", &ValueDateTitleWords},
        {"D/K", &DirectionColumnTitleWords},
    };
    for (const auto& c : exact)
        EXPECT_TRUE(TMatchHelper::Match(QString::fromUtf8(c.title), *c.words, true)) << c.title;
    const struct {
        const char* title;
        const QString* words;
    } contained[] = {
        {"Obciążenia (PLN)", &DebitTitleWords}, {"Jóváírások", &CreditTitleWords}, {"Kwota operacji", &AmountTitleWords},
        {"Částka v Kč", &AmountTitleWords}, {"Narration", &DescriptionTitleWords}, {"Egyenleg (HUF)", &BalanceTitleWords},
        {"差引残高", &BalanceTitleWords}, {"お引出し", &AddedHeadingWords},
    };
    for (const auto& c : contained)
        EXPECT_TRUE(TMatchHelper::Match(QString::fromUtf8(c.title), *c.words)) << c.title;
    for (const char* line : {"Saldo początkowe", "Nyitó egyenleg", "SALDO DO DIA", "Brought Forward", "前月繰越"})
        EXPECT_TRUE(TMatchHelper::Match(QString::fromUtf8(line), NonTransactionLineWords)) << line;
    EXPECT_TRUE(TMatchHelper::Match(QStringLiteral("K"), CreditDirectionWords, true));
}

// Direction titles are matched exactly, with or without their slash: a title
// merely holding the letters is no direction column.
TEST(AddedVocabularyTest, DirectionTitles)
{
    for (const char* title : {"S/H", "Soll/Haben", "Af Bij", "Af/Bij", "D/C", "DR/CR", "+/-", "Dare/Avere"}) {
        EXPECT_TRUE(TMatchHelper::Match(QString::fromUtf8(title), DirectionTitleWords, true)) << title;
        // The column mapping compares titles with their punctuation.
        EXPECT_EQ(TMatchHelper::MatchList({QString::fromUtf8(title)}, DirectionTitleWords, true, false), 0)
            << title;
    }
    for (const char* title : {"CASH", "Shop", "Bij", "Debit/Credit Amount"})
        EXPECT_FALSE(TMatchHelper::Match(QString::fromUtf8(title), DirectionTitleWords, true)) << title;
}

}  // namespace
