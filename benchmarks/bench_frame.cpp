// Cost of composing one frame at the heaviest setting (16 turns, both curves,
// gear form, inner radius 300), against the cost of only clearing a bitmap of
// the same size and copying it, as the window does with every frame. Both are
// measured in the same run; the ratio is what to compare between runs.
#include "render/frame_file.h"
#include "render/painter_canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

struct Size
{
    int width, height;
};
constexpr Size Sizes[] = {{826, 665}, {1920, 1053}};

void ComposeFrame(benchmark::State &bench)
{
    const Size size = Sizes[bench.range(0)];
    zyk::LessonState state;
    state.Pos1 = 300;
    state.Pos2 = 50;
    state.Pos3 = 0;
    state.RollAngle = 16 * 360;
    state.Scale = zyk::ScaleFor(size.width, size.height);
    const zyk::SceneSwitches heaviest{false, true, false, true};
    QImage frame(size.width, size.height, QImage::Format_RGB32);
    QImage screen(size.width, size.height, QImage::Format_RGB32);
    for (auto _ : bench) {
        {
            QPainter painter(&frame);
            zyk::PaintFrame(painter, state, zyk::FrameSize::Uniform(size.width, size.height),
                            heaviest);
        }
        QPainter copy(&screen);
        copy.drawImage(0, 0, frame);
        benchmark::DoNotOptimize(screen.constBits());
    }
    bench.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height));
}

void ClearAndCopy(benchmark::State &bench)
{
    const Size size = Sizes[bench.range(0)];
    QImage frame(size.width, size.height, QImage::Format_RGB32);
    QImage screen(size.width, size.height, QImage::Format_RGB32);
    for (auto _ : bench) {
        frame.fill(Qt::white);
        QPainter copy(&screen);
        copy.drawImage(0, 0, frame);
        benchmark::DoNotOptimize(screen.constBits());
    }
    bench.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height));
}

BENCHMARK(ComposeFrame)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ClearAndCopy)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Prints as usual and keeps the medians, to put them side by side at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.aggregate_name == "median") // keyed without the "/repeats:N" part
                medians[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime();
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nHeaviest frame against clearing and copying a bitmap (medians):\n");
    for (int i = 0; i < 2; ++i) {
        const std::string compose = "ComposeFrame/" + std::to_string(i);
        const std::string baseline = "ClearAndCopy/" + std::to_string(i);
        if (!reporter.medians.count(compose) || !reporter.medians.count(baseline))
            continue;
        std::printf("  %4dx%-4d  frame %9.1f us   clear+copy %8.1f us   ratio %.1f\n",
                    Sizes[i].width, Sizes[i].height, reporter.medians[compose],
                    reporter.medians[baseline],
                    reporter.medians[compose] / reporter.medians[baseline]);
    }
    benchmark::Shutdown();
    return 0;
}
