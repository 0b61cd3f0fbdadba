// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layered frames against the full composition: for a table of
// settings, a run of animation ticks with several step widths, across the wrap
// to 0 at the end of "Kurvenlänge", with a slider change and a resize in the
// middle. After every frame the window's bitmap must equal, pixel for pixel, the
// frame Darstellungx draws for the same state, and the screen must show it.
#include "test_main.h"
#include "window_fixture.h"

#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <functional>

#include "render/frame_file.h"

using namespace zyk;
using namespace zyk::test;

class TestFastPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framesEqualTheFullComposition_data();
    void framesEqualTheFullComposition();
    void framesAreComposedOnlyToBeSeen_data();
    void framesAreComposedOnlyToBeSeen();
};

namespace {

enum class Curves
{
    Epi,
    Hypo,
    Both
};

enum class Grid
{
    None,
    Dots,
    Paper
};

} // namespace

Q_DECLARE_METATYPE(Curves)
Q_DECLARE_METATYPE(Grid)

namespace {

SceneSwitches SwitchesOf(TFInter &w)
{
    Form ui(w);
    const FrameSettings settings = w.TheLesson().Settings();
    return SceneSwitches{ui.CB1->isChecked(),
                         ui.CB2->isChecked(),
                         CurveModeOf(ui.R2->isChecked(), ui.R3->isChecked()),
                         settings.Facts,
                         settings.Projector,
                         settings.Fit};
}

// Empty when the window's frame is the full composition of its state and the
// drawing area on the screen shows that frame; otherwise where they differ.
QString Mismatch(TFInter &w)
{
    Form ui(w);
    LessonState state = w.State();
    const FrameSize size{ui.P12->width(), ui.P12->height(), ui.PaintBox1->width(),
                         ui.PaintBox1->height()};
    QImage expected(ui.P12->size(), QImage::Format_RGB32);
    {
        QPainter painter(&expected);
        PaintFrame(painter, state, size, SwitchesOf(w));
    }
    if (state.ShiftX != w.State().ShiftX)
        return QStringLiteral("ShiftX %1 instead of %2").arg(w.State().ShiftX).arg(state.ShiftX);
    const QImage &frame = w.Frame();
    if (frame.size() != expected.size())
        return QStringLiteral("frame size differs");
    const QPoint origin = ui.PaintBox1->mapTo(&w, QPoint(0, 0));
    const QImage screen =
        w.screen()
            ->grabWindow(w.winId(), origin.x(), origin.y(), frame.width(), frame.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    // Rows whose three copies agree are passed over whole; a row that differs
    // is searched for its first pixel.
    const int width = expected.width();
    for (int y = 0; y < expected.height(); ++y) {
        const auto *want = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        const auto *got = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        const auto *shown = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        if (std::equal(want, want + width, got) && std::equal(got, got + width, shown))
            continue;
        for (int x = 0; x < width; ++x) {
            if (want[x] != got[x])
                return QStringLiteral("frame pixel (%1, %2) is %3, the full composition has %4")
                    .arg(x)
                    .arg(y)
                    .arg(got[x], 8, 16)
                    .arg(want[x], 8, 16);
            if (shown[x] != got[x])
                return QStringLiteral("screen pixel (%1, %2) is %3, the frame has %4")
                    .arg(x)
                    .arg(y)
                    .arg(shown[x], 8, 16)
                    .arg(got[x], 8, 16);
        }
    }
    return {};
}

} // namespace

void TestFastPath::framesEqualTheFullComposition_data()
{
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("turns");
    QTest::addColumn<Curves>("curves");
    QTest::addColumn<bool>("pure");
    QTest::addColumn<bool>("gear");
    QTest::addColumn<Grid>("grid");
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<QString>("views"); // p: projector, f: curve facts, e: fit

    const QSize small(826, 665), large(1920, 1053);
    // clang-format off
    QTest::newRow("epi plain default")       << 150 << 50 << 0 << 4 << Curves::Epi << false << false << Grid::None << small << QString();
    QTest::newRow("hypo plain offset +")     << 150 << 40 << 30 << 2 << Curves::Hypo << false << false << Grid::None << small << QString();
    QTest::newRow("both plain offset -")     << 120 << 35 << -60 << 3 << Curves::Both << false << false << Grid::None << small << QString();
    QTest::newRow("both gear heaviest")      << 300 << 50 << 0 << 16 << Curves::Both << false << true << Grid::None << small << QString();
    QTest::newRow("epi gear large")          << 200 << 70 << 20 << 3 << Curves::Epi << false << true << Grid::None << large << QString();
    QTest::newRow("hypo gear D = 0")         << 100 << 100 << 10 << 2 << Curves::Hypo << false << true << Grid::None << small << QString();
    QTest::newRow("hypo plain D < 0")        << 60 << 150 << -20 << 2 << Curves::Hypo << false << false << Grid::None << small << QString();
    QTest::newRow("both gear D < 0 r 2")     << 20 << 2 << 100 << 2 << Curves::Both << false << true << Grid::None << small << QString();
    QTest::newRow("both pure dots")          << 150 << 45 << 25 << 3 << Curves::Both << true << false << Grid::Dots << small << QString();
    QTest::newRow("epi pure gear paper")     << 170 << 60 << -100 << 2 << Curves::Epi << true << true << Grid::Paper << large << QString();
    QTest::newRow("both plain paper large")  << 250 << 90 << -90 << 2 << Curves::Both << false << false << Grid::Paper << large << QString();
    QTest::newRow("epi gear dots, not closing") << 137 << 41 << 7 << 2 << Curves::Epi << false << true << Grid::Dots << small << QString();
    QTest::newRow("both gear projector")     << 300 << 50 << 0 << 3 << Curves::Both << false << true << Grid::None << small << QStringLiteral("p");
    QTest::newRow("epi plain facts dots")    << 150 << 60 << 20 << 2 << Curves::Epi << false << false << Grid::Dots << small << QStringLiteral("f");
    QTest::newRow("both gear fit paper")     << 300 << 200 << 0 << 2 << Curves::Both << false << true << Grid::Paper << small << QStringLiteral("e");
    QTest::newRow("hypo pure all views")     << 200 << 150 << 40 << 2 << Curves::Hypo << true << false << Grid::None << large << QStringLiteral("pfe");
    // clang-format on
}

void TestFastPath::framesEqualTheFullComposition()
{
    QFETCH(int, inner);
    QFETCH(int, outer);
    QFETCH(int, offset);
    QFETCH(int, turns);
    QFETCH(Curves, curves);
    QFETCH(bool, pure);
    QFETCH(bool, gear);
    QFETCH(Grid, grid);
    QFETCH(QSize, panel);
    QFETCH(QString, views);

    auto window = OpenWindow();
    TFInter &w = *window;
    Form ui(w);
    const QSize chrome = w.size() - ui.P12->size();
    w.resize(panel + chrome);
    QCOMPARE(ui.P12->size(), panel);

    ui.TB1->SetPosition(inner);
    ui.TB2->SetPosition(outer);
    ui.TB3->SetPosition(offset);
    ui.TB4->SetPosition(turns);
    ui.CB1->setChecked(pure);
    ui.CB2->setChecked(gear);
    (curves == Curves::Both ? ui.R3 : curves == Curves::Hypo ? ui.R2 : ui.r1)->setChecked(true);
    ChangePicture(w, [grid, views](FrameSettings &s) {
        s.Grid = grid == Grid::Dots    ? GridChoice::Dots
                 : grid == Grid::Paper ? GridChoice::Paper
                                       : GridChoice::None;
        s.Projector = views.contains(QLatin1Char('p'));
        s.Facts = views.contains(QLatin1Char('f'));
        s.Fit = views.contains(QLatin1Char('e'));
    });

    QString step = QStringLiteral("first frame");
    auto check = [&] {
        const QString mismatch = Mismatch(w);
        if (!mismatch.isEmpty())
            QFAIL(qPrintable(step + QStringLiteral(" at angle ") +
                             QString::number(w.State().RollAngle) + QStringLiteral(": ") +
                             mismatch));
    };
    auto ticks = [&](int width, int count) {
        w.TheLesson().Rx2C(width);
        for (int i = 0; i < count; ++i) {
            step = QStringLiteral("step width %1, tick %2").arg(width).arg(i + 1);
            w.Timer1Timer(nullptr);
            check();
            if (QTest::currentTestFailed())
                return;
        }
    };
    const double end = 360.0 * turns;

    check();
    ticks(1, 5);
    ticks(2, 3);
    // Big steps run through all turns to the wrap and beyond.
    ticks(173, int(end / 86.5) + 3);
    // Small steps up to and across the wrap.
    SetRollAngle(w, end - 6.0);
    ticks(3, 6);
    QVERIFY(w.State().RollAngle < 6.0);
    // Whole turns, where the curve closes on its start: a third of a turn per
    // tick, then half degrees across the first turn's end.
    ticks(240, 3 * turns);
    SetRollAngle(w, 357.0);
    ticks(1, 8);
    ticks(7, 4);

    step = QStringLiteral("slider change");
    ui.TB3->SetPosition(offset < 90 ? offset + 9 : offset - 9);
    check();
    ticks(5, 4);

    step = QStringLiteral("resize");
    w.resize(w.size() + QSize(60, 30));
    QCOMPARE(ui.P12->size(), panel + QSize(60, 30));
    check();
    ticks(1, 3);
    ticks(90, 4);
}

namespace {

// Changes after the first frame: each leads to a whole frame, drawn with or
// without the fixed parts' layer, or to a frame built on the last one.
struct Change
{
    const char *name;
    std::function<void(TFInter &)> apply;
};

const Change Changes[] = {
    {"Außenkreis", [](TFInter &w) { Form(w).TB2->SetPosition(80); }},
    {"Innenkreis", [](TFInter &w) { Form(w).TB1->SetPosition(120); }},
    {"Innenkreis, then Außenkreis",
     [](TFInter &w) {
         Form(w).TB1->SetPosition(120);
         Form(w).TB2->SetPosition(30);
     }},
    {"roll angle", [](TFInter &w) { SetRollAngle(w, 100.5); }},
    {"Zahnrad", [](TFInter &w) { Form(w).CB2->setChecked(true); }},
    {"window size", [](TFInter &w) { w.resize(w.size() - QSize(40, 20)); }},
};

} // namespace

void TestFastPath::framesAreComposedOnlyToBeSeen_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(Changes)); ++i)
        QTest::newRow(Changes[i].name) << i;
}

void TestFastPath::framesAreComposedOnlyToBeSeen()
{
    QFETCH(int, row);
    TFInter w;
    // The lesson has drawn while the window was made, but no one could see
    // those frames: none was composed.
    QVERIFY(w.FrameCount() >= 2);
    QVERIFY(w.Frame().isNull());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(Mismatch(w), QString());

    // Any change of bits makes a new cache key: a frame equal to the one on
    // the screen is drawn by the lesson but not composed again.
    const qint64 shown = w.Frame().cacheKey();
    const int frames = w.FrameCount();
    w.Darstellung(nullptr);
    QCOMPARE(w.FrameCount(), frames + 1);
    QCOMPARE(w.Frame().cacheKey(), shown);

    Changes[row].apply(w);
    QVERIFY(w.Frame().cacheKey() != shown);
    QCOMPARE(Mismatch(w), QString());
    for (int tick = 1; tick <= 3; ++tick) {
        w.Timer1Timer(nullptr);
        QCOMPARE(Mismatch(w), QString());
    }
}

ZYK_WIDGET_TEST_MAIN(TestFastPath)
#include "test_fast_path.moc"
