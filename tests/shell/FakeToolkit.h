#pragma once

#include "SessionToolkit.h"

#include <functional>
#include <utility>

// A toolkit that records what the session asked of it and answers dialogs
// with prepared values.
class TFakeToolkit : public ISessionToolkit {
public:
    QStringList Messages;
    QList<Icon> Icons;   // one per message
    QList<FileDialog> OpenDialogs, SaveDialogs;
    QStringList OpenAnswer;
    QString SaveAnswer;
    QStringList Opened;
    QStringList Statuses;
    QStringList Progress;   // "file: page n of m"
    int BusyChanges = 0;
    bool Busy = false;
    std::function<void()> OnProcessEvents;
    std::function<void()> OnProgress;   // after each page shown
    // Holds the work of a load back until FinishWork, as a window's worker
    // thread would (otherwise it runs at once).
    bool HoldWork = false;
    std::function<void()> HeldWork, HeldDone;

    Answer AppMessageBox(const QString& text, Icon icon, Buttons buttons, const QString&) override
    {
        Messages << text;
        Icons << icon;
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
    QStringList OpenFileDialog(const FileDialog& d) override
    {
        OpenDialogs << d;
        return OpenAnswer;
    }
    QString SaveFileDialog(const FileDialog& d) override
    {
        SaveDialogs << d;
        return SaveAnswer;
    }
    void ProcessPendingEvents() override
    {
        if (OnProcessEvents)
            OnProcessEvents();
    }
    void SetBusy(bool busy) override
    {
        Busy = busy;
        ++BusyChanges;
    }
    void ShowStatus(const QString& text) override { Statuses << text; }
    void ShowProgress(const TParseProgress& p) override
    {
        Progress << QStringLiteral("%1: page %2 of %3").arg(p.File).arg(p.Page).arg(p.PageCount);
        if (OnProgress)
            OnProgress();
    }
    void RunInBackground(std::function<void()> work, std::function<void()> done) override
    {
        if (!HoldWork) {
            work();
            done();
            return;
        }
        HeldWork = std::move(work);
        HeldDone = std::move(done);
    }
    // Runs the work held back, then its end.
    void FinishWork()
    {
        const std::function<void()> work = std::exchange(HeldWork, nullptr);
        const std::function<void()> done = std::exchange(HeldDone, nullptr);
        work();
        done();
    }
    void ShellOpen(const QString& what) override { Opened << what; }
};
