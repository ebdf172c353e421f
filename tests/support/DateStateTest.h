#pragma once

#include "RecognitionStateGuard.h"

#include <gtest/gtest.h>

// The date state recognition tests start from: month first, the user's year
// and the working year 2017, dots allowed as date separators.
class DateStateTest : public ::testing::Test {
protected:
    TRecognitionStateGuard recognition;
};
