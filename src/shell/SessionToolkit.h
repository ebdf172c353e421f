#pragma once

#include "ParseProgress.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the conversion session needs from a window toolkit. The main window
// implements it with real dialogs; a quiet command-line run implements it on
// the console. The program's lifecycle (its event loop) is not the session's:
// the program's entry owns it.
class ISessionToolkit {
public:
    enum class Icon { Information, Question, Error };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    struct FileDialog {
        QString title;
        QString filter;          // "(PDF Files)|*.PDF|All Files (*.*)|*.*": description|pattern pairs
        QString initialFolder;
        QString fileName;
        bool multiSelect = false;
    };

    virtual ~ISessionToolkit() = default;

    // A modal message box; an empty caption means the product name.
    virtual Answer AppMessageBox(const QString& text, Icon icon, Buttons buttons, const QString& caption) = 0;
    // The chosen files in order; empty when cancelled.
    virtual QStringList OpenFileDialog(const FileDialog& dialog) = 0;
    // The chosen file (with an overwrite prompt); empty when cancelled.
    virtual QString SaveFileDialog(const FileDialog& dialog) = 0;
    virtual void ProcessPendingEvents() = 0;
    virtual void SetBusy(bool busy) = 0;
    // How far the reading of a statement has got (page n of m). Called on
    // the thread that reads (see RunInBackground). Nothing by default.
    virtual void ShowProgress(const TParseProgress& /*progress*/) {}
    // Runs `work` (the reading of a load) and then `done` on this thread.
    // A window runs the work on a thread of its own and returns at once,
    // calling `done` from its event loop when the work is over, so that it
    // stays responsive; without a window (the default) both run here and now.
    // `work` must not touch the window; `done` may.
    virtual void RunInBackground(std::function<void()> work, std::function<void()> done)
    {
        work();
        done();
    }
    // A short note on what was done (a status line); none by default.
    virtual void ShowStatus(const QString& /*text*/) {}
    // Opens a document with its program, an address in the browser, or a folder.
    virtual void ShellOpen(const QString& documentOrAddress) = 0;

    bool AskYesNo(const QString& text)
    {
        return AppMessageBox(text, Icon::Question, Buttons::YesNo, QString()) == Answer::Yes;
    }
    void Inform(const QString& text) { AppMessageBox(text, Icon::Information, Buttons::Ok, QString()); }
};
