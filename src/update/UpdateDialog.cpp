#include "UpdateDialog.h"

void TUpdateDialogFlow::UpdateNow(const TUpdateProceedProc& proceed)
{
    if (FRunning)
        return;
    FRunning = true;
    FLaterPressed = false;
    FView.SetUpdateEnabled(false);
    const bool started = proceed([this](int position) { ProgressStatus(position); },
                                 [this] { return CheckForCancel(); }, [this] { Failure(); });
    FRunning = false;
    FResult = started ? TUpdateDialogResult::Ok : TUpdateDialogResult::Abort;
    FView.Close(FResult);
}

void TUpdateDialogFlow::Later()
{
    if (FRunning) {
        FLaterPressed = true;
        return;
    }
    FResult = TUpdateDialogResult::Cancel;
    FView.Close(FResult);
}

void TUpdateDialogFlow::ProgressStatus(int position)
{
    if (position != FPosition) {
        FPosition = position;
        FView.ShowProgress(position);
    }
    FView.ProcessPendingEvents();
}

bool TUpdateDialogFlow::CheckForCancel()
{
    FView.ProcessPendingEvents();
    return FLaterPressed;
}

void TUpdateDialogFlow::Failure()
{
    FView.ProcessPendingEvents();
    FResult = TUpdateDialogResult::Abort;
}

QString UpdateHeadline(const QString& version, const QString& pattern)
{
    QString headline = pattern;
    return headline.replace(QLatin1String("%s"), version);
}
