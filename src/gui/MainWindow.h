#pragma once

#include "ConversionSession.h"
#include "LanguageTranslator.h"
#include "MainWindowTexts.h"
#include "MainWindowUi.h"
#include "PasswordDialog.h"
#include "QtSessionToolkit.h"
#include "SessionStartUp.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class TBackgroundUpdateCheck;
class TReviewListModel;
class TWheelRouter;

// The main window: the file box and input options on the left, the review
// list in the middle, the output options and the help panel on the right.
// Every command is an operation of the conversion session; the window only
// shows the session's state and passes the user's actions on.
//
// Creating the window restores the stored options and the language and
// translates the window; closing it stores the options again.
class TfmMain : public QMainWindow, public ITranslatable {
    Q_OBJECT
public:
    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // ITranslatable: the texts of the section "TfmMain".
    void Translate(quint16 iKey, const QString& value) override;
    void PostTranslate() override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmMain"); }

    // Whether the Help menu's update check waits for the version document.
    bool UpdateCheckRunning() const { return FUpdateCheck != nullptr; }

    // This start found no installation date: the first start on this account.
    bool FirstTimeRun() const { return FStartUp.FirstTimeRun(); }

    TConversionSession& Session() { return FSession; }
    const TMainWindowUi& Ui() const { return FUi; }
    // The window's own texts in the current language.
    const TMainWindowTexts& Texts() const { return FTexts; }
    TReviewListModel* ReviewModel() const { return FModel; }

    // The options as the controls show them (after a command changed them).
    void ShowOptions();
    // Shows a text in the help panel (AsIs) or the hint of a control name.
    void SetHint(const QString& s, bool AsIs);

    // The first moment the event loop is idle after a windowed start: the
    // first-run notice on the first start, then the open dialog when no file
    // was named, or the named file loaded.
    void FirstIdle(bool loadNamedFile);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RestoreWindowBounds();
    void StoreSettings();
    void FillLanguageMenu();
    void SubmitTranslation();
    // The explanation shown for a row whose balance disagrees; empty for other rows.
    QString BalanceRemark(int row) const;
    void FillOptionLists();
    void BindCommands();
    void BindOptions();
    void BindReviewList();
    // Runs a session command and shows what it changed.
    template <class Command>
    void Run(Command command);
    // Runs a command of the window itself (a dialog, a language, an update
    // check) behind the session's busy gate: not while a load or another
    // command runs, and none of them while it runs.
    void Gated(const std::function<void()>& command);
    void BindWindowCommands();
    void BindCancel();
    void BusyChanged(bool busy);
    void UpdateStatus(const QString& message);
    void ShowProgress(const TParseProgress& progress);
    void UpdateCheckedCount();
    void SortByColumn(int column);
    void UpdateSortIndicator();
    void FitColumns();

    TMainWindowTexts FTexts;
    TMainWindowUi FUi;
    TQtSessionToolkit FToolkit;
    TPasswordDialog FPasswordDialog;
    // The password dialog, asked from the thread that reads a load.
    std::unique_ptr<IPasswordPrompt> FLoadPasswordPrompt;
    TConversionSession FSession;
    TSessionStartUp FStartUp{FSession};
    std::optional<TTranslatableRegistration> FTranslation;
    TReviewListModel* FModel = nullptr;
    TWheelRouter* FWheelRouter = nullptr;
    bool FShowingOptions = false;
    bool FCloseWhenIdle = false;
    bool FShownBefore = false;
    QPointer<QWidget> FFocusBeforeBusy;
    std::unique_ptr<TBackgroundUpdateCheck> FUpdateCheck;
};
