// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson window on real widgets, created and shown as at program start.
#pragma once

#include "form_controls.h"
#include "widgets/window_timer.h"
#include "window/lesson_actions.h"
#include "window/tfinter.h"

#include <QMessageBox>
#include <QtTest>

#include <memory>

namespace zyk::test {

inline std::unique_ptr<TFInter> OpenWindow(const QStringList &script = {})
{
    auto window = std::make_unique<TFInter>(nullptr, script);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the lesson window was not exposed");
    return window;
}

// Changes the picture the way a picture description does (a lesson file, a
// page address): through the lesson, which sets its controls.
template <typename Change> void ChangePicture(TFInter &w, Change change)
{
    FrameSettings settings = w.TheLesson().Settings();
    change(settings);
    const std::string error = w.TheLesson().Apply(settings);
    if (!error.empty())
        qWarning("the picture was refused: %s", error.c_str());
}

inline void SetRollAngle(TFInter &w, double angle)
{
    ChangePicture(w, [angle](FrameSettings &s) { s.Angle = angle; });
}

inline QRgb PixelAt(const TFInter &w, int x, int y)
{
    return w.Frame().pixel(x, y);
}

} // namespace zyk::test
