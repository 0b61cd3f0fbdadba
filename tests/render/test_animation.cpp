// SPDX-License-Identifier: GPL-3.0-or-later
// The animation as a GIF, decoded by Qt's own reader: every frame is the frame
// composed for its angle, each stores only what changed since the one before,
// the last equals --render at the closing angle, and a file that cannot be
// written leaves nothing behind and the old file whole.
#include "movie/frame_changes.h"
#include "render/animation_file.h"
#include "render/file_size_limit.h"
#include "render/frame_file.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <gif_lib.h>

#include <cstring>

using namespace zyk;
using namespace zyk::test;

// Builds GIFs in memory and checks them through two readers: Qt's gives the finished pictures,
// giflib the rectangle each frame stores. The data-driven test holds both results against freshly
// composed frames, deriving each expected rectangle from the composed frame before it. The other
// two tests go through the file system: one compares a GIF and a PNG written by separate runs of
// the program, the other aims at targets that cannot be written and compares the folder before and
// after. The metatype declarations let settings and plans be carried as test data columns.
Q_DECLARE_METATYPE(zyk::FrameSettings)
Q_DECLARE_METATYPE(zyk::AnimationPlan)

namespace {

// Decodes until the reader gives up, at the end or at a damaged frame alike, so a broken GIF shows
// as a short list and callers must check its size. The two out parameters may be null.
QList<QImage> DecodedFrames(const QByteArray &gif, QList<int> *delays = nullptr,
                            int *loops = nullptr)
{
    QBuffer buffer;
    // The data has to be set before the buffer is opened; QBuffer ignores setData while it is
    // open.
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<QImage> frames;
    if (loops)
        *loops = reader.loopCount();
    QImage frame;
    while (reader.read(&frame)) {
        // QImage's == also compares the pixel format, so every frame is brought to the one format
        // the comparisons use.
        frames << frame.convertToFormat(QImage::Format_RGB32);
        // Asked once after each successful read, which keeps delays and frames at the same index.
        if (delays)
            *delays << reader.nextImageDelay();
    }
    return frames;
}

// The rectangles the GIF's frames store, read with giflib.
QList<QRect> StoredRects(const QByteArray &gif)
{
    // The bytes and the read position that giflib's callback advances. It is handed over as a bare
    // pointer, so it must outlive the open GIF file.
    struct Source
    {
        QByteArray bytes;
        qsizetype at = 0;
    } source{gif};
    auto read = [](GifFileType *file, GifByteType *into, int length) {
        auto *s = static_cast<Source *>(file->UserData);
        // Clamped to what is left: with 10 bytes remaining and 16 wanted, 10 are copied and
        // returned. At the end this gives 0, and giflib takes the short count as a failed read.
        const int n = int(std::min<qsizetype>(length, s->bytes.size() - s->at));
        std::memcpy(into, s->bytes.constData() + s->at, std::size_t(n));
        s->at += n;
        return n;
    };
    int error = 0;
    GifFileType *file = DGifOpen(&source, read, &error);
    QList<QRect> rects;
    // A GIF that cannot be opened or read through yields an empty list, which the caller's size
    // check turns into a failure.
    if (file && DGifSlurp(file) == GIF_OK)
        for (int i = 0; i < file->ImageCount; ++i) {
            const GifImageDesc &d = file->SavedImages[i].ImageDesc;
            rects << QRect(d.Left, d.Top, d.Width, d.Height);
        }
    if (file)
        DGifCloseFile(file, &error);
    return rects;
}

QRect Changed(const QImage &before, const QImage &after)
{
    // Both images must have 32-bit pixels. The last field is the row stride in pixels, not bytes:
    // a row of 1600 bytes gives 400.
    const ChangedRect r =
        ChangedArea(PixelRows{reinterpret_cast<const std::uint32_t *>(before.constBits()),
                              before.width(), before.height(), before.bytesPerLine() / 4},
                    PixelRows{reinterpret_cast<const std::uint32_t *>(after.constBits()),
                              after.width(), after.height(), after.bytesPerLine() / 4});
    // Two equal frames still need a stored rectangle in the GIF; a single pixel in the top left
    // corner is expected then.
    return r.Empty() ? QRect(0, 0, 1, 1) : QRect(r.X, r.Y, r.Width, r.Height);
}

// Returns the program's exit code, or -1 if it did not start, crashed or ran longer than two
// minutes, so no such case can pass for an expected 0 or 1.
int RunProgram(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZYK_PROGRAM), arguments);
    if (!process.waitForFinished(120000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// QtTest runs the private slots in order; a slot ending in _data fills the rows for the test of
// the same name, which then runs once per row.
class TestAnimation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFrameIsTheComposedFrame_data();
    void everyFrameIsTheComposedFrame();
    void lastFrameEqualsRenderAtTheClosingAngle();
    void badTargetLeavesNothing_data();
    void badTargetLeavesNothing();
};

void TestAnimation::everyFrameIsTheComposedFrame_data()
{
    QTest::addColumn<FrameSettings>("settings");
    QTest::addColumn<AnimationPlan>("plan");
    FrameSettings start;
    QTest::newRow("the start picture, 200 frames") << start << AnimationPlan{};
    FrameSettings heavy;
    heavy.Inner = 300;
    heavy.Outer = 200;
    heavy.Curve = CurveMode::BothCurves;
    heavy.Gear = true;
    heavy.Grid = GridChoice::Paper;
    heavy.Projector = true;
    heavy.Facts = true;
    QTest::newRow("both, gears, paper, projector, facts") << heavy << AnimationPlan{30, 100};
    FrameSettings fitted;
    fitted.Inner = 240;
    fitted.Outer = 90;
    fitted.Offset = 40;
    fitted.Curve = CurveMode::Hypocycloid;
    fitted.Fit = true;
    fitted.Grid = GridChoice::Dots;
    fitted.Width = 400;
    fitted.Height = 300;
    QTest::newRow("8 : 3 hypocycloid with loops, fitted, dots") << fitted << AnimationPlan{40, 20};
    FrameSettings pure;
    pure.Pure = true;
    pure.Turns = 1;
    pure.Inner = 299;
    pure.Outer = 300;
    pure.Angle = 700; // the animation starts at 0 all the same
    QTest::newRow("pure, cut at one turn") << pure << AnimationPlan{2, 2000};
}

void TestAnimation::everyFrameIsTheComposedFrame()
{
    QFETCH(FrameSettings, settings);
    QFETCH(AnimationPlan, plan);
    QString error;
    const QByteArray gif = AnimationFile(settings, plan, &error);
    QVERIFY2(!gif.isEmpty(), qPrintable(error));
    QList<int> delays;
    int loops = 0;
    const QList<QImage> frames = DecodedFrames(gif, &delays, &loops);
    QCOMPARE(frames.size(), plan.Frames);
    QCOMPARE(loops, -1); // for ever
    const QList<QRect> stored = StoredRects(gif);
    // Both sizes are settled before the loop, since a failed QCOMPARE leaves the function; the
    // indexing below stays in range.
    QCOMPARE(stored.size(), plan.Frames);
    QImage previous;
    for (int i = 0; i < plan.Frames; ++i) {
        const QImage expected = AnimationFrameImage(AnimationFrameSettings(settings, plan, i));
        QVERIFY2(frames[i] == expected, qPrintable(QStringLiteral("frame %1").arg(i)));
        QCOMPARE(delays[i], plan.Delay);
        // The first frame whole, then exactly what changed.
        QCOMPARE(stored[i], i == 0 ? expected.rect() : Changed(previous, expected));
        previous = expected;
    }
    if (!settings.Facts) // then the frames are the pictures themselves
        QCOMPARE(frames.last(),
                 PictureImage(AnimationFrameSettings(settings, plan, plan.Frames - 1)));
}

void TestAnimation::lastFrameEqualsRenderAtTheClosingAngle()
{
    // 8 : 3 closes after three turns: the last frame at 1080 degrees.
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("rosette.gif"));
    const QString png = dir.filePath(QStringLiteral("ende.png"));
    const QStringList picture{"--inner", "240", "--outer", "90", "--offset", "-30", "--gear"};
    QCOMPARE(RunProgram(QStringList{"--render", gif, "--frames", "12", "--delay", "50"} + picture),
             0);
    // 240 : 90 reduces to 8 : 3, and three turns of 360 degrees make 1080.
    QCOMPARE(RunProgram(QStringList{"--render", png, "--angle", "1080"} + picture), 0);
    QFile file(gif);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QImage> frames = DecodedFrames(file.readAll());
    QCOMPARE(frames.size(), 12);
    QCOMPARE(frames.last(), QImage(png).convertToFormat(QImage::Format_RGB32));
    // An animation that stood still at the closing picture would pass the check above; this one
    // rules it out.
    QVERIFY(frames.first() != frames.last());
}

void TestAnimation::badTargetLeavesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a missing folder") << "fehlt/film.gif"
                                      << "gibt es nicht";
    QTest::newRow("a folder") << "ordner.gif"
                              << "ein Ordner";
    QTest::newRow("a disk that fills up") << "alt.gif"
                                          << "zu groß";
}

void TestAnimation::badTargetLeavesNothing()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner.gif")));
    const QByteArray old("the old animation, kept whole");
    {
        // The inner block closes the file, so the old content is on disk before the attempt to
        // replace it.
        QFile file(dir.filePath(QStringLiteral("alt.gif")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    // Taken after the setup, so that any further name listed afterwards comes from the failed
    // attempt.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QString message;
    {
        // Every file stops at 8 KiB, as on a disk that fills up meanwhile.
        const FileSizeLimit limit(8192);
        message = RenderAnimationToFile(dir.filePath(target), FrameSettings{}, AnimationPlan{});
    }
    // The reason is checked as well as the opening words, so a row cannot pass by failing for
    // another cause than its own.
    QVERIFY2(message.startsWith(QStringLiteral("Die Datei")) && message.contains(reason),
             qPrintable(message));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QFile kept(dir.filePath(QStringLiteral("alt.gif")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    // The command line says so with exit status 1.
    QCOMPARE(RunProgram({"--render", dir.filePath(QStringLiteral("fehlt/film.gif"))}), 1);
}

QTEST_MAIN(TestAnimation)
#include "test_animation.moc"
