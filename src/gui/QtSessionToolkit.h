#pragma once

#include "PasswordPrompt.h"
#include "SessionToolkit.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QThread;

// The session's toolkit in the window: Qt message boxes and file dialogs over
// the main window, loads read on a worker thread while the window goes on,
// and the busy state.
class TQtSessionToolkit : public ISessionToolkit {
public:
    using TBusyHandler = std::function<void(bool busy)>;
    using TStatusHandler = std::function<void(const QString& text)>;
    using TProgressHandler = std::function<void(const TParseProgress& progress)>;

    explicit TQtSessionToolkit(QWidget* window) : FWindow(window) {}
    ~TQtSessionToolkit() override;

    // Told when the window must keep commands out: from the first moment a
    // busy session lets the window take input (events processed in the middle
    // of a load) to the end of the session's command. A command that only shows
    // a modal dialog never needs it.
    void SetBusyHandler(TBusyHandler handler) { FBusyHandler = std::move(handler); }
    void SetStatusHandler(TStatusHandler handler) { FStatusHandler = std::move(handler); }
    void SetProgressHandler(TProgressHandler handler) { FProgressHandler = std::move(handler); }
    bool IsBusy() const { return FBusy; }

    Answer AppMessageBox(const QString& text, Icon icon, Buttons buttons, const QString& caption) override;
    QStringList OpenFileDialog(const FileDialog& dialog) override;
    QString SaveFileDialog(const FileDialog& dialog) override;
    void ProcessPendingEvents() override;
    void SetBusy(bool busy) override;
    void ShowStatus(const QString& text) override;
    // Called on the reading thread: the progress reaches the window as a
    // queued call, in order.
    void ShowProgress(const TParseProgress& progress) override;
    void ShellOpen(const QString& documentOrAddress) override;
    // The work on a thread of its own; `done` runs in the window's event loop
    // when it is over. The window's commands wait meanwhile (busy handler).
    void RunInBackground(std::function<void()> work, std::function<void()> done) override;
    // Whether work runs on the worker thread.
    bool IsWorking() const;
    // Waits for the work that runs (its load must have been cancelled), with
    // the window's queued calls still served: the work may be waiting for
    // one (a password question), which is then answered with nothing.
    void WaitForWork();

    // A dialog filter of the form "Description|*.A;*.B|..." as Qt writes it:
    // "Description (*.A *.a *.B *.b);;...". Patterns match either case, and
    // "*.*" matches every file, extension or not.
    static QString QtFilterOf(const QString& filter);

    // Asks `prompt` on the window's thread, whichever thread asks: the
    // password dialog of a load read on the worker thread.
    std::unique_ptr<IPasswordPrompt> OnWindowThread(IPasswordPrompt& prompt);

private:
    void LockCommands();

    QPointer<QWidget> FWindow;
    QThread* FWorker = nullptr;
    bool FClosing = false;
    TBusyHandler FBusyHandler;
    TStatusHandler FStatusHandler;
    TProgressHandler FProgressHandler;
    bool FBusy = false;
    bool FCommandsLocked = false;
};
