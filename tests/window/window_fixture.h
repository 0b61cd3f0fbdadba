// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson window on real widgets, created and shown as at program start.
#pragma once

#include "ui_tfinter.h"
#include "widgets/aligned_panel.h"
#include "widgets/paint_box.h"
#include "widgets/spin_button.h"
#include "widgets/spin_edit.h"
#include "widgets/track_bar.h"
#include "widgets/window_timer.h"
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

inline QRgb PixelAt(const TFInter &w, int x, int y)
{
    return w.Frame().pixel(x, y);
}

} // namespace zyk::test
