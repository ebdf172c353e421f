#pragma once

#include "RecognitionState.h"

// A recognition state of the test's own, current on the test's thread while
// the guard lives: nothing a test (or one case of a table) changes in date
// recognition, the bank code, the statement kind or the shortcuts switch
// outlives its guard.
//
// Pinned (the default) is the state the recognition and statement tests start
// from: month first, the user's year and the working year 2017, dots separate
// date parts, no bank, kind unknown, shortcuts on. AsAtStart is the state of a
// program just started: the system's date order and the clock's year.
class TRecognitionStateGuard {
public:
    enum TStart { Pinned, AsAtStart };

    explicit TRecognitionStateGuard(TStart start = Pinned) : FScope(FState)
    {
        if (start == Pinned) {
            FState.Dates.ChoosePreferred(QStringLiteral("m/d/y"));
            FState.Dates.CurrentYear = 2017;
            FState.Dates.WorkingYear = 2017;
        }
    }
    TRecognitionStateGuard(const TRecognitionStateGuard&) = delete;
    TRecognitionStateGuard& operator=(const TRecognitionStateGuard&) = delete;

    TRecognitionState& State() { return FState; }

private:
    TRecognitionState FState;
    TRecognitionScope FScope;
};
