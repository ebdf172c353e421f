#pragma once

#include <QString>

#include <functional>

// How the update dialog closed: ok (the update was started), cancel ("Later"
// before any download), abort (the download or extraction ended without
// starting the new program, also when "Later" stopped the download).
enum class TUpdateDialogResult { Ok, Cancel, Abort };

// The dialog's callbacks that the updater calls while it works.
using TUpdateProgressProc = std::function<void(int position)>;
using TUpdateCancelProc = std::function<bool()>;
using TUpdateFailureProc = std::function<void()>;
// The updater's download-extract-start step as the dialog runs it.
using TUpdateProceedProc =
    std::function<bool(const TUpdateProgressProc&, const TUpdateCancelProc&, const TUpdateFailureProc&)>;

// The update dialog as the updater sees it.
class IUpdatePrompt {
public:
    virtual ~IUpdatePrompt() = default;
    // Shows the new version, its description and the download page; "Update
    // Now" runs proceed. Returns when the dialog has closed.
    virtual TUpdateDialogResult ShowUpdate(const QString& version, const QString& description,
                                           const QString& productURLLabel, const QString& productURL,
                                           const TUpdateProceedProc& proceed) = 0;
};

// What the dialog's behaviour needs from its window.
class IUpdateDialogView {
public:
    virtual ~IUpdateDialogView() = default;
    virtual void SetUpdateEnabled(bool enabled) = 0;
    // Shows the progress bar (hidden until the first report) at position.
    virtual void ShowProgress(int position) = 0;
    virtual void ProcessPendingEvents() = 0;
    virtual void Close(TUpdateDialogResult result) = 0;
};

// The update dialog's behaviour, apart from its window: the buttons and the
// three callbacks the updater calls during "Update Now".
class TUpdateDialogFlow {
public:
    explicit TUpdateDialogFlow(IUpdateDialogView& view) : FView(view) {}

    // "Update Now": disables itself, runs proceed with this dialog's
    // callbacks, and closes with ok when it started the new program, with
    // abort otherwise.
    void UpdateNow(const TUpdateProceedProc& proceed);
    // "Later": closes with cancel; during a download it asks for the download
    // to stop instead (the dialog then closes with abort).
    void Later();

    void ProgressStatus(int position);
    bool CheckForCancel();
    void Failure();

    TUpdateDialogResult Result() const { return FResult; }
    bool IsRunning() const { return FRunning; }

private:
    IUpdateDialogView& FView;
    TUpdateDialogResult FResult = TUpdateDialogResult::Cancel;
    bool FRunning = false;
    bool FLaterPressed = false;
    int FPosition = -1;  // the bar's position; -1 while it is hidden
};

// The dialog's headline: pattern with "%s" replaced by the version.
QString UpdateHeadline(const QString& version,
                       const QString& pattern = QStringLiteral("New version %s is available!"));
