#pragma once

#include "BalanceCheck.h"
#include "ParsedStatement.h"
#include "ParsedTransaction.h"
#include "PDFStatementParser.h"
#include "QIFParser.h"
#include "ReviewList.h"
#include "SessionTexts.h"
#include "SessionToolkit.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class IPasswordPrompt;

// The balance check of one statement the session read.
struct TStatementBalanceCheck {
    QString File;
    TBalanceCheckResult Result;
};

// The options that steer parsing and output. Their values at first start are
// the defaults below.
struct TSessionOptions {
    QString InputDateFormat = QStringLiteral("M/D/Y");
    int Year = 0;  // the current year, set by the session
    // Whether the user chose Year (the --year option, an edit of the year
    // box: YearChanged). Until then Year is only the current year, and each
    // statement's rows printed without a year take the year of the
    // statement's own closing or period date; a chosen year is used as
    // given.
    bool YearChosen = false;
    int Target = 0;
    QString AccountName = QStringLiteral("Checking");
    QString AccountType = QStringLiteral("Bank");
    QString QIFDateFormat = QStringLiteral("MM/DD'YYYY");
    QStringList QIFDateFormatList = {"MM/DD'YYYY", "MM/DD/YYYY", "DD/MM/YYYY", "YYYY-MM-DD"};
    QString AmountFormat = QStringLiteral("0.00");
    QString SharesFormat = QStringLiteral("0.000000");
    bool MarkAllCleared = true;
    QString Encoding = QStringLiteral("Western");
    bool OpenAfterSave = false;
    QString FileBox;  // empty: the box shows its placeholder

    static const QStringList InputDateFormats;
    static const QStringList AccountTypes;
    static const QStringList AmountFormats;
    static const QStringList SharesFormats;
    static const QStringList Encodings;
};

// The conversion session: the transactions of the last load, the review list
// through which the user selects and corrects them, and the options; it loads
// statements and converts the checked rows to a QIF file. The main window
// binds it to controls; every command can be called without a window, and
// TCommandLineConversion drives it from the command line.
class TConversionSession {
public:
    // Shown when a statement yields no transactions, in English (the command
    // line's text; the window shows the session's text in its language).
    static const QString NoTextDataMessage;

    explicit TConversionSession(ISessionToolkit& toolkit);
    ~TConversionSession();

    TConversionSession(const TConversionSession&) = delete;
    TConversionSession& operator=(const TConversionSession&) = delete;

    TSessionOptions& Options() { return FOptions; }
    // The year the year box shows: the one the user chose, else the year of
    // the latest row loaded (rows take theirs from the statement), else the
    // options' year.
    int ShownYear() const;
    ISessionToolkit& Toolkit() { return FToolkit; }
    // The texts the session shows, by language key; the window's translation
    // pass replaces them.
    TSessionTexts& Texts() { return FTexts; }
    const TSessionTexts& Texts() const { return FTexts; }
    const QList<TParsedTransaction*>& Transactions() const { return FTransactions; }
    const QList<TReviewRow>& Rows() const { return FReviewList.Rows(); }
    const TReviewList& ReviewList() const { return FReviewList; }
    // The balance checks of the statements of the current load that print
    // balances, in the order read; every review row carries its own mark
    // (TReviewRow::Balance). Emptied with the list.
    const QList<TStatementBalanceCheck>& BalanceChecks() const { return FBalanceChecks; }
    TBalanceMark BalanceMark(const TParsedTransaction& transaction) const;
    // A view over the review list is told of its changes.
    void SetReviewObserver(IReviewListObserver* observer) { FReviewList.SetObserver(observer); }
    // Whether review rows carry their display texts (a window shows them).
    void SetReviewTextsShown(bool shown) { FReviewList.SetShowsTexts(shown); }
    // The review list's column captions in the window's language.
    bool TranslateColumnCaption(quint16 key, const QString& text) { return FReviewList.TranslateCaption(key, text); }
    // The balance check's line for the user, the rows named by their numbers
    // in the review list.
    QString BalanceSummary(const TBalanceCheckResult& check) const;
    // Appends transactions to the session, which then owns them (the review
    // list shows them after the next UpdateTransactionsView).
    void AddTransactions(const QList<TParsedTransaction*>& transactions) { FTransactions += transactions; }
    // Asked for a password when a statement needs one; none by default.
    void SetPasswordPrompt(IPasswordPrompt* prompt) { FPasswordPrompt = prompt; }
    // The folder holding column-mapping profiles ("<name>.csvmap").
    QString ProfilesFolder;
    QString SelectedProfile;

    // Where the dialogs start, as an earlier run left them: the open dialog in
    // the folder of the file loaded last, proposing that file while the file
    // box is empty; the save dialog in the folder of the file saved last.
    void SetOpenDialogStart(const QString& folder, const QString& fileName);
    void SetSaveDialogFolder(const QString& folder) { FSaveDialogFolder = folder; }
    // The file Convert saved last; empty before the first save.
    const QString& LastSavedPath() const { return FLastSavedPath; }
    // What the last save has to tell beside the file: the rows it wrote with
    // characters the code page cannot hold; empty when there are none.
    const QString& SaveNote() const { return FSaveNote; }

    // The statements of the current load, in the order read (their
    // transactions are the session's).
    const std::vector<TParsedStatement>& Statements() const { return FStatements; }
    // What a parse is told: the date order and the year of the options.
    TParseSettings ParseSettings() const;

    // Session operations.
    int ParsePDFFile(const QString& aFileName, bool clearbeforeparse);
    void LoadInputFile(const QString& aFileName);
    void UpdateTransactionsView();
    void ClearListView();
    void AdjustYear(int newyear);
    QList<TParsedTransaction*> PrepareTransactionList() const;
    bool SaveQIFFile(const QString& aFileName);
    // The writer's options for the session's options.
    TQIFOutputOptions OutputOptions() const;

    // User commands. Each returns false when it was refused (another command
    // or a long operation is running) or stopped on an error, which it has
    // then reported through the toolkit; nothing escapes from a command.
    bool Browse();
    // Loads files as if they had been chosen in Browse's dialog (files
    // dropped onto the window).
    bool LoadFiles(const QStringList& files);
    bool EnterInFileBox();
    bool Convert();
    bool InputDateFormatChanged(const QString& format);
    bool YearChanged(int year);
    bool TargetChanged(int target);
    bool ToggleRowSign(int row);
    bool ChangeSigns();
    bool SelectAll(bool checked);
    bool SetRowChecked(int row, bool checked);
    // Reorders the rows (sorting); the transactions keep their order.
    bool SetRowOrder(const QList<int>& newOrderOfOldRows);
    // A click on a column heading of the review list.
    bool SortByColumn(int column);
    // Runs a command of the window that is no session operation (a dialog,
    // a language change, an update check) behind the same gate as the
    // session's commands: refused (false) while anything runs, and nothing
    // else runs while it does. Its errors are reported like theirs.
    bool RunWindowCommand(const std::function<void()>& command);
    // Whether a command, a load or another long operation is running.
    bool IsBusy() const { return FBusyDepth > 0 || FCommandDepth > 0; }
    // Whether a load runs (reading away from the window's thread).
    bool IsLoading() const { return FLoad != nullptr; }
    // Stops the load that runs, within a page; the session stays as it was
    // before the load. Nothing when none runs.
    void CancelLoad();

    bool FileBoxNamesFile() const;
    static QString QIFFileNameFor(const QString& chosenName);
    // Only PDF statements are loaded: the extension decides, in any letter case.
    static bool IsPdfFileName(const QString& fileName);

private:
    class BusyScope;
    struct TLoad;

    template <class Command>
    bool RunCommand(Command&& command);
    template <class Command>
    bool RunLoadCommand(Command&& command);
    void ReportError(const std::exception_ptr& error);
    // Loads (SessionLoad.cpp).
    std::shared_ptr<TLoad> NewLoad() const;
    void StartLoad(std::shared_ptr<TLoad> load);
    static void ReadLoad(TLoad& load, ISessionToolkit& toolkit);
    void FinishLoad(TLoad& load);
    void BrowseFiles();
    void LoadChosenFiles(const QStringList& files);
    void PDFParseCallback(int stage, const QString& stext, const TParseProgress& progress);
    TPDFParserCallback ParseCallback();
    // Takes a parsed statement into the load; its transactions join the
    // session's. Tells the user when it has none and informWhenEmpty is set.
    // The number of transactions it brought.
    int TakeStatement(TParsedStatement statement, bool informWhenEmpty);
    QString CharactersNotHeldNote(const QList<TParsedTransaction*>& written, const TQIFOutputOptions& output) const;

    ISessionToolkit& FToolkit;
    TSessionOptions FOptions;
    TSessionTexts FTexts;
    // The account the transactions of every statement of a load join.
    std::unique_ptr<TParsedAccount> FLoadAccount;
    QList<TParsedTransaction*> FTransactions;  // owned
    std::vector<TParsedStatement> FStatements;
    QList<TStatementBalanceCheck> FBalanceChecks;
    TReviewList FReviewList;
    IPasswordPrompt* FPasswordPrompt = nullptr;
    QString FOpenDialogFolder;
    QString FOpenDialogFileName;
    QString FSaveDialogFolder;
    QString FLastSavedPath;
    QString FSaveNote;
    int FBusyDepth = 0;
    int FCommandDepth = 0;
    std::shared_ptr<TLoad> FLoad;   // the load that runs
    bool FLoadFailedAtOnce = false;
};
