#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class TParsedAccount;

// Where a transaction was read on its statement: the page and the boxes of
// the texts it came from, in page points with y growing downwards. Kept for
// showing the user where a row came from; no output writes it.
struct TTransactionSource {
    enum TRole { Date, Description, Amount, Other };
    struct TBox {
        TRole Role = Other;
        QRect Box;
    };
    int Page = 0;   // 1-based; 0: not read from a page
    QList<TBox> Boxes;

    // The boxes of one role, in the order read.
    QList<QRect> BoxesOf(TRole role) const;
};

// One bank, card or investment transaction. Every setter stores the value and
// marks the transaction touched. A transaction belongs to at most one account
// and leaves it when destroyed.
class TParsedTransaction {
public:
    TParsedTransaction();
    explicit TParsedTransaction(TParsedAccount* anAccount);
    TParsedTransaction(const QString& anAccountLabel, const QString& aFileName);
    virtual ~TParsedTransaction();

    TParsedTransaction(const TParsedTransaction&) = delete;
    TParsedTransaction& operator=(const TParsedTransaction&) = delete;

    // Stored properties.
    int Row() const { return FRow; }
    void SetRow(int v) { FRow = v; SetTouched(); }
    int Id() const { return FId; }
    void SetId(int v) { FId = v; SetTouched(); }
    QString RawDate() const { return FRawDate; }
    void SetRawDate(const QString& v) { FRawDate = v; SetTouched(); }
    double Date() const { return FDate; }
    void SetDate(double v);
    double SettleDate() const { return FSettleDate; }
    void SetSettleDate(double v) { FSettleDate = v; SetTouched(); }
    double TradeDate() const { return FTradeDate; }
    void SetTradeDate(double v) { FTradeDate = v; SetTouched(); }
    double InitiatedDate() const { return FInitiatedDate; }
    void SetInitiatedDate(double v) { FInitiatedDate = v; SetTouched(); }
    int TransactionType() const { return FTransactionType; }
    void SetTransactionType(int v) { FTransactionType = v; SetTouched(); }
    double AmountIn() const { return FAmountIn; }
    void SetAmountIn(double v) { FAmountIn = v; FHasAmount = true; SetTouched(); }
    double AmountOut() const { return FAmountOut; }
    void SetAmountOut(double v) { FAmountOut = v; FHasAmount = true; SetTouched(); }
    int Category() const { return FCategory; }
    void SetCategory(int v) { FCategory = v; SetTouched(); }
    QString RawCategory() const { return FRawCategory; }
    void SetRawCategory(const QString& v);
    QString RawClass() const { return FRawClass; }
    void SetRawClass(const QString& v) { FRawClass = v; SetTouched(); }
    QString ParentClass() const { return FParentClass; }
    void SetParentClass(const QString& v) { FParentClass = v; SetTouched(); }
    QString IIFType() const { return FIIFType; }
    void SetIIFType(const QString& v) { FIIFType = v; SetTouched(); }
    QString RawJustCategory() const { return FRawJustCategory; }
    void SetRawJustCategory(const QString& v) { FRawJustCategory = v; SetTouched(); }
    QString RawTag() const { return FRawTag; }
    // The tag list is written straight to the field: it does not mark the transaction touched.
    void SetRawTag(const QString& v) { FRawTag = v; }
    QString Memo() const { return FMemo; }
    void SetMemo(const QString& v) { FMemo = v; FHasMemo = true; SetTouched(); }
    QString Payee() const { return FPayee; }
    void SetPayee(const QString& v) { FPayee = v; SetTouched(); }
    QString Name() const { return FName; }
    void SetName(const QString& v) { FName = v; SetTouched(); }
    QString NameType() const { return FNameType; }
    void SetNameType(const QString& v) { FNameType = v; SetTouched(); }
    QString Reference() const { return FReference; }
    void SetReference(const QString& v) { FReference = v; SetTouched(); }
    QString Reference2() const { return FReference2; }
    void SetReference2(const QString& v) { FReference2 = v; SetTouched(); }
    QString CheckNum() const { return FCheckNum; }
    void SetCheckNum(const QString& v) { FCheckNum = v; SetTouched(); }
    QString TransType() const { return FTransType; }
    void SetTransType(const QString& v) { FTransType = v; SetTouched(); }
    int AlreadyAdded() const { return FAlreadyAdded; }
    void SetAlreadyAdded(int v) { FAlreadyAdded = v; SetTouched(); }
    TParsedAccount* Account() const { return FAccount; }
    double Balance() const { return FBalance; }
    void SetBalance(double v) { FBalance = v; SetTouched(); }
    QString Address() const { return FAddress; }
    void SetAddress(const QString& v) { FAddress = v; SetTouched(); }
    QString Cleared() const { return FCleared; }
    void SetCleared(const QString& v) { FCleared = v; SetTouched(); }
    QString Reimbursed() const { return FReimbursed; }
    void SetReimbursed(const QString& v) { FReimbursed = v; SetTouched(); }
    QString InvestmentAction() const { return FInvestmentAction; }
    void SetInvestmentAction(const QString& v) { FInvestmentAction = v; SetTouched(); }
    QString RawInvestmentAction() const { return FRawInvestmentAction; }
    void SetRawInvestmentAction(const QString& v) { FRawInvestmentAction = v; }
    QString SecurityName() const { return FSecurityName; }
    void SetSecurityName(const QString& v) { FSecurityName = v; SetTouched(); }
    QString SecurityID() const { return FSecurityID; }
    void SetSecurityID(const QString& v) { FSecurityID = v; SetTouched(); }
    QString Ticker() const { return FTicker; }
    void SetTicker(const QString& v) { FTicker = v; SetTouched(); }
    QString SecurityType() const { return FSecurityType; }
    void SetSecurityType(const QString& v) { FSecurityType = v; SetTouched(); }
    double Price() const;
    void SetPrice(double v) { FPrice = v; SetTouched(); }
    double Quantity() const { return FQuantity; }
    void SetQuantity(double v) { FQuantity = v; SetTouched(); }
    double Commission() const { return FCommission; }
    void SetCommission(double v) { FCommission = v; SetTouched(); }
    double AmountTransferred() const { return FAmountTransferred; }
    void SetAmountTransferred(double v) { FAmountTransferred = v; SetTouched(); }
    QList<TParsedTransaction*>& Split();
    // The split parts, for reading (empty when there are none).
    const QList<TParsedTransaction*>& SplitParts() const
    {
        static const QList<TParsedTransaction*> none;
        return FSplit ? *FSplit : none;
    }
    // Whether the split list exists and holds parts (reading it does not create it).
    bool HasSplits() const { return FSplit && !FSplit->isEmpty(); }
    bool SplitPart() const { return FSplitPart; }
    void SetSplitPart(bool v) { FSplitPart = v; SetTouched(); }
    bool SplitParent() const { return FSplitParent; }
    void SetSplitParent(bool v) { FSplitParent = v; SetTouched(); }
    double SplitAmount() const;
    void SetSplitAmount(double v) { FSplitAmount = v; SetTouched(); }
    double Fees() const { return FFees; }
    void SetFees(double v) { FFees = v; SetTouched(); }
    double Markup() const { return FMarkup; }
    void SetMarkup(double v) { FMarkup = v; SetTouched(); }
    QString OptionSellType() const { return FOptionSellType; }
    void SetOptionSellType(const QString& v) { FOptionSellType = v; SetTouched(); }
    QString OptionBuyType() const { return FOptionBuyType; }
    void SetOptionBuyType(const QString& v) { FOptionBuyType = v; SetTouched(); }
    bool IsAdjustment() const { return FIsAdjustment; }
    void SetIsAdjustment(bool v) { FIsAdjustment = v; SetTouched(); }
    QString Entry() const { return FEntry; }
    void SetEntry(const QString& v) { FEntry = v; SetTouched(); }
    bool Billable() const { return FBillable; }
    void SetBillable(bool v) { FBillable = v; SetTouched(); }
    bool HasCategory() const { return FHasCategory; }
    bool HasMemo() const { return FHasMemo; }
    bool HasAmount() const { return FHasAmount; }
    bool HasCategoryOrMemo() const { return FHasCategory || FHasMemo; }

    // Derived properties.
    double Amount() const { return FAmountIn - FAmountOut; }
    void SetAmount(double x);
    QString Description() const;
    QString DescriptionOriginal() const { return Description(); }
    QString Notes() const;
    QString NotesWithoutCategory() const;
    QString ClassTag() const;
    QString FileName() const;
    QString AccountName() const;
    QString BankID() const;
    QString BranchID() const;
    QString AccountRawType() const;
    QString Currency() const;
    QString IntuBID() const;
    QString FinancialOrganization() const;
    QString FinancialOrganizationID() const;
    QString AccountID() const;
    quint8 AccountType() const;
    double AccountBalance() const;
    QString ParentAccountID() const;
    QString ParentAccountName() const;
    QString ParentAccountType() const;

    TParsedAccount* AssignAccount(const QString& anAccountLabel, const QString& aFileName);
    TParsedAccount* SwitchAccount(TParsedAccount* A);
    int AddSplitTransaction(TParsedTransaction* T);
    double GetSplitAmounts(int part) const;
    QString GetSplitCategory(int part) const;
    // Exchanges the money sides and negates the amount of every split part.
    void ReverseSign();

    void SetTouched() { FTouched = true; }
    void SetNotTouched() { FTouched = false; }
    bool isTouched() const { return FTouched; }

    // Where the transaction was read (not part of the record: setting it
    // leaves the transaction untouched).
    const TTransactionSource& Source() const { return FSource; }
    TTransactionSource& Source() { return FSource; }

private:
    friend class TParsedAccount;

    int FRow = 0;
    int FId = 0;
    QString FRawDate;
    double FDate = 0;
    double FSettleDate = 0;
    double FTradeDate = 0;
    double FInitiatedDate = 0;
    int FTransactionType = 0;
    double FAmountIn = 0;
    double FAmountOut = 0;
    int FCategory = 0;
    QString FRawCategory;
    QString FRawClass;
    QString FParentClass;
    QString FIIFType;
    QString FRawJustCategory;
    QString FRawTag;
    QString FMemo;
    QString FPayee;
    QString FName;
    QString FNameType;
    QString FReference;
    QString FReference2;
    QString FCheckNum;
    QString FTransType;
    int FAlreadyAdded = 0;
    TParsedAccount* FAccount = nullptr;
    double FBalance = 0;
    QString FAddress;
    QString FCleared;
    QString FReimbursed;
    QString FInvestmentAction;
    QString FRawInvestmentAction;
    QString FSecurityName;
    QString FSecurityID;
    QString FTicker;
    QString FSecurityType;
    double FPrice = 0;
    double FQuantity = 0;
    double FCommission = 0;
    double FAmountTransferred = 0;
    bool FTouched = false;
    std::unique_ptr<QList<TParsedTransaction*>> FSplit;
    bool FSplitPart = false;
    bool FSplitParent = false;
    double FSplitAmount = 0;
    double FFees = 0;
    double FMarkup = 0;
    QString FOptionSellType;
    QString FOptionBuyType;
    bool FIsAdjustment = false;
    QString FEntry;
    bool FBillable = false;
    bool FHasCategory = false;
    bool FHasMemo = false;
    bool FHasAmount = false;
    TTransactionSource FSource;
};

// The account a transaction belongs to. An account frees its transactions when
// it is destroyed; it registers itself with the AccountRegistry on creation,
// unless it is the account of one parsed statement, which keeps it apart from
// every other (two statements parsed at once never share a list).
class TParsedAccount {
public:
    using NotifyEvent = std::function<void(TParsedAccount* sender)>;
    enum TRegistration { Registered, Unregistered };

    explicit TParsedAccount(const QString& aFileName, TRegistration registration = Registered);
    virtual ~TParsedAccount();

    TParsedAccount(const TParsedAccount&) = delete;
    TParsedAccount& operator=(const TParsedAccount&) = delete;

    // Earliest and latest transaction date (0: none yet).
    double MinDate() const;
    double MaxDate() const;
    QString AccountName;
    QString BankID;
    QString BranchID;
    QString AccountID;
    QString SubAccountID;
    QString AccountRawType;
    quint8 AccountType = 0;
    QString Currency;
    QString RawBalance;
    double Balance = 0;
    QString FileName;
    QString IntuBID;
    QString FinancialOrganization;
    QString FinancialOrganizationID;
    QString TargetAccountName;
    QString TargetAccountID;
    QString TargetAccountRawType;
    QString ListID;
    TParsedAccount* ParentAccount = nullptr;

    // The account's transactions in the order added (not owned by the list).
    const QList<TParsedTransaction*>& Transactions() const { return FTransactions; }
    const QList<NotifyEvent>& Notifiers() const { return FNotifiers; }

    void AddTransaction(TParsedTransaction* T);
    void RemoveTransaction(TParsedTransaction* T);
    bool HasTransactions() const { return !FTransactions.isEmpty(); }
    void UpdateMinMaxDateForTransaction(const TParsedTransaction* T);
    void RefreshMinMaxDate();
    QString AccountLabel() const;
    static QString GetAccountLabel(const QString& AName, const QString& AId, const QString& ARawType);
    QString GetAccountID() const;
    QString FinalAccountType() const;
    static quint8 GetAccountType(const QString& s);
    void AddViewNotify(NotifyEvent NotifyProc);

private:
    void EnsureMinMaxDate() const;

    bool FRegistered = true;
    double FMinDate = 0;
    double FMaxDate = 0;
    bool FMinMaxStale = false;  // transactions left since the range was worked out
    QList<TParsedTransaction*> FTransactions;
    QList<NotifyEvent> FNotifiers;
};

// The process-wide list of every account in creation order. It does not own
// the accounts, but at process end it destroys those still in it, last first.
class TAccountRegistry {
public:
    ~TAccountRegistry();
    const QList<TParsedAccount*>& Accounts() const { return FAccounts; }
    int Count() const { return FAccounts.size(); }
    // The first account in creation order whose AccountLabel is `label`
    // (compared exactly); when there is none, a new account for `fileName`.
    TParsedAccount* AccountFor(const QString& label, const QString& fileName);
    // Destroys every account still registered, last first (also for tests).
    void DestroyAll();

private:
    friend class TParsedAccount;
    QList<TParsedAccount*> FAccounts;
};

TAccountRegistry& AccountRegistry();
