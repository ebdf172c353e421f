#pragma once

#include "LanguageTranslator.h"
#include "UpdateCheck.h"
#include "UpdateDialog.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The update dialog: the new version and its description, a link to the
// download page, "Update Now" (which downloads, verifies and starts the new
// program while the progress bar fills) and "Later" (which closes the dialog,
// or stops a running download). Its texts come from the section
// "TfmSelfUpdate" of the current language.
class TfmSelfUpdate : public QDialog, public IUpdatePrompt, public IUpdateDialogView, public ITranslatable {
    Q_OBJECT
public:
    explicit TfmSelfUpdate(QWidget* parent = nullptr);
    ~TfmSelfUpdate() override;

    // The Help menu's "Check for updates...": the update check with this
    // dialog over parent; inform shows the outcome's message.
    static TUpdateOutcome CheckForUpdates(QWidget* parent, const TInformProc& inform);

    // IUpdatePrompt: shows the dialog modally until it closes.
    TUpdateDialogResult ShowUpdate(const QString& version, const QString& description, const QString& productURLLabel,
                                   const QString& productURL, const TUpdateProceedProc& proceed) override;

    // IUpdateDialogView
    void SetUpdateEnabled(bool enabled) override;
    void ShowProgress(int position) override;
    void ProcessPendingEvents() override;
    void Close(TUpdateDialogResult result) override;

    // ITranslatable: keys 31001 caption, 31002 headline pattern, 31003
    // description label, 31004 "Update Now", 31005 "Later".
    void Translate(quint16 iKey, const QString& value) override;
    void PostTranslate() override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmSelfUpdate"); }

protected:
    // Esc and the close box act as "Later".
    void reject() override;

private:
    void ShowHeadline();
    void FitSize();
    // Ends the busy pointer of the version check, once.
    void EndBusyPointer();

    QLabel* laVersion = nullptr;
    QLabel* laDescription = nullptr;
    QPlainTextEdit* meDescription = nullptr;
    QLabel* www = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btUpdate = nullptr;
    QPushButton* btLater = nullptr;

    QString FHeadlinePattern = QStringLiteral("New version %s is available!");
    QString FVersion;
    std::optional<TUpdateDialogFlow> FFlow;
    TUpdateProceedProc FProceed;
    std::optional<TTranslatableRegistration> FTranslation;
    bool FBusyPointer = false;
};
