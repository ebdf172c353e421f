#include "UpdateDialog.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

class TRecordingView : public IUpdateDialogView {
public:
    QList<bool> Enabled;
    QList<int> Shown;
    int EventRounds = 0;
    QList<TUpdateDialogResult> Closes;
    std::function<void()> OnEvents;  // a click that arrives while events are processed

    void SetUpdateEnabled(bool enabled) override { Enabled.append(enabled); }
    void ShowProgress(int position) override { Shown.append(position); }
    void ProcessPendingEvents() override
    {
        ++EventRounds;
        if (OnEvents)
            std::exchange(OnEvents, nullptr)();
    }
    void Close(TUpdateDialogResult result) override { Closes.append(result); }
};

TEST(UpdateDialogFlowTest, LaterBeforeAnyDownloadCancels)
{
    TRecordingView view;
    TUpdateDialogFlow flow(view);
    flow.Later();
    EXPECT_EQ(flow.Result(), TUpdateDialogResult::Cancel);
    EXPECT_EQ(view.Closes, QList<TUpdateDialogResult>{TUpdateDialogResult::Cancel});
}

TEST(UpdateDialogFlowTest, UpdateNowRunsTheUpdaterWithTheDialogsCallbacks)
{
    TRecordingView view;
    TUpdateDialogFlow flow(view);
    QList<bool> cancelAnswers;
    flow.UpdateNow([&](const TUpdateProgressProc& progress, const TUpdateCancelProc& cancel,
                       const TUpdateFailureProc& failure) {
        EXPECT_TRUE(flow.IsRunning());
        for (int position : {0, 0, 40, 100, 100}) {
            progress(position);
            cancelAnswers.append(cancel());
        }
        failure();  // the updater always calls it last
        return true;
    });
    EXPECT_EQ(view.Enabled, QList<bool>{false});
    EXPECT_EQ(view.Shown, QList<int>({0, 40, 100}));  // only changes move the bar
    EXPECT_EQ(cancelAnswers, QList<bool>(5, false));
    EXPECT_EQ(view.EventRounds, 11);                   // every callback keeps the window alive
    EXPECT_EQ(view.Closes, QList<TUpdateDialogResult>{TUpdateDialogResult::Ok});
}

TEST(UpdateDialogFlowTest, LaterDuringTheDownloadAsksItToStopAndTheDialogAborts)
{
    TRecordingView view;
    TUpdateDialogFlow flow(view);
    QList<bool> cancelAnswers;
    flow.UpdateNow([&](const TUpdateProgressProc& progress, const TUpdateCancelProc& cancel,
                       const TUpdateFailureProc& failure) {
        progress(10);
        cancelAnswers.append(cancel());
        view.OnEvents = [&] { flow.Later(); };  // "Later" is clicked
        progress(20);
        cancelAnswers.append(cancel());
        failure();
        return false;
    });
    EXPECT_EQ(cancelAnswers, QList<bool>({false, true}));
    EXPECT_EQ(view.Closes, QList<TUpdateDialogResult>{TUpdateDialogResult::Abort});
    EXPECT_EQ(flow.Result(), TUpdateDialogResult::Abort);
}

TEST(UpdateDialogFlowTest, HeadlineNamesTheVersion)
{
    EXPECT_EQ(UpdateHeadline("3.0.6.8"), "New version 3.0.6.8 is available!");
    EXPECT_EQ(UpdateHeadline("3.1", "Neue Version %s ist da!"), "Neue Version 3.1 ist da!");
}

}  // namespace
