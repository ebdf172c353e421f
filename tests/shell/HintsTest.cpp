#include "Hints.h"

#include <gtest/gtest.h>

namespace {

const QString TargetHint = "Accounting software has different expectactions for the same format. Choose correct "
                           "application before converting.";
const QString AmountSignHint = "Use Change +/- to reverse amount signs for whole file. Useful for credit card files "
                               "with positive amounts for expenses";
const QString AccountIdHint = "Account ID(#,number) is important for multiple accounts. Use different number for "
                              "different accounts.";
const QString AccountNameHint = "Account Name on the QIF file must match the account name in the accounting "
                                "software. Check the tutorial for all details.";
const QString DateFormatHint = "Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and "
                               "other software may expect your system date format.";
const QString ClearedHint = "To set imported transactions as cleared, use the \"Mark transactions as cleared\" "
                            "checkbox.";
const QString OpenAfterHint = "Set \"Open After Save\" to open application handling converted files to start import "
                              "right after the conversion.";
const QString EncodingHint = "For non-lating characters, use Encoding to save the file in expected codepage.";
const QString DefaultHint = "Hover your mouse over things that are not clear. Visit Help page to see a brief "
                            "introduction about how the process works";

struct HintCase {
    const char* name;
    const QString* hint;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << "'" << c.name << "'"; }

class HintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintTest, NameGivesItsHintAndNoButton)
{
    const THintPackage package = THintHelper::GetHint(QString::fromLatin1(GetParam().name), "Tarnwick");
    EXPECT_EQ(package.Hint, *GetParam().hint);
    EXPECT_EQ(package.ButtonURL, "");
}

INSTANTIATE_TEST_SUITE_P(ControlNames, HintTest, ::testing::Values(
    // Contains matching, case ignored.
    HintCase{"cbTarget", &TargetHint},
    HintCase{"ckChangeAmountSign", &AmountSignHint},
    HintCase{"edAccountNumber", &AccountIdHint},
    HintCase{"edAccountName", &AccountNameHint},
    HintCase{"edQIFAccountName", &AccountNameHint},
    HintCase{"EDQIFDATEFORMAT", &DateFormatHint},
    HintCase{"ckMarkAllCleared", &ClearedHint},
    HintCase{"ckOpenAfterSave", &OpenAfterHint},
    HintCase{"cbEncoding", &EncodingHint},
    // Blanks and punctuation in the name do not matter.
    HintCase{"Account Name:", &AccountNameHint},
    HintCase{"open.after-save", &OpenAfterHint},
    // Earlier rows win: a name with both "AmountSign" and "Target" gets the first.
    HintCase{"cbTargetAmountSign", &AmountSignHint},
    // "Currency" ends the search before later rows, but not before earlier ones.
    HintCase{"cbCurrency", &DefaultHint},
    HintCase{"edCurrencyDateFormat", &DefaultHint},
    HintCase{"cbEncodingCurrency", &DefaultHint},
    HintCase{"edCurrencyAccountName", &AccountNameHint},
    // No name, or a name no row knows.
    HintCase{"", &DefaultHint},
    HintCase{"lvImport", &DefaultHint},
    HintCase{"btSave", &DefaultHint}));

}  // namespace
