#include "ConversionSession.h"

#include "Clock.h"
#include "DateSerial.h"
#include "PDFStatementParser.h"
#include "Platform.h"
#include "QIFEncoding.h"
#include "QIFParser.h"
#include "SessionLoad.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

const QStringList TSessionOptions::InputDateFormats = {"M/D/Y", "D/M/Y", "Y/M/D"};
const QStringList TSessionOptions::AccountTypes = {"Bank", "Cash", "CCard", "Invst"};
const QStringList TSessionOptions::AmountFormats = {"0.00;(0.00)", "0.00;-0.00", "#.00;-#.00", ",0.00;,0.00",
                                                    ",#.00;,#.00", "0;-0", "#;-#"};
const QStringList TSessionOptions::SharesFormats = {
    "0.0000", "0.0000;-0.0000", "0.000000;-0.000000", "0.0000;(0.0000)", "#.0000;-#.0000",
    ",0.0000;,0.0000", ",#.0000;,#.0000", "0;-0", "#;-#"};
const QStringList TSessionOptions::Encodings = {"Western", "Japanese", "Hebrew"};

const QString TConversionSession::NoTextDataMessage = TSessionTexts().Text(TSessionTexts::NoTextFound);

// Switches the busy pointer on for the lifetime of a long operation (a load,
// a re-parse, a conversion). While one runs, commands are refused.
class TConversionSession::BusyScope {
public:
    explicit BusyScope(TConversionSession& session) : FSession(session)
    {
        if (FSession.FBusyDepth++ == 0)
            FSession.FToolkit.SetBusy(true);
    }
    ~BusyScope()
    {
        if (--FSession.FBusyDepth == 0)
            FSession.FToolkit.SetBusy(false);
    }

private:
    TConversionSession& FSession;
};

TConversionSession::TConversionSession(ISessionToolkit& toolkit)
    : FToolkit(toolkit), FLoadAccount(std::make_unique<TParsedAccount>(QString(), TParsedAccount::Unregistered))
{
    FOptions.Year = TClock::CurrentYear();
    FReviewList.SetRowBalance([this](const TParsedTransaction& T) { return BalanceMark(T); });
}

TConversionSession::~TConversionSession() { ClearListView(); }

TParseSettings TConversionSession::ParseSettings() const
{
    TParseSettings settings;
    settings.DateOrder = FOptions.InputDateFormat;
    settings.UserYear = FOptions.Year;
    // Every statement starts from the year of the options: the year one
    // statement read is not handed to the next.
    settings.WorkingYear = FOptions.Year;
    settings.YearFromStatement = !FOptions.YearChosen;
    return settings;
}

int TConversionSession::ParsePDFFile(const QString& aFileName, bool clearbeforeparse)
{
    BusyScope busy(*this);
    if (clearbeforeparse)
        ClearListView();
    TPDFStatementParser parser;
    parser.SetPasswordPrompt(FPasswordPrompt);
    TParsedStatement statement = parser.Parse(aFileName, ParseSettings(), ParseCallback());
    return TakeStatement(std::move(statement), clearbeforeparse);
}

TPDFParserCallback TConversionSession::ParseCallback()
{
    return [this](int stage, const QString& stext, const TParseProgress& progress) {
        PDFParseCallback(stage, stext, progress);
    };
}

int TConversionSession::TakeStatement(TParsedStatement statement, bool informWhenEmpty)
{
    const int found = statement.Transactions().size();
    if (found > 0) {
        // The check reads the transactions as parsed: it changes none.
        TBalanceCheckResult check = CheckBalances(statement.Balances);
        if (check.Checked())
            FBalanceChecks << TStatementBalanceCheck{statement.FileName, std::move(check)};
        // The transactions of every statement of a load go to one account:
        // a QIF file names its account once for all of them.
        const QList<TParsedTransaction*> taken = statement.ReleaseTransactions();
        for (TParsedTransaction* T : taken)
            FLoadAccount->AddTransaction(T);
        AddTransactions(taken);
    } else if (informWhenEmpty) {
        FToolkit.Inform(FTexts.Text(TSessionTexts::NoTextFound));
    }
    FStatements.push_back(std::move(statement));
    return found;
}

// The window shows which page is being read and stays alive: pending events
// are processed after every page and once more before the statement run.
void TConversionSession::PDFParseCallback(int stage, const QString&, const TParseProgress& progress)
{
    if (stage == psPageRead)
        FToolkit.ShowProgress(progress);
    FToolkit.ProcessPendingEvents();
}

void TConversionSession::LoadInputFile(const QString& aFileName)
{
    if (!QFileInfo(aFileName).isFile())
        return;
    if (IsPdfFileName(aFileName)) {
        const int found = ParsePDFFile(aFileName, true);
        FToolkit.ShowStatus(FTexts.LoadedMessage(found));
    }
    UpdateTransactionsView();
}

int TConversionSession::ShownYear() const
{
    if (FOptions.YearChosen || FTransactions.isEmpty())
        return FOptions.Year;
    const auto latest = std::max_element(FTransactions.cbegin(), FTransactions.cend(),
                                         [](const auto* a, const auto* b) { return a->Date() < b->Date(); });
    return (*latest)->Date() > 0 ? DateSerial::ToDate((*latest)->Date()).year() : FOptions.Year;
}

void TConversionSession::UpdateTransactionsView() { FReviewList.Rebuild(FTransactions); }

QString TConversionSession::BalanceSummary(const TBalanceCheckResult& check) const
{
    return check.Summary([this](const TParsedTransaction* T) { return FReviewList.RowNumberOf(T); });
}

TBalanceMark TConversionSession::BalanceMark(const TParsedTransaction& transaction) const
{
    for (const TStatementBalanceCheck& check : FBalanceChecks) {
        const TBalanceMark mark = check.Result.Mark(&transaction);
        if (mark != TBalanceMark::Unchecked)
            return mark;
    }
    return TBalanceMark::Unchecked;
}

void TConversionSession::ClearListView()
{
    FReviewList.Clear();
    FBalanceChecks.clear();   // they name transactions that are about to go
    FStatements.clear();
    const QList<TParsedTransaction*> doomed = FTransactions;
    FTransactions.clear();
    // Last first, as accounts free theirs: each leaves its account cheaply.
    for (auto it = doomed.crbegin(); it != doomed.crend(); ++it)
        delete *it;
}

void TConversionSession::AdjustYear(int newyear)
{
    // The user asked for this year: a 29 February it lacks becomes the 28th.
    for (TParsedTransaction* T : FTransactions)
        T->SetDate(DateSerial::WithYear(T->Date(), newyear, DateSerial::TLeapDay::LastOfFebruary));
    UpdateTransactionsView();
}

QList<TParsedTransaction*> TConversionSession::PrepareTransactionList() const
{
    return FReviewList.CheckedTransactions();
}

TQIFOutputOptions TConversionSession::OutputOptions() const
{
    TQIFOutputOptions output;
    output.Target = FOptions.Target >= 0 && FOptions.Target < TQIFParser::TargetCount ? FOptions.Target : 0;
    output.DatePattern = FOptions.QIFDateFormat;
    output.AmountPattern = TQIFParser::WithNegativeSection(FOptions.AmountFormat);
    output.SharesPattern = TQIFParser::WithNegativeSection(FOptions.SharesFormat);
    output.MarkAllCleared = FOptions.MarkAllCleared;
    output.Encoding = QIFEncodingFor(FOptions.Encoding, output.Target);
    return output;
}

bool TConversionSession::SaveQIFFile(const QString& aFileName)
{
    const TQIFOutputOptions output = OutputOptions();
    const QList<TParsedTransaction*> written = PrepareTransactionList();
    for (TParsedTransaction* T : written)
        TQIFParser::RemoveReferencePlusSigns(*T);

    FSaveNote.clear();
    QStringList lines, work;
    const TParsedAccount* previousAccount = nullptr;
    bool first = true;
    for (const TParsedTransaction* T : written) {
        if (output.Target == TQIFParser::NetSuite || first || T->Account() != previousAccount)
            lines += TQIFParser::QIFAccountInfo(T->Account(), work, FOptions.AccountType, FOptions.AccountName,
                                                output);
        lines += TQIFParser::TransactionToQIF(*T, work, output);
        previousAccount = T->Account();
        first = false;
    }

    // The file is written beside the target and renamed over it only when
    // complete, so a failed save never leaves a half-written file.
    QSaveFile file(aFileName);
    QString reason;
    try {
        const QByteArray bytes = EncodeQIFLines(lines, output.Encoding);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            reason = file.errorString();
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
    }
    if (reason.isEmpty()) {
        // Letters the code page lacks were written without their accents:
        // the user learns which rows, and which target keeps them.
        FSaveNote = CharactersNotHeldNote(written, output);
        if (!FSaveNote.isEmpty())
            FToolkit.ShowStatus(FSaveNote);
        return true;
    }
    file.cancelWriting();
    // The user needs the file and the cause, not only that it failed.
    FToolkit.Inform(QStringLiteral("%1: %2 (%3)")
                        .arg(FTexts.Text(TSessionTexts::CannotSave), QDir::toNativeSeparators(aFileName), reason));
    return false;
}

QString TConversionSession::CharactersNotHeldNote(const QList<TParsedTransaction*>& written,
                                                  const TQIFOutputOptions& output) const
{
    QList<int> rows;
    QString characters;
    QStringList work;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QString notHeld =
            CharactersNotHeld(TQIFParser::TransactionToQIF(*written.at(i), work, output).join(u' '), output.Encoding);
        if (notHeld.isEmpty())
            continue;
        rows << int(i + 1);
        for (const char32_t c : notHeld.toUcs4())
            if (const QString one = QString::fromUcs4(&c, 1); !characters.contains(one))
                characters += one;
    }
    if (rows.isEmpty())
        return QString();
    return FTexts.CharactersNotHeldMessage(rows, EncodingName(output.Encoding), characters);
}

bool TConversionSession::FileBoxNamesFile() const
{
    const QString box = FOptions.FileBox.trimmed();
    return !box.isEmpty() && box != FTexts.Text(TSessionTexts::FileBoxPlaceholder);
}

bool TConversionSession::IsPdfFileName(const QString& fileName) { return fileName.toUpper().endsWith(".PDF"); }

QString TConversionSession::QIFFileNameFor(const QString& chosenName)
{
    QString name = chosenName;
    const QString suffix = QFileInfo(chosenName).suffix();
    if (!suffix.isEmpty())
        name.chop(suffix.size() + 1);
    return name + ".qif";
}

// Every user command runs here. While a command or a long operation runs
// (the toolkit may process window events in its middle, and a modal dialog
// does), further commands are refused: they would destroy or walk the
// transactions that the running one still uses. An error a command raises (a
// PDF that is damaged, encrypted or unreadable raises an EPDFError, which is
// a std::exception) is reported with the error icon and goes no further: in a
// window an exception that escaped into the event loop would end the program.
template <class Command>
bool TConversionSession::RunCommand(Command&& command)
{
    if (IsBusy())
        return false;
    ++FCommandDepth;
    std::exception_ptr error;
    try {
        command();
    } catch (...) {
        error = std::current_exception();
    }
    --FCommandDepth;
    if (!error)
        return true;
    ReportError(error);
    return false;
}

// A command that may start a load: false also when the load it started
// finished at once (without a window) with an error.
template <class Command>
bool TConversionSession::RunLoadCommand(Command&& command)
{
    FLoadFailedAtOnce = false;
    return RunCommand(std::forward<Command>(command)) && !FLoadFailedAtOnce;
}

bool TConversionSession::RunWindowCommand(const std::function<void()>& command) { return RunCommand(command); }

void TConversionSession::ReportError(const std::exception_ptr& error)
{
    QString message = FTexts.Text(TSessionTexts::UnexpectedError);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    ++FCommandDepth;   // the message box may process events as well
    FToolkit.AppMessageBox(message, ISessionToolkit::Icon::Error, ISessionToolkit::Buttons::Ok, QString());
    --FCommandDepth;
}

void TConversionSession::SetOpenDialogStart(const QString& folder, const QString& fileName)
{
    FOpenDialogFolder = folder;
    FOpenDialogFileName = fileName;
}

bool TConversionSession::Browse()
{
    return RunLoadCommand([this] { BrowseFiles(); });
}

void TConversionSession::BrowseFiles()
{
    BusyScope busy(*this);
    ISessionToolkit::FileDialog dialog;
    dialog.title = FTexts.Text(TSessionTexts::OpenDialogTitle);
    dialog.filter = FTexts.OpenDialogFilter();
    dialog.multiSelect = true;
    if (FileBoxNamesFile()) {
        const QFileInfo box(FOptions.FileBox.trimmed());
        if (FOpenDialogFolder.isEmpty())
            FOpenDialogFolder = QFileInfo(box.path()).isDir() ? box.path() + "/" : Platform::GetDownloadsFolder();
        dialog.fileName = box.fileName();
    } else {
        if (FOpenDialogFolder.isEmpty())
            FOpenDialogFolder = Platform::GetDownloadsFolder();
        dialog.fileName = FOpenDialogFileName;
    }
    dialog.initialFolder = FOpenDialogFolder;
    LoadChosenFiles(FToolkit.OpenFileDialog(dialog));
}

bool TConversionSession::LoadFiles(const QStringList& files)
{
    return RunLoadCommand([&] { LoadChosenFiles(files); });
}

void TConversionSession::LoadChosenFiles(const QStringList& files)
{
    if (files.isEmpty())
        return;
    auto load = NewLoad();
    load->Files = files;
    load->FromOpenDialog = true;
    StartLoad(std::move(load));
}

bool TConversionSession::EnterInFileBox()
{
    return RunLoadCommand([this] {
        const QString box = FOptions.FileBox.trimmed();
        if (FileBoxNamesFile() && QFileInfo(box).isFile()) {
            auto load = NewLoad();
            load->Files = {box};
            StartLoad(std::move(load));
        } else {
            BrowseFiles();
        }
    });
}

bool TConversionSession::Convert()
{
    return RunCommand([this] {
        BusyScope busy(*this);
        if (PrepareTransactionList().isEmpty())
            return;
        const QFileInfo box(FOptions.FileBox.trimmed());
        if (FSaveDialogFolder.isEmpty())
            FSaveDialogFolder = FileBoxNamesFile() ? box.path() + "/" : QString();
        ISessionToolkit::FileDialog dialog;
        dialog.title = FTexts.Text(TSessionTexts::SaveDialogTitle);
        dialog.filter = QStringLiteral("(*.qif)|*.qif");
        dialog.initialFolder = FSaveDialogFolder;
        dialog.fileName = FileBoxNamesFile() ? box.completeBaseName() + ".qif" : QStringLiteral("file1.qif");
        const QString chosen = FToolkit.SaveFileDialog(dialog);
        if (chosen.isEmpty())
            return;
        const QString name = QIFFileNameFor(chosen);
        if (!SaveQIFFile(name))
            return;
        // The next save starts where this one went.
        FLastSavedPath = name;
        FSaveDialogFolder = QFileInfo(name).absolutePath() + "/";
        if (FOptions.OpenAfterSave)
            FToolkit.ShellOpen(name);
    });
}

bool TConversionSession::InputDateFormatChanged(const QString& format)
{
    return RunLoadCommand([&] {
        const QString previous = FOptions.InputDateFormat;
        FOptions.InputDateFormat = format;
        const QString box = FOptions.FileBox.trimmed();
        if (!FileBoxNamesFile() || !QFileInfo(box).isFile())
            return;
        auto load = NewLoad();
        load->Files = {box};
        load->AnyExtension = true;
        load->ShowsCount = false;
        load->DateOrderBefore = previous;
        // The statement of the box is read again from the pages it kept.
        const auto kept = std::find_if(FStatements.cbegin(), FStatements.cend(),
                                       [&box](const TParsedStatement& s) { return s.FileName == box && s.Pages; });
        if (kept != FStatements.cend())
            load->Kept = kept->Pages;
        StartLoad(std::move(load));
    });
}

bool TConversionSession::YearChanged(int year)
{
    return RunCommand([&] {
        FOptions.Year = year;
        FOptions.YearChosen = true;
        AdjustYear(year);
    });
}

bool TConversionSession::TargetChanged(int target)
{
    return RunCommand([&] {
        FOptions.Target = target;
        if (TQIFParser::FillQIFTargets().value(target).toUpper().contains("QUICKEN"))
            FOptions.QIFDateFormat = QStringLiteral("MM/DD'YYYY");
    });
}

bool TConversionSession::ToggleRowSign(int row)
{
    return RunCommand([&] { FReviewList.NegateAmount(row); });
}

bool TConversionSession::ChangeSigns()
{
    return RunCommand([&] { FReviewList.ExchangeSigns(); });
}

bool TConversionSession::SelectAll(bool checked)
{
    return RunCommand([&] { FReviewList.SetAllChecked(checked); });
}

bool TConversionSession::SetRowChecked(int row, bool checked)
{
    return RunCommand([&] { FReviewList.SetChecked(row, checked); });
}

bool TConversionSession::SetRowOrder(const QList<int>& newOrderOfOldRows)
{
    return RunCommand([&] { FReviewList.Reorder(newOrderOfOldRows); });
}

bool TConversionSession::SortByColumn(int column)
{
    return RunCommand([&] { FReviewList.SortByColumn(column); });
}
