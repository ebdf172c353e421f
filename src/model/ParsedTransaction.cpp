#include "ParsedTransaction.h"

#include <QElapsedTimer>

#include <cmath>

// ---------------------------------------------------------------- transaction

QList<QRect> TTransactionSource::BoxesOf(TRole role) const
{
    QList<QRect> boxes;
    for (const TBox& box : Boxes)
        if (box.Role == role)
            boxes << box.Box;
    return boxes;
}

TParsedTransaction::TParsedTransaction() = default;

TParsedTransaction::TParsedTransaction(TParsedAccount* anAccount)
{
    if (anAccount)
        anAccount->AddTransaction(this);
}

TParsedTransaction::TParsedTransaction(const QString& anAccountLabel, const QString& aFileName)
{
    AssignAccount(anAccountLabel, aFileName);
}

TParsedTransaction::~TParsedTransaction()
{
    if (FAccount)
        FAccount->RemoveTransaction(this);
}

void TParsedTransaction::SetDate(double v)
{
    FDate = v;
    if (FInitiatedDate == 0)
        FInitiatedDate = v;
    if (FAccount)
        FAccount->UpdateMinMaxDateForTransaction(this);
    SetTouched();
}

void TParsedTransaction::SetRawCategory(const QString& v)
{
    FRawCategory = v;
    FRawJustCategory = v;
    FHasCategory = true;
    SetTouched();
}

void TParsedTransaction::SetAmount(double x)
{
    FAmountIn = 0;
    FAmountOut = 0;
    if (x <= 0)
        FAmountOut = -x;
    else
        FAmountIn = x;
    if (FAmountOut == 0)
        FAmountOut = 0;  // writing 0 leaves +0, never -0
    FHasAmount = true;
    SetTouched();
}

double TParsedTransaction::Price() const
{
    if (FPrice != 0 || FQuantity == 0 || Amount() == 0)
        return FPrice;
    const double price = (std::fabs(Amount()) - std::fabs(FCommission)) / std::fabs(FQuantity);
    return std::nearbyint(price * 10000) / 10000;  // ties to even under the default rounding mode
}

QList<TParsedTransaction*>& TParsedTransaction::Split()
{
    if (!FSplit)
        FSplit = std::make_unique<QList<TParsedTransaction*>>();
    return *FSplit;
}

double TParsedTransaction::SplitAmount() const
{
    if (FSplitParent)
        return 0;
    if (FSplitPart)
        return FSplitAmount;
    return Amount();
}

QString TParsedTransaction::Description() const { return FPayee.isEmpty() ? FMemo : FPayee; }

QString TParsedTransaction::Notes() const { return (FMemo + " " + FReference2).trimmed(); }

QString TParsedTransaction::NotesWithoutCategory() const
{
    if (FPayee.isEmpty())
        return FMemo;
    return FMemo.isEmpty() ? FPayee : FPayee + ": " + FMemo;
}

QString TParsedTransaction::ClassTag() const { return FRawClass.isEmpty() ? FRawTag : FRawClass; }

QString TParsedTransaction::FileName() const { return FAccount ? FAccount->FileName : QString(); }
QString TParsedTransaction::AccountName() const { return FAccount ? FAccount->AccountName : QString(); }
QString TParsedTransaction::BankID() const { return FAccount ? FAccount->BankID : QString(); }
QString TParsedTransaction::BranchID() const { return FAccount ? FAccount->BranchID : QString(); }
QString TParsedTransaction::AccountRawType() const { return FAccount ? FAccount->AccountRawType : QString(); }
QString TParsedTransaction::Currency() const { return FAccount ? FAccount->Currency : QString(); }
QString TParsedTransaction::IntuBID() const { return FAccount ? FAccount->IntuBID : QString(); }
QString TParsedTransaction::FinancialOrganization() const
{
    return FAccount ? FAccount->FinancialOrganization : QString();
}
QString TParsedTransaction::FinancialOrganizationID() const
{
    return FAccount ? FAccount->FinancialOrganizationID : QString();
}
QString TParsedTransaction::AccountID() const { return FAccount ? FAccount->GetAccountID() : QString(); }
quint8 TParsedTransaction::AccountType() const { return FAccount ? FAccount->AccountType : 0; }
double TParsedTransaction::AccountBalance() const { return FAccount ? FAccount->Balance : 0; }

QString TParsedTransaction::ParentAccountID() const
{
    return FAccount && FAccount->ParentAccount ? FAccount->ParentAccount->GetAccountID() : QString();
}
QString TParsedTransaction::ParentAccountName() const
{
    return FAccount && FAccount->ParentAccount ? FAccount->ParentAccount->AccountName : QString();
}
QString TParsedTransaction::ParentAccountType() const
{
    return FAccount && FAccount->ParentAccount ? FAccount->ParentAccount->AccountRawType : QString();
}

TParsedAccount* TParsedTransaction::AssignAccount(const QString& anAccountLabel, const QString& aFileName)
{
    TParsedAccount* found = AccountRegistry().AccountFor(anAccountLabel, aFileName);
    if (found != FAccount) {
        if (FAccount)
            FAccount->RemoveTransaction(this);
        found->AddTransaction(this);
    }
    SetTouched();
    return found;
}

TParsedAccount* TParsedTransaction::SwitchAccount(TParsedAccount* A)
{
    if (!A)
        return A;
    if (A != FAccount) {
        if (FAccount)
            FAccount->RemoveTransaction(this);
        A->AddTransaction(this);
    }
    SetTouched();
    return A;
}

int TParsedTransaction::AddSplitTransaction(TParsedTransaction* T)
{
    if (!T)
        return -1;
    FSplitParent = true;
    T->FSplitPart = true;
    Split().append(T);
    return Split().size() - 1;
}

double TParsedTransaction::GetSplitAmounts(int part) const
{
    if (!FSplit || part < 0 || part >= FSplit->size())
        return 0;
    return FSplit->at(part)->SplitAmount();
}

QString TParsedTransaction::GetSplitCategory(int part) const
{
    if (!FSplit || part < 0 || part >= FSplit->size())
        return QString();
    return FSplit->at(part)->RawCategory();
}

void TParsedTransaction::ReverseSign()
{
    std::swap(FAmountIn, FAmountOut);
    SetTouched();
    if (!FSplit)
        return;
    for (TParsedTransaction* part : *FSplit)
        part->SetSplitAmount(-part->SplitAmount());
}

// -------------------------------------------------------------------- account

TParsedAccount::TParsedAccount(const QString& aFileName, TRegistration registration)
    : FileName(aFileName), FRegistered(registration == Registered)
{
    static const QElapsedTimer ticks = [] { QElapsedTimer t; t.start(); return t; }();
    if (FRegistered)
        AccountRegistry().FAccounts.append(this);
    ListID = QString("A%1-%2").arg(FRegistered ? AccountRegistry().Count() : 0).arg(ticks.elapsed());
}

TParsedAccount::~TParsedAccount()
{
    while (!FTransactions.isEmpty())
        delete FTransactions.last();  // each one removes itself from this account
    if (FRegistered)
        AccountRegistry().FAccounts.removeOne(this);
    for (const NotifyEvent& notify : FNotifiers)
        notify(this);
}

void TParsedAccount::AddTransaction(TParsedTransaction* T)
{
    // A transaction is in this list exactly when this is its account (only
    // AddTransaction and RemoveTransaction change either), so the account
    // answers the membership test without searching a list that may hold
    // tens of thousands of transactions.
    if (!T || T->FAccount == this)
        return;
    FTransactions.append(T);
    T->FAccount = this;
    UpdateMinMaxDateForTransaction(T);
}

void TParsedAccount::RemoveTransaction(TParsedTransaction* T)
{
    // Searched from the end: transactions usually go last first.
    const qsizetype at = FTransactions.lastIndexOf(T);
    if (at < 0)
        return;
    FTransactions.removeAt(at);
    if (T->FAccount == this)
        T->FAccount = nullptr;
    if (!FTransactions.isEmpty()) {
        // The range is worked out again from the remaining transactions when
        // it is next needed: clearing thousands of transactions one by one
        // would otherwise walk the list once per removal.
        FMinMaxStale = true;
    } else if (FMinMaxStale) {
        // The last one keeps the range it had: the range of itself alone.
        FMinDate = FMaxDate = 0;
        FMinMaxStale = false;
        UpdateMinMaxDateForTransaction(T);
    }
}

double TParsedAccount::MinDate() const
{
    EnsureMinMaxDate();
    return FMinDate;
}

double TParsedAccount::MaxDate() const
{
    EnsureMinMaxDate();
    return FMaxDate;
}

void TParsedAccount::EnsureMinMaxDate() const
{
    if (FMinMaxStale)
        const_cast<TParsedAccount*>(this)->RefreshMinMaxDate();
}

void TParsedAccount::UpdateMinMaxDateForTransaction(const TParsedTransaction* T)
{
    EnsureMinMaxDate();
    if (FMinDate == 0 || FMinDate > T->Date())
        FMinDate = T->Date();
    if (T->Date() > FMaxDate)
        FMaxDate = T->Date();
}

void TParsedAccount::RefreshMinMaxDate()
{
    FMinMaxStale = false;
    FMinDate = 0;
    FMaxDate = 0;
    for (const TParsedTransaction* T : FTransactions)
        UpdateMinMaxDateForTransaction(T);
}

QString TParsedAccount::AccountLabel() const
{
    return GetAccountLabel(AccountName, AccountID, AccountRawType);
}

QString TParsedAccount::GetAccountLabel(const QString& AName, const QString& AId, const QString& ARawType)
{
    if (!AName.isEmpty() && !AId.isEmpty())
        return AName + ":" + AId;
    if (!AId.isEmpty())
        return AId;
    if (!AName.isEmpty())
        return AName;
    return ARawType.isEmpty() ? QStringLiteral("Default") : ARawType;
}

QString TParsedAccount::GetAccountID() const
{
    if (AccountID.isEmpty())
        return SubAccountID;
    if (!SubAccountID.isEmpty() && SubAccountID != AccountID)
        return AccountID + "-" + SubAccountID;
    return AccountID;
}

QString TParsedAccount::FinalAccountType() const
{
    return TargetAccountRawType.isEmpty() ? AccountRawType : TargetAccountRawType;
}

quint8 TParsedAccount::GetAccountType(const QString& s)
{
    const QString t = s.toUpper();
    auto any = [&t](std::initializer_list<const char*> words) {
        for (const char* w : words)
            if (t.contains(QLatin1String(w)))
                return true;
        return false;
    };
    if (any({"DEBIT", "BANK", "CREDITUNION"})) return 1;
    if (any({"CHECKING", "CHEQUING"})) return 1;
    if (any({"CASH"})) return 3;
    if (any({"CREDITLINE"})) return 7;
    if (any({"SAVING"})) return 8;
    if (any({"INVESTMENT", "INVST"})) return 4;
    if (any({"VISA", "MASTER", "AMERICAN EXPRESS", "CREDITCARD", "CREDIT CARD", "CCARD"})) return 2;
    return 0;
}

void TParsedAccount::AddViewNotify(NotifyEvent NotifyProc) { FNotifiers.append(std::move(NotifyProc)); }

// ------------------------------------------------------------------- registry

TAccountRegistry::~TAccountRegistry() { DestroyAll(); }

TParsedAccount* TAccountRegistry::AccountFor(const QString& label, const QString& fileName)
{
    for (TParsedAccount* account : FAccounts)
        if (account->AccountLabel() == label)
            return account;
    return new TParsedAccount(fileName);   // it registers itself
}

void TAccountRegistry::DestroyAll()
{
    while (!FAccounts.isEmpty())
        delete FAccounts.last();  // the account removes itself from the list
}

TAccountRegistry& AccountRegistry()
{
    static TAccountRegistry registry;
    return registry;
}
