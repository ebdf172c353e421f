#pragma once

#include "HttpClient.h"
#include "LanguageTranslator.h"
#include "UpdateCheck.h"
#include "UpdateDialog.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TLinkLabel;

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

    // The answer of the version document is in: a newer version is offered
    // in this dialog over parent; inform shows the outcome's message.
    static TUpdateOutcome Offer(QWidget* parent, const TUpdateCheck& check, const TInformProc& inform);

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

    QLabel* laVersion = nullptr;
    QLabel* laDescription = nullptr;
    QPlainTextEdit* meDescription = nullptr;
    TLinkLabel* www = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btUpdate = nullptr;
    QPushButton* btLater = nullptr;

    QString FHeadlinePattern = QStringLiteral("New version %s is available!");
    QString FVersion;
    std::optional<TUpdateDialogFlow> FFlow;
    TUpdateProceedProc FProceed;
    std::optional<TTranslatableRegistration> FTranslation;
};

// The Help menu's "Check for updates...": the version document loads while
// the window goes on taking input, with the busy pointer showing that
// something runs; its answer is offered in the update dialog (Offer).
// Destroying the run (the window closes) stops the check.
class TBackgroundUpdateCheck {
public:
    // finished is called once the answer was offered (not when the run is
    // destroyed before); the run may be destroyed from it.
    TBackgroundUpdateCheck(QWidget* window, TInformProc inform, std::function<void()> finished);
    ~TBackgroundUpdateCheck();
    TBackgroundUpdateCheck(const TBackgroundUpdateCheck&) = delete;
    TBackgroundUpdateCheck& operator=(const TBackgroundUpdateCheck&) = delete;

private:
    void Answered(const TUpdateCheck& check);
    void EndBusyPointer();

    QWidget* FWindow;
    TInformProc FInform;
    std::function<void()> FFinished;
    THttpClient FClient;
    std::unique_ptr<THttpExchange> FExchange;
    bool FBusyPointer = false;
};
