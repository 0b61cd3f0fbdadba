// SPDX-License-Identifier: GPL-3.0-or-later
// Test mains for widget tests: they force the offscreen platform unless the
// caller chose one, so a test binary runs the same by hand and under CTest.
#pragma once

#include <QApplication>
#include <QtTest>

#define ZYK_WIDGET_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication app(argc, argv);                                                              \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
