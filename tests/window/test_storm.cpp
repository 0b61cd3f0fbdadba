// SPDX-License-Identifier: GPL-3.0-or-later
// The real lesson window under a storm of random input with a fixed seed, and
// under lesson scripts with extreme values. After every batch of events the
// window must agree with itself: the animation runs exactly when the timer
// does and the button says so, every position variable equals its slider and
// every value label shows it, a tick keeps the roll angle within the turns, and
// the frame on screen equals the full composition of the state.
#include "render/painter_canvas.h"
#include "script/embedded_script.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QPainter>
#include <QWheelEvent>

#include <cstdint>
#include <random>

using namespace zyk;
using namespace zyk::test;

namespace {

// Fewer events under the sanitizers, which slow every frame down many times.
#if defined(__SANITIZE_ADDRESS__)
constexpr int StormEvents = 3000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int StormEvents = 3000;
#else
constexpr int StormEvents = 20000;
#endif
#else
constexpr int StormEvents = 20000;
#endif
constexpr std::uint32_t StormSeed = 20261216;
constexpr int BatchSize = 50;

QStringList Lines(const std::vector<std::string> &lines)
{
    QStringList result;
    for (const std::string &line : lines)
        result << QString::fromStdString(line);
    return result;
}

// The embedded script with the line `offset` lines after `tag` replaced.
QStringList EmbeddedWith(const char *tag, int offset, const char *value)
{
    std::vector<std::string> lines = EmbeddedScript();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == tag) {
            lines[i + std::size_t(offset)] = value;
            break;
        }
    }
    return Lines(lines);
}

SceneSwitches SwitchesOf(const Form &ui)
{
    return SceneSwitches{ui.CB1->isChecked(), ui.CB2->isChecked(),
                         CurveModeOf(ui.R2->isChecked(), ui.R3->isChecked())};
}

// The window's frame against a fresh full composition of its state.
QImage FullComposition(TFInter &window, const SceneSwitches &switches)
{
    Form ui(window);
    LessonState state = window.State();
    QImage image(ui.P12->size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        Darstellungx(canvas, state,
                     FrameSize{ui.P12->width(), ui.P12->height(), ui.PaintBox1->width(),
                               ui.PaintBox1->height()},
                     switches);
    }
    return image;
}

// Each position variable with its track bar and value label (none for the
// sliders whose labels the lesson does not keep).
struct SliderOfState
{
    std::int32_t LessonState::*pos;
    TrackBar *Form::*bar;
    QLabel *Form::*label;
};

const SliderOfState Sliders[] = {
    {&LessonState::Pos1, &Form::TB1, &Form::L7},  {&LessonState::Pos2, &Form::TB2, &Form::L8},
    {&LessonState::Pos3, &Form::TB3, &Form::L10}, {&LessonState::Pos4, &Form::TB4, &Form::L12},
    {&LessonState::Pos6, &Form::TB6, nullptr},    {&LessonState::Pos7, &Form::TB7, nullptr},
    {&LessonState::Pos8, &Form::TB8, nullptr},
};

// Drives one window with random events and checks it between batches.
class Storm
{
public:
    explicit Storm(TFInter &window, std::uint32_t seed) : window_(window), random_(seed)
    {
        lastDrawn_ = SwitchesOf(ui());
        frames_ = window.FrameCount();
    }

    int events = 0;
    int starts = 0; // the animation started by the button

    // One random event of any kind.
    void Event()
    {
        ++events;
        const int kind = Pick(100);
        if (kind < 30)
            Click();
        else if (kind < 45)
            Drag();
        else if (kind < 55)
            Wheel();
        else if (kind < 85)
            Key();
        else if (kind < 90)
            Resize();
        else if (kind < 95) {
            QTest::mouseClick(ui().D2, Qt::LeftButton); // start and stop
            starts += window_.State().Running ? 1 : 0;
        } else if (window_.State().Running)
            Tick(); // as the timer would, when it runs
        NoteFrame();
    }

    // The invariants; false with a message on the first that fails.
    QString Check()
    {
        TFInter &w = window_;
        const LessonState &s = w.State();
        if (!w.LastError().isEmpty())
            return QStringLiteral("error report: ") + w.LastError();
        const bool timerRuns = w.Timer1().Interval() != 0;
        if (s.Running != timerRuns)
            return QStringLiteral("Running %1, timer interval %2")
                .arg(s.Running)
                .arg(w.Timer1().Interval());
        if ((ui().D2->text() == QLatin1String("Stopp")) != timerRuns)
            return QStringLiteral("button says %1 with timer interval %2")
                .arg(ui().D2->text())
                .arg(w.Timer1().Interval());
        for (const SliderOfState &slider : Sliders) {
            const int position = (ui().*slider.bar)->Position();
            if (s.*slider.pos != position)
                return QStringLiteral("%1 at %2, its variable %3")
                    .arg((ui().*slider.bar)->objectName())
                    .arg(position)
                    .arg(s.*slider.pos);
            if (slider.label && (ui().*slider.label)->text() != QString::number(position))
                return QStringLiteral("%1 shows %2 for %3")
                    .arg((ui().*slider.label)->objectName(), (ui().*slider.label)->text())
                    .arg(position);
        }
        if (s.Running) {
            Tick();
            NoteFrame();
            if (!(s.RollAngle >= 0.0 && s.RollAngle < double(s.Pos4) * 360.0) &&
                !(s.Pos4 <= 0 && s.RollAngle == 0.0))
                return QStringLiteral("RollAngle %1 after a tick with Pos4 %2")
                    .arg(s.RollAngle)
                    .arg(s.Pos4);
        }
        if (w.Frame() != FullComposition(w, lastDrawn_))
            return QStringLiteral("the frame differs from the full composition of the state");
        return {};
    }

private:
    Form &ui() { return ui_; }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // A random visible, enabled widget of the window, its drawing area and
    // spin buttons somewhat more often.
    QWidget *Target()
    {
        if (Pick(4) == 0)
            return ui().PaintBox1;
        QList<QWidget *> candidates;
        for (QWidget *widget : window_.findChildren<QWidget *>()) {
            if (widget->isVisible() && widget->isEnabled() && widget->width() > 0 &&
                widget->height() > 0 && !qobject_cast<AlignedPanel *>(widget))
                candidates << widget;
        }
        return candidates.isEmpty() ? &window_ : candidates[Pick(int(candidates.size()))];
    }

    QPoint PointIn(const QWidget *widget)
    {
        // Near a handle point of the drawing area now and then, so it gets
        // picked and dragged.
        if (widget == ui().PaintBox1 && Pick(2) == 0) {
            const LessonState &s = window_.State();
            const HandlePoint &h = s.Handles[std::size_t(Pick(s.LastHandle + 1))];
            return QPoint(h.x + s.ShiftX + Pick(9) - 4, h.y + Pick(9) - 4);
        }
        return QPoint(Pick(widget->width()), Pick(widget->height()));
    }

    void Click()
    {
        QWidget *target = Target();
        const Qt::MouseButton button = Pick(5) == 0 ? Qt::RightButton : Qt::LeftButton;
        QTest::mouseClick(target, button, Qt::NoModifier, PointIn(target));
    }

    void Drag()
    {
        QWidget *target = Target();
        QPoint at = PointIn(target);
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
        for (int i = Pick(6); i >= 0; --i) {
            at += QPoint(Pick(81) - 40, Pick(81) - 40);
            QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            NoteFrame();
        }
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
    }

    void Wheel()
    {
        QWidget *target = Target();
        const QPoint at = PointIn(target);
        const int delta = (Pick(2) == 0 ? -1 : 1) * 120 * (1 + Pick(3));
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }

    void Key()
    {
        static const Qt::Key keys[] = {
            Qt::Key_Left,  Qt::Key_Right,   Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Tab,
            Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Space,  Qt::Key_Escape,   Qt::Key_Return,
            Qt::Key_Home,  Qt::Key_End,     Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_0,
            Qt::Key_1,     Qt::Key_2,       Qt::Key_5,      Qt::Key_9,        Qt::Key_Backspace,
            Qt::Key_Minus, Qt::Key_Delete};
        QWidget *target = QApplication::focusWidget();
        if (!target || Pick(4) == 0) {
            target = Target();
            target->setFocus(Qt::OtherFocusReason);
        }
        QTest::keyClick(target, keys[Pick(int(std::size(keys)))]);
    }

    void Resize()
    {
        const QSize minimum = window_.minimumSize();
        window_.resize(minimum.width() + Pick(500), minimum.height() + Pick(400));
        QApplication::processEvents();
    }

    void Tick() { window_.Timer1Timer(&window_.Timer1()); }

    // The radio buttons show with the next frame only: the frame on screen is
    // that of the switches when it was drawn.
    void NoteFrame()
    {
        if (window_.FrameCount() != frames_) {
            frames_ = window_.FrameCount();
            lastDrawn_ = SwitchesOf(ui());
        }
    }

    TFInter &window_;
    Form ui_{window_};
    std::mt19937 random_;
    SceneSwitches lastDrawn_;
    int frames_ = 0;
};

} // namespace

class TestStorm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomEvents();
    void extremeScriptValues_data();
    void extremeScriptValues();
};

void TestStorm::randomEvents()
{
    auto window = OpenWindow();
    Storm storm(*window, StormSeed);
    while (storm.events < StormEvents) {
        for (int i = 0; i < BatchSize; ++i)
            storm.Event();
        const QString broken = storm.Check();
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("after %1 events (seed %2): %3")
                                                  .arg(storm.events)
                                                  .arg(StormSeed)
                                                  .arg(broken)));
    }
    qInfo("%d random events, seed %u: %d frames, %d starts by the button; Pos1 %d, Pos4 %d",
          storm.events, StormSeed, window->FrameCount(), storm.starts, window->State().Pos1,
          window->State().Pos4);
}

void TestStorm::extremeScriptValues_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("error"); // the script's own fault, reported
    // Six lines: the pass runs out of lines after the slider's maximum.
    QTest::newRow("short script, maximum 2^31 - 1")
        << QStringList{"[",         "Epizykloide und Hypozykloide", "[37", "111001011111", "#1",
                       "2147483647"}
        << QStringLiteral("Listenindex");
    QTest::newRow("position -2^31") << EmbeddedWith("#1", 4, "-2147483648") << QString();
    QTest::newRow("position 715827882, gear") << EmbeddedWith("#1", 4, "715827882") << QString();
    QTest::newRow("minimum -2^31") << EmbeddedWith("#3", 2, "-2147483648") << QString();
    QStringList huge = EmbeddedWith("#1", 1, "2147483647");
    huge[huge.indexOf(QStringLiteral("#1")) + 2] = QStringLiteral("-2147483648");
    huge[huge.indexOf(QStringLiteral("#4")) + 1] = QStringLiteral("2147483647"); // rows
    huge[huge.indexOf(QStringLiteral("#4")) + 2] = QStringLiteral("2147483647"); // turns
    huge[huge.indexOf(QStringLiteral("#4")) + 5] = QStringLiteral("2147483647");
    QTest::newRow("huge ranges and turns") << huge << QString();
}

void TestStorm::extremeScriptValues()
{
    QFETCH(QStringList, script);
    QFETCH(QString, error);
    auto window = OpenWindow(script);
    Form ui(*window);
    QVERIFY2(error.isEmpty() ? window->LastError().isEmpty() : window->LastError().contains(error),
             qPrintable(window->LastError()));
    window->grab(); // paints every control, the sliders' tick marks included

    // Both curves on toothed wheels, the sliders at both ends of their ranges,
    // and the animation ticking there.
    ui.R3->setChecked(true);
    ui.CB2->setChecked(true);
    for (const Qt::Key end : {Qt::Key_End, Qt::Key_Home, Qt::Key_End}) {
        for (TrackBar *bar : {ui.TB1, ui.TB2, ui.TB3, ui.TB4})
            QTest::keyClick(bar, end);
        window->S2C(ui.D2);
        for (int i = 0; i < 3; ++i)
            window->Timer1Timer(&window->Timer1());
        window->S2C(ui.D2);
        window->grab();
        const LessonState &s = window->State();
        for (const std::int32_t pos : {s.Pos1, s.Pos2, s.Pos3, s.Pos4})
            QVERIFY(pos >= -ScriptValueLimit && pos <= ScriptValueLimit);
        QVERIFY(window->Frame() == FullComposition(*window, SwitchesOf(ui)));
    }
    QVERIFY2(error.isEmpty() ? window->LastError().isEmpty() : window->LastError().contains(error),
             qPrintable(window->LastError()));
}

ZYK_WIDGET_TEST_MAIN(TestStorm)

#include "test_storm.moc"
