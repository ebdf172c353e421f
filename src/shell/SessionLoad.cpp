// Loads of the conversion session: the statements of the files chosen (or
// the kept pages of the file box's statement) are read away from the
// window's thread, and the load is taken into the session on it when the
// reading is over. A cancelled load leaves the session as it was.
#include "SessionLoad.h"

#include "PDFExtractor.h"

#include <QFileInfo>

std::shared_ptr<TConversionSession::TLoad> TConversionSession::NewLoad() const
{
    auto load = std::make_shared<TLoad>();
    load->Settings = ParseSettings();
    load->Prompt = FPasswordPrompt;
    return load;
}

void TConversionSession::StartLoad(std::shared_ptr<TLoad> load)
{
    FLoad = load;
    if (FBusyDepth++ == 0)
        FToolkit.SetBusy(true);
    ISessionToolkit& toolkit = FToolkit;
    FToolkit.RunInBackground([load, &toolkit] { ReadLoad(*load, toolkit); },
                             [this, load] { FinishLoad(*load); });
}

void TConversionSession::CancelLoad()
{
    if (FLoad)
        FLoad->Cancel = true;
}

// On the reading's thread: nothing of the session is touched here.
void TConversionSession::ReadLoad(TLoad& load, ISessionToolkit& toolkit)
{
    const auto progress = [&toolkit](int stage, const QString&, const TParseProgress& page) {
        if (stage == psPageRead)
            toolkit.ShowProgress(page);
    };
    try {
        for (const QString& file : load.Files) {
            if (load.Cancel)
                throw EReadCancelled();
            load.Read.push_back({file, std::nullopt});
            if (!QFileInfo(file).isFile() || (!load.AnyExtension && !IsPdfFileName(file)))
                continue;
            TPDFStatementParser parser;
            parser.SetPasswordPrompt(load.Prompt);
            parser.SetCancel(&load.Cancel);
            load.Read.back().Statement = load.Kept ? parser.Read(load.Kept, load.Settings, progress)
                                                   : parser.Parse(file, load.Settings, progress);
        }
    } catch (const EReadCancelled&) {
        load.Cancelled = true;
    } catch (...) {
        load.Error = std::current_exception();
    }
}

// On the session's thread, once the reading is over: each file read as one
// loaded by itself would be, the last one's statement staying in the list.
// A file that could not be read leaves an empty list and its error is
// reported.
void TConversionSession::FinishLoad(TLoad& load)
{
    if (FLoad.get() == &load)
        FLoad.reset();
    ++FCommandDepth;   // messages shown here may process events
    if (load.Cancelled) {
        if (!load.DateOrderBefore.isEmpty())
            FOptions.InputDateFormat = load.DateOrderBefore;
        FToolkit.ShowStatus(FTexts.Text(TSessionTexts::LoadCancelled));
    } else {
        ClearListView();
        for (TLoad::TFile& file : load.Read) {
            FOptions.FileBox = file.Name;
            if (load.FromOpenDialog)
                FOpenDialogFolder = QFileInfo(file.Name).path() + "/";
            if (!file.Statement)
                continue;
            ClearListView();
            const int found = TakeStatement(std::move(*file.Statement), true);
            if (load.ShowsCount)
                FToolkit.ShowStatus(FTexts.LoadedMessage(found));
        }
        if (load.Error)
            ClearListView();
        UpdateTransactionsView();
    }
    --FCommandDepth;
    if (--FBusyDepth == 0)
        FToolkit.SetBusy(false);
    if (load.Error) {
        FLoadFailedAtOnce = true;
        ReportError(load.Error);
    }
}
