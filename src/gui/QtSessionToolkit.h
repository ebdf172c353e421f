#pragma once

#include "SessionToolkit.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The session's toolkit in the window: Qt message boxes and file dialogs over
// the main window, event processing while a file loads, and the busy state.
class TQtSessionToolkit : public ISessionToolkit {
public:
    using TBusyHandler = std::function<void(bool busy)>;
    using TStatusHandler = std::function<void(const QString& text)>;
    using TProgressHandler = std::function<void(const TParseProgress& progress)>;

    explicit TQtSessionToolkit(QWidget* window) : FWindow(window) {}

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
    void ShowProgress(const TParseProgress& progress) override;
    void ShellOpen(const QString& documentOrAddress) override;

    // A dialog filter of the form "Description|*.A;*.B|..." as Qt writes it:
    // "Description (*.A *.a *.B *.b);;...". Patterns match either case, and
    // "*.*" matches every file, extension or not.
    static QString QtFilterOf(const QString& filter);

private:
    void LockCommands();

    QPointer<QWidget> FWindow;
    TBusyHandler FBusyHandler;
    TStatusHandler FStatusHandler;
    TProgressHandler FProgressHandler;
    bool FBusy = false;
    bool FCommandsLocked = false;
};
