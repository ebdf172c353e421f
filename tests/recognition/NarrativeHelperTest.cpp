#include "DateHelper.h"
#include "DateStateTest.h"
#include "NarrativeHelper.h"

#include <gtest/gtest.h>

namespace {

using NarrativeHelperTest = DateStateTest;

struct NarrativeCase {
    const char* narrative;
    const char* memo;
    const char* payee;
};

TEST_F(NarrativeHelperTest, MemoAndPayeeOfBankNarratives)
{
    const NarrativeCase cases[] = {
        {"DEBIT CARD PURCHASE AT WALMART #1234 NEW YORK", "WALMART  1234 NEW YORK", "WALMART NEW YORK"},
        {"VISA DDA PUR AUT 123456 WALMART STORE 1234 NEW YORK NY",
         "VISA DDA PUR AUT 123456 WALMART STORE 1234 NEW YORK NY", "WALMART STORE NEW YORK NY"},
        {"POS PURCHASE 03/07 10:30A STARBUCKS 123 SEATTLE", "POS PURCHASE 03/07 10:30A STARBUCKS 123 SEATTLE",
         "STARBUCKS SEATTLE"},
        {"ONLINE TRANSFER TO SAVINGS XXXXXX1234 REF #IB0123", "ONLINE TRANSFER TO SAVINGS XXXXXX1234 REF  IB0123",
         "SAVINGS REF IB0123"},
        {"ACH DEBIT ELECTRIC CO 1234567890", "ACH DEBIT ELECTRIC CO 1234567890", "ELECTRIC CO 1234567890"},
        {"03/07/2017 AMAZON MARKETPLACE", "AMAZON MARKETPLACE", "AMAZON MARKETPLACE"},
        {"AMAZON MARKETPLACE 03/07/2017", "AMAZON MARKETPLACE", "AMAZON MARKETPLACE"},
        {"CHECKCARD 0307 SHELL OIL 12345678 HOUSTON TX", "CHECKCARD 0307 SHELL OIL 12345678 HOUSTON TX",
         "SHELL OIL HOUSTON TX"},
        {"1234", "1234", "1234"},
        // Bank phrases go whatever their case.
        {"Direct Debit to ACME INSURANCE", "ACME INSURANCE", "ACME INSURANCE"},
        {"direct debit to acme insurance", "acme insurance", "acme insurance"},
        {"Online Bill Payment, CITY WATER ^REF", "CITY WATER REF", "CITY WATER REF"},
        // A leading date needs eight characters; a trailing one ten and a space.
        {"03/07/17 AMAZON", "AMAZON", "AMAZON"},
        {"3/07/17 AMAZON", "3/07/17 AMAZON", "AMAZON"},
        {"03/07 AMAZON", "03/07 AMAZON", "AMAZON"},
        {"AMAZON MARKET03/07/2017", "AMAZON MARKET03/07/2017", "AMAZON MARKET03/07/2017"},
        // Lead-ins take the codes after them: a time's A or P, a one-letter
        // code, and a following "AT ".
        {"POS PURCHASE 1234 AT SHELL", "POS PURCHASE 1234 AT SHELL", "SHELL"},
        {"MOBILE PURCHASE 9:15P X4410 TARGET", "MOBILE PURCHASE 9:15P X4410 TARGET", "TARGET"},
        {"pos purchase 03/07 starbucks", "pos purchase 03/07 starbucks", "starbucks"},
        {"CASH WITHDRAWAL", "CASH WITHDRAWAL", "CASH WITHDRAWAL"},  // nothing to skip: it stays
        {"DEBIT CARD PURCHASE", "DEBIT CARD PURCHASE", "DEBIT CARD PURCHASE"},  // nothing left: the memo
        {"AT WALMART", "AT WALMART", "WALMART"},
        {"-- WALMART  STORE ", "-- WALMART  STORE", "WALMART STORE"},
        {"7ELEVEN 1234 DALLAS", "7ELEVEN 1234 DALLAS", "ELEVEN DALLAS"},  // a number opening a word goes
        // ... but not one joined to a word by a hyphen: that is a name.
        {"7-ELEVEN 1234 DALLAS TX", "7-ELEVEN 1234 DALLAS TX", "7-ELEVEN DALLAS TX"},
        {"", "", ""},
    };
    for (const NarrativeCase& c : cases) {
        const QString s = QString::fromUtf8(c.narrative);
        EXPECT_EQ(CleanNarrative(s), QString::fromUtf8(c.memo)) << "input: " << c.narrative;
        EXPECT_EQ(ExtractPayee(s), QString::fromUtf8(c.payee)) << "input: " << c.narrative;
    }
}

// A phrase can shorten the text below the length of a trailing date.
TEST_F(NarrativeHelperTest, TrailingDateTestCopesWithShortMemos)
{
    EXPECT_EQ(CleanNarrative("Direct Debit to X"), "X");
    EXPECT_EQ(CleanNarrative("Credit Payment to 03/07/2017"), "03/07/2017");
    EXPECT_EQ(CleanNarrative("^^^^^^^^^^^^"), "");
}

TEST_F(NarrativeHelperTest, CheckNumbers)
{
    struct Case {
        const char* text;
        const char* number;
    };
    const Case cases[] = {
        {"CHECK 1234", "1234"},
        {"CHECK NO. 1043 RENT", "1043"},
        {"CHQ#556", "556"},
        {"CHEQUE NUMBER: 000778", "000778"},
        {"CHECK CARD PURCHASE", ""},
        {"PAYMENT FOR CHECK ORDER 99", ""},
        {"check no. 77", "77"},
        {"CHK 0", ""},
        {"CHECK ABC CHQ 12", "12"},     // the next keyword is sought after the first
        {"CHECK 12-34", "12"},
        {"CHK NBR 4/5", "4"},
        {"CHEQUE", ""},
        {"DEPOSIT 1234", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractCheckNumber(QString::fromUtf8(c.text)), QString::fromUtf8(c.number)) << "input: " << c.text;
}

TEST_F(NarrativeHelperTest, CheckNumberCellsLoseDecoration)
{
    EXPECT_EQ(CleanCheckNumber(" *1234^| "), "1234");
    EXPECT_EQ(CleanCheckNumber("00*12"), "0012");
    EXPECT_EQ(CleanCheckNumber("A-7"), "A-7");
    EXPECT_EQ(CleanCheckNumber(""), "");
}

}  // namespace
