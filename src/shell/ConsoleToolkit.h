#pragma once

#include "SessionToolkit.h"

#include <QTextStream>

// The toolkit of a quiet command-line run: messages go to standard error, no
// dialog is ever shown (a dialog counts as cancelled, a question as "No").
class TConsoleToolkit : public ISessionToolkit {
public:
    explicit TConsoleToolkit(QTextStream& errors) : FErrors(errors) {}

    Answer AppMessageBox(const QString& text, Icon icon, Buttons buttons, const QString& caption) override;
    QStringList OpenFileDialog(const FileDialog&) override { return {}; }
    QString SaveFileDialog(const FileDialog&) override { return {}; }
    void ProcessPendingEvents() override {}
    void SetBusy(bool) override {}
    void ShellOpen(const QString&) override {}

private:
    QTextStream& FErrors;
};
