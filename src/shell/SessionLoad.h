#pragma once

// The load of the conversion session (SessionLoad.cpp), for the session's
// own files.
#include "ConversionSession.h"

#include <atomic>
#include <optional>

// One load: what to read and how, and what the reading gave. The reading
// fills the outcome on its own thread and touches nothing else; the session
// reads the outcome only after the reading is over.
struct TConversionSession::TLoad {
    QStringList Files;                              // read one after the other
    std::shared_ptr<const TStatementPages> Kept;   // or these pages, for the one file
    TParseSettings Settings;
    IPasswordPrompt* Prompt = nullptr;
    bool FromOpenDialog = false;   // the open dialog starts in the folder of the last file next time
    bool AnyExtension = false;     // read whatever the extension (a date order change)
    bool ShowsCount = true;        // the status line tells how many transactions were found
    QString DateOrderBefore;       // the date order to go back to when the load is cancelled
    std::atomic<bool> Cancel{false};

    // Outcome: for every file looked at, in order, the statement it gave
    // (none for a file that is not there or not a PDF); an error ends the
    // reading at the file that raised it.
    struct TFile {
        QString Name;
        std::optional<TParsedStatement> Statement;
    };
    std::vector<TFile> Read;
    std::exception_ptr Error;
    bool Cancelled = false;
};
