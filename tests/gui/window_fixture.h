// A lesson window on real widgets, created and shown as at program start.
#pragma once

#include "app/tfinter.h"
#include "platform/aligned_panel.h"
#include "platform/paint_box.h"
#include "platform/spin_button.h"
#include "platform/spin_edit.h"
#include "platform/track_bar.h"
#include "platform/window_timer.h"
#include "ui_tfinter.h"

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
