#include "Hints.h"

#include "MatchHelper.h"

namespace {

// One row of the hint table: a vocabulary of key words and its hint. A row
// without a hint stops the search, so the default hint applies.
struct THintRow {
    const char* Keys;
    const char* Hint;
};

// Tried in this order; the first row whose key a control name contains decides.
constexpr THintRow HintTable[] = {
    {R"("AmountSign")",
     "Use Change +/- to reverse amount signs for whole file. Useful for credit card files with positive amounts for "
     "expenses"},
    {R"("AccountType")",
     "Account Type is important as the account type from your file is used to show you existing accounts"},
    {R"("AccountNumber","Account#")",
     "Account ID(#,number) is important for multiple accounts. Use different number for different accounts."},
    {R"("AccountName")",
     "Account Name on the QIF file must match the account name in the accounting software. Check the tutorial for "
     "all details."},
    {R"("AmountFormat")",
     "Amount format should changed only if specifically needed, your system settings (decimal separator) are used by "
     "default."},
    {R"("Balance")",
     "Balance is not important as you are importing transactions, buy you can set it your software uses it."},
    {R"("BankID")", "Bank ID can be any number, unless you specifically want to set it."},
    {R"("BranchID")", "Branch ID is optional in most cases, and you can set it if needed by your accounting software."},
    {R"("Currency")", nullptr},
    {R"("Cleared")", "To set imported transactions as cleared, use the \"Mark transactions as cleared\" checkbox."},
    {R"("DateFormat")",
     "Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and other software may expect "
     "your system date format."},
    {R"("DeterministicReference")",
     "Unless assigned from your file, references are generated to be unique to guarantee import. When files overlap, "
     "try to set the \"Generate the reference from date, amount, payee, check\"."},
    {R"("DetectCreditCard")",
     "Some credit card files have expenses as positive amounts. For some cases this can be detected and reversed. Use "
     "\"Change +/-\" to make expenses negative."},
    {R"("Duplicate")",
     "When payee or memo is missing, fill payee or memo from each other. This helps as different software may show "
     "only payee or memo during import."},
    {R"("Encoding")", "For non-lating characters, use Encoding to save the file in expected codepage."},
    {R"("FieldSeparator")",
     "CSV files separate fields with coma, semicolon or tab. If the coverter does not detect it correctly, set it "
     "manually."},
    {R"("INTUBID")", "INTU.BID defines bank label shown during import. Keep default value if your bank is not listed."},
    {R"("LimitMemo")", "Some software does not import long memos, for example, Quicken limits memo to 63 characters."},
    {R"("NoBodyDetection")",
     "Some CSV files have additional info that is skipped. If actual transactions are skipped set \"Parse as is\" "
     "checkbox."},
    {R"("OpenAfter")",
     "Set \"Open After Save\" to open application handling converted files to start import right after the "
     "conversion."},
    {R"("ShareFormat")",
     "Shares format should changed only if specifically needed, your system settings (decimal separator) are used by "
     "default."},
    {R"("Target")",
     "Accounting software has different expectactions for the same format. Choose correct application before "
     "converting."},
};

QString HintFromTable(const QString& name)
{
    for (const THintRow& row : HintTable) {
        if (TMatchHelper::Match(name, QString::fromLatin1(row.Keys)))
            return row.Hint ? QString::fromLatin1(row.Hint) : QString();
    }
    return QString();
}

}  // namespace

const QString THintHelper::DefaultHint = QStringLiteral(
    "Hover your mouse over things that are not clear. Visit Help page to see a brief introduction about how the "
    "process works");

THintPackage THintHelper::GetHint(const QString& s, const QString& /*product*/)
{
    THintPackage package;
    if (!s.isEmpty())
        package.Hint = HintFromTable(s);
    if (package.Hint.isEmpty())
        package.Hint = DefaultHint;
    return package;
}
