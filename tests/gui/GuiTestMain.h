#pragma once

#include "FormatSettings.h"

#include <QApplication>
#include <QtTest>

// main() of a window test: an offscreen QApplication (unless a platform is
// named) and number and date conventions pinned to US English, so results
// never depend on the machine's display or locale.
#define TW_GUI_TEST_MAIN(TestClass)                                \
    int main(int argc, char** argv)                                \
    {                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))        \
            qputenv("QT_QPA_PLATFORM", "offscreen");               \
        QApplication application(argc, argv);                      \
        SetSystemFormat(TFormatSettings::EnglishUS());             \
        TestClass test;                                            \
        return QTest::qExec(&test, argc, argv);                    \
    }
