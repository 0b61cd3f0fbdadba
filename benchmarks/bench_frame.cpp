// SPDX-License-Identifier: GPL-3.0-or-later
// What a frame of the lesson window costs at the heaviest setting (16 turns,
// both curves, gear form, inner radius 300, outer radius 200 and 50), against
// clearing a bitmap of the drawing area's size and copying it, as the window
// once did with every frame:
// - an animation tick (composed and put on the screen) during the last of the
//   16 turns, also against its floor: clearing only the rectangles the tick
//   changes and putting them on the screen through the same paint box;
// - a whole frame after a slider change ("Verschiebung" 0 <-> 1, and
//   "Innenkreis" 300 <-> 299, where one of the two settings never closes
//   within the 16 turns);
// - a drag of "Innenkreis": the values one after another as a drag delivers
//   them, at the designed size and at full screen.
// CPU time per frame; baseline and subject alternate for several rounds.
#include "interleaved.h"
#include "lesson/frame_settings.h"
#include "render/frame_layers.h"
#include "widgets/paint_box.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int Rounds = 7;
constexpr double BatchMicros = 150000;
constexpr double StartAngle = 15 * 360; // the last turn, where the curves are longest

double ClearAndCopy(QImage &frame, QImage &screen)
{
    return bench::MicrosPerCall(
        [&] {
            frame.fill(Qt::white);
            QPainter copy(&screen);
            copy.drawImage(0, 0, frame);
        },
        BatchMicros);
}

// One tick of the window, kept in the last turn.
void Tick(zyk::TFInter &window)
{
    if (window.State().RollAngle < StartAngle)
        bench::SetRollAngle(window, StartAngle);
    window.Timer1Timer(nullptr);
}

// The areas that a run of ticks changes, as the window's layered frames report
// them for the same states.
std::vector<QRegion> TickAreas(zyk::TFInter &window, int ticks)
{
    bench::SetRollAngle(window, StartAngle);
    zyk::LayeredFrame layers;
    QImage frame;
    std::vector<QRegion> areas;
    for (int i = 0; i <= ticks; ++i) {
        zyk::FrameInput input = zyk::FrameInputOf(window.TheLesson().Settings());
        input.State = window.State();
        const QRegion changed = layers.Compose(frame, 1.0, input.State, input.Size, input.Switches);
        if (i > 0) // the first is the whole frame
            areas.push_back(changed);
        Tick(window);
    }
    return areas;
}

// The floor of a tick: its changed rectangles cleared and put on the screen
// through a paint box, nothing composed.
class TickFloor
{
public:
    TickFloor(QSize size, std::vector<QRegion> areas)
        : frame_(size, QImage::Format_RGB32), areas_(std::move(areas))
    {
        frame_.fill(Qt::white);
        box_.resize(size);
        box_.SetFrame(&frame_);
        box_.show();
        QApplication::processEvents();
    }

    void Next()
    {
        const QRegion &area = areas_[next_++ % areas_.size()];
        for (const QRect &rect : area) {
            const QRect r = rect & frame_.rect();
            for (int y = r.top(); y <= r.bottom(); ++y) {
                auto *row = reinterpret_cast<quint32 *>(frame_.scanLine(y));
                std::fill(row + r.left(), row + r.right() + 1, 0xFFFFFFFFu);
            }
        }
        box_.ShowFrame(area);
    }

private:
    QImage frame_;
    std::vector<QRegion> areas_;
    std::size_t next_ = 0;
    zyk::PaintBox box_;
};

std::string Label(int width, int height, int outer)
{
    return std::to_string(width) + "x" + std::to_string(height) + ", outer " +
           std::to_string(outer);
}

void TickAndChanges(int width, int height, int outer)
{
    zyk::TFInter window;
    window.show();
    bench::MakeHeaviest(window, width, height, outer);
    zyk::test::Form ui(window);
    QImage frame(width, height, QImage::Format_RGB32);
    QImage screen(width, height, QImage::Format_RGB32);
    const std::string label = Label(width, height, outer);

    const bench::Comparison tick = bench::Interleave(
        Rounds, [&] { return ClearAndCopy(frame, screen); },
        [&] { return bench::MicrosPerCall([&] { Tick(window); }, BatchMicros); });
    bench::Report("tick / clear+copy " + label, tick, "us");

    TickFloor floor(QSize(width, height), TickAreas(window, 400));
    const bench::Comparison toFloor = bench::Interleave(
        Rounds, [&] { return bench::MicrosPerCall([&] { floor.Next(); }, BatchMicros); },
        [&] { return bench::MicrosPerCall([&] { Tick(window); }, BatchMicros); });
    bench::Report("tick / its floor " + label, toFloor, "us");

    bench::SetRollAngle(window, 16 * 360);
    const bench::Comparison change = bench::Interleave(
        Rounds, [&] { return ClearAndCopy(frame, screen); },
        [&] {
            return bench::MicrosPerCall(
                [&] { ui.TB3->SetPosition(ui.TB3->Position() == 0 ? 1 : 0); }, BatchMicros);
        });
    bench::Report("offset 0 <-> 1 / clear+copy " + label, change, "us");

    // "Innenkreis" 300 <-> 299: the fixed wheel changes too, and at 299 the
    // curves close only after 50 turns, so all 16 turns are drawn.
    const bench::Comparison inner = bench::Interleave(
        Rounds, [&] { return ClearAndCopy(frame, screen); },
        [&] {
            return bench::MicrosPerCall(
                [&] { ui.TB1->SetPosition(ui.TB1->Position() == 300 ? 299 : 300); }, BatchMicros);
        });
    bench::Report("inner 300 <-> 299 / clear+copy " + label, inner, "us");
}

void Drag(int width, int height, int outer)
{
    zyk::TFInter window;
    window.show();
    bench::MakeHeaviest(window, width, height, outer);
    bench::SetRollAngle(window, 16 * 360);
    zyk::test::Form ui(window);
    QImage frame(width, height, QImage::Format_RGB32);
    QImage screen(width, height, QImage::Format_RGB32);
    const std::vector<int> values = bench::DragValues();
    std::size_t next = 0;
    const bench::Comparison drag = bench::Interleave(
        Rounds, [&] { return ClearAndCopy(frame, screen); },
        [&] {
            return bench::MicrosPerCall(
                [&] { ui.TB1->SetPosition(values[next++ % values.size()]); }, BatchMicros);
        });
    bench::Report("drag frame / clear+copy " + Label(width, height, outer), drag, "us");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Frames at the heaviest setting against clearing and copying the bitmap "
                "(CPU time of the process, platform %s):\n",
                qgetenv("QT_QPA_PLATFORM").constData());
    for (const int outer : {200, 50}) {
        for (const bench::FrameArea size : bench::FrameAreas)
            TickAndChanges(size.width, size.height, outer);
    }
    for (const bench::FrameArea size : {bench::FrameArea{826, 665}, bench::FrameArea{1280, 1024}})
        Drag(size.width, size.height, 200);
    return 0;
}
