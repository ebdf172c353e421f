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

    explicit TQtSessionToolkit(QWidget* window) : FWindow(window) {}

    // Told when the session starts and ends a long command.
    void SetBusyHandler(TBusyHandler handler) { FBusyHandler = std::move(handler); }

    Answer AppMessageBox(const QString& text, Icon icon, Buttons buttons, const QString& caption) override;
    QStringList OpenFileDialog(const FileDialog& dialog) override;
    QString SaveFileDialog(const FileDialog& dialog) override;
    void ProcessPendingEvents() override;
    void SetBusy(bool busy) override;
    void ShellOpen(const QString& documentOrAddress) override;
    void EndEventLoop() override;

    // A dialog filter of the form "Description|*.A;*.B|..." as Qt writes it:
    // "Description (*.A *.a *.B *.b);;...". Patterns match either case, and
    // "*.*" matches every file, extension or not.
    static QString QtFilterOf(const QString& filter);

private:
    QPointer<QWidget> FWindow;
    TBusyHandler FBusyHandler;
};
