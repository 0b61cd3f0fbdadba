// SPDX-License-Identifier: GPL-3.0-or-later
// The animation's parts without Qt's painting: the plan (its limits, the end
// angle and the frames' angles), the changed area and the exact palette of a
// frame, and the GIF read back with giflib's own reader: every frame stores
// only its changed rectangle, with exactly its colours, and decodes to the
// frame that was given.
#include "movie/animation_plan.h"
#include "movie/gif_movie.h"

#include <QtTest>

#include <gif_lib.h>

#include <cstring>
#include <random>

using namespace zyk;

// Lets QTest::addColumn and QFETCH carry a CurveMode inside a QVariant, as the endAngle table
// needs. The macro has to stand outside every namespace and before the first such use.
Q_DECLARE_METATYPE(zyk::CurveMode)

namespace {

// A frame of plain pixels, for drawing rectangles of colour into.
struct Frame
{
    int width, height;
    std::vector<std::uint32_t> pixels;

    // The pixels lie row by row without gaps, and start opaque white unless another colour is
    // given.
    Frame(int w, int h, std::uint32_t colour = 0xFFFFFFFF)
        : width(w), height(h), pixels(std::size_t(w * h), colour)
    {
    }
    // Nothing is clipped: the rectangle must lie inside the frame. One that ran past the right
    // edge would land at the start of the next row.
    void Fill(int x, int y, int w, int h, std::uint32_t colour)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                pixels[std::size_t(j * width + i)] = colour;
    }
    // This points into the frame's own pixels, so the rows may be used only while the frame lives.
    // A temporary Frame lasts until the end of the full expression, which covers a call that takes
    // its rows as an argument.
    PixelRows Rows() const { return {pixels.data(), width, height, width}; }
};

// A GIF in memory, read with giflib.
struct Reading
{
    // Held by reference, so the vector must outlive the reading.
    const std::vector<unsigned char> &bytes;
    std::size_t at = 0;

    // The read callback for DGifOpen, which stores the pointer it was given in UserData. At the
    // end of the bytes it returns fewer than were asked for, and giflib takes that as a read
    // error. Since at never passes the size, the subtraction cannot wrap.
    static int Read(GifFileType *gif, GifByteType *into, int length)
    {
        auto *self = static_cast<Reading *>(gif->UserData);
        const std::size_t n =
            std::min<std::size_t>(std::size_t(length), self->bytes.size() - self->at);
        std::memcpy(into, self->bytes.data() + self->at, n);
        self->at += n;
        return int(n);
    }
};

struct Decoded
{
    std::vector<ChangedRect> rects;
    // In milliseconds, converted from the file's hundredths of a second.
    std::vector<int> delays;
    // As 0xRRGGBB without alpha, with the entries that pad a palette to a power of two.
    std::vector<std::vector<std::uint32_t>> palettes;
    std::vector<std::vector<std::uint32_t>> frames; // composed as a viewer shows them
    bool loops = false;
    // Starts true so that a file that could not be read does not pass for one without a global
    // palette.
    bool globalPalette = true;
};

// Plays the file as a viewer would and records what each image stored. On failure it returns an
// empty Decoded after a warning, so the caller's comparison of frame counts is what fails the
// test.
Decoded Decode(const std::vector<unsigned char> &bytes)
{
    Decoded d;
    Reading reading{bytes};
    int error = 0;
    GifFileType *gif = DGifOpen(&reading, &Reading::Read, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) {
        // Without a handle only the code from DGifOpen tells the reason; once the file is open, a
        // failed DGifSlurp leaves it in gif->Error.
        qWarning("giflib cannot read the file: %s", GifErrorString(gif ? gif->Error : error));
        if (gif)
            DGifCloseFile(gif, &error);
        return d;
    }
    d.globalPalette = gif->SColorMap != nullptr;
    // The repeat block stands before the first image: giflib hands it over
    // with that image's extensions, its count (0: for ever) in the next block.
    if (gif->ImageCount > 0) {
        const SavedImage &first = gif->SavedImages[0];
        // Looks at neighbouring pairs of blocks, hence the bound of e + 1.
        for (int e = 0; e + 1 < first.ExtensionBlockCount; ++e) {
            const ExtensionBlock &block = first.ExtensionBlocks[e];
            const ExtensionBlock &count = first.ExtensionBlocks[e + 1];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && count.ByteCount == 3)
                d.loops = count.Bytes[0] == 1 && count.Bytes[1] == 0 && count.Bytes[2] == 0;
        }
    }
    // One screen serves all images and is never cleared between them, so each image is laid over
    // the result of those before it. Disposal modes are not applied: the frames come out right
    // only where every image is meant to stay in place.
    std::vector<std::uint32_t> screen(std::size_t(gif->SWidth * gif->SHeight), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        GraphicsControlBlock control{};
        // Without a transparent colour giflib sets TransparentColor to -1, which no index equals,
        // so every pixel is then painted.
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc &desc = image.ImageDesc;
        d.rects.push_back({desc.Left, desc.Top, desc.Width, desc.Height});
        d.delays.push_back(control.DelayTime * 10);
        std::vector<std::uint32_t> palette;
        for (int c = 0; c < desc.ColorMap->ColorCount; ++c) {
            const GifColorType &k = desc.ColorMap->Colors[c];
            palette.push_back(std::uint32_t(k.Red) << 16 | std::uint32_t(k.Green) << 8 | k.Blue);
        }
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                // A transparent index skips the write, and the pixel of the earlier frame stays
                // visible.
                const int index = image.RasterBits[y * desc.Width + x];
                if (index != control.TransparentColor)
                    screen[std::size_t((desc.Top + y) * gif->SWidth + desc.Left + x)] =
                        palette[std::size_t(index)];
            }
        d.palettes.push_back(std::move(palette));
        d.frames.push_back(screen);
    }
    DGifCloseFile(gif, &error);
    return d;
}

// The frame in the form Decode gives, without the alpha byte, since a GIF palette stores only red,
// green and blue.
std::vector<std::uint32_t> Rgb(const Frame &f)
{
    std::vector<std::uint32_t> rgb;
    for (std::uint32_t p : f.pixels)
        rgb.push_back(RgbOf(p));
    return rgb;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in this order; a slot
// ending in _data fills the table for the test of the same name.
class TestMovie : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void planLimits_data();
    void planLimits();
    void endAngle_data();
    void endAngle();
    void frameAngles();
    void changedArea_data();
    void changedArea();
    void exactPalette();
    void gifReadsBackFrameForFrame();
    void gifRefusesWhatItCannotStore();
};

void TestMovie::planLimits_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("frames 2") << "frames"
                              << "2" << true;
    QTest::newRow("frames 1000") << "frames"
                                 << "1000" << true;
    QTest::newRow("frames 1") << "frames"
                              << "1" << false;
    QTest::newRow("frames 1001") << "frames"
                                 << "1001" << false;
    QTest::newRow("frames a word") << "frames"
                                   << "viele" << false;
    QTest::newRow("frames negative") << "frames"
                                     << "-5" << false;
    // More than 32 bits hold, so a number that overflows an int must be refused and not wrap into
    // the range.
    QTest::newRow("frames huge") << "frames"
                                 << "99999999999" << false;
    QTest::newRow("delay 20") << "delay"
                              << "20" << true;
    QTest::newRow("delay 2000") << "delay"
                                << "2000" << true;
    QTest::newRow("delay 10: browsers slow it") << "delay"
                                                << "10" << false;
    // GIF counts delays in hundredths of a second, and 45 ms falls between 4 and 5 of them.
    QTest::newRow("delay 45: no hundredth") << "delay"
                                            << "45" << false;
    QTest::newRow("delay 2010") << "delay"
                                << "2010" << false;
    QTest::newRow("delay with a unit") << "delay"
                                       << "40ms" << false;
    QTest::newRow("delay empty") << "delay"
                                 << "" << false;
}

void TestMovie::planLimits()
{
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    AnimationPlan plan;
    const std::string value = text.toStdString();
    const std::string error = option == QLatin1String("frames")
                                  ? TakeFrames(plan, value, "Die Option --frames")
                                  : TakeDelay(plan, value, "Die Option --delay");
    QCOMPARE(error.empty(), taken);
    // Holds for refused values too: the default plan is valid, and a refused value must leave it
    // so.
    QCOMPARE(CheckPlan(plan).empty(), true);
    if (!taken) {
        QCOMPARE(plan, AnimationPlan{}); // unchanged
        // The message has to quote the refused text in German quotation marks, even when that text
        // is empty.
        QVERIFY2(QString::fromStdString(error).contains("\u201E" + text + "\u201C"), error.c_str());
        QVERIFY(QString::fromStdString(error).startsWith("Die Option --" + option));
    }
}

void TestMovie::endAngle_data()
{
    QTest::addColumn<CurveMode>("curve");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("turns");
    QTest::addColumn<double>("end");
    const auto epi = CurveMode::Epicycloid, hypo = CurveMode::Hypocycloid,
               both = CurveMode::BothCurves;
    // 150 : 50 is 3 : 1 in lowest terms; the second number gives the turns until the curve closes,
    // here 1, so 360 degrees.
    QTest::newRow("3 : 1 closes after one turn") << epi << 150 << 50 << 0 << 4 << 360.0;
    QTest::newRow("8 : 3 after three") << epi << 240 << 90 << 0 << 4 << 1080.0;
    // The curve would close after 3 turns, but the limit of 2 cuts it at 2 * 360 = 720.
    QTest::newRow("8 : 3, Kurvenlänge 2 comes first") << epi << 240 << 90 << 0 << 2 << 720.0;
    // Already in lowest terms, so closing would take 300 turns; the limit of 16 gives 16 * 360 =
    // 5760.
    QTest::newRow("299 : 300 never within 16") << hypo << 299 << 300 << 0 << 16 << 5760.0;
    QTest::newRow("both: the later of the two") << both << 300 << 200 << 0 << 4 << 720.0;
    // 150 : 70 is 15 : 7 and would run into the limit of 4 turns. An offset of -70 cancels the
    // outer radius, so the traced point is the rolling circle's centre, whose path is a plain
    // circle closed after 360 degrees.
    QTest::newRow("the centre traced: one turn") << epi << 150 << 70 << -70 << 4 << 360.0;
}

void TestMovie::endAngle()
{
    FrameSettings s;
    QFETCH(CurveMode, curve);
    QFETCH(int, inner);
    QFETCH(int, outer);
    QFETCH(int, offset);
    QFETCH(int, turns);
    s.Curve = curve;
    s.Inner = inner;
    s.Outer = outer;
    s.Offset = offset;
    s.Turns = turns;
    QTEST(AnimationEndAngle(s), "end");
}

void TestMovie::frameAngles()
{
    FrameSettings s; // 150 : 50, closes at 360
    // Both ends are shown, so 5 frames have 4 steps between them: 360 / 4 = 90 degrees each.
    const AnimationPlan plan{5, 40};
    QList<double> angles;
    for (int i = 0; i < plan.Frames; ++i)
        angles << AnimationFrameAngle(s, plan, i);
    QCOMPARE(angles, (QList<double>{0.0, 90.0, 180.0, 270.0, 360.0}));
    QCOMPARE(AnimationFrameSettings(s, plan, 4).Angle, 360.0);
    QCOMPARE(AnimationFrameSettings(s, plan, 4).Inner, 150);
    QCOMPARE(LoopMilliseconds(AnimationPlan{}), 8000LL); // the defaults: an 8 s loop
    QCOMPARE(AnimationFrameAngle(s, AnimationPlan{}, 199), 360.0);
}

void TestMovie::changedArea_data()
{
    QTest::addColumn<QRect>("paint"); // painted red into the second frame
    QTest::addColumn<QRect>("changed");
    QTest::newRow("nothing") << QRect() << QRect();
    QTest::newRow("one pixel") << QRect(7, 3, 1, 1) << QRect(7, 3, 1, 1);
    QTest::newRow("top-left corner") << QRect(0, 0, 2, 2) << QRect(0, 0, 2, 2);
    QTest::newRow("bottom-right corner") << QRect(18, 8, 2, 2) << QRect(18, 8, 2, 2);
    QTest::newRow("a whole row") << QRect(0, 5, 20, 1) << QRect(0, 5, 20, 1);
    QTest::newRow("everything") << QRect(0, 0, 20, 10) << QRect(0, 0, 20, 10);
}

void TestMovie::changedArea()
{
    QFETCH(QRect, paint);
    QFETCH(QRect, changed);
    const Frame before(20, 10);
    Frame after(20, 10);
    if (!paint.isNull())
        after.Fill(paint.x(), paint.y(), paint.width(), paint.height(), 0xFFFF0000);
    // Only the colour counts: another alpha byte is no change.
    after.Fill(10, 0, 1, 1, 0x00FFFFFF);
    // In the row that paints everything, the pixel set just above turns white again, yet the
    // result stays 20 by 10 because it is a bounding box.
    const ChangedRect found = ChangedArea(before.Rows(), after.Rows());
    // For no change this asks for a position of 0, 0 as well as a size of zero, as that is what a
    // null QRect holds.
    QCOMPARE(QRect(found.X, found.Y, found.Width, found.Height), changed);
    QCOMPARE(found.Empty(), changed.isNull());
}

void TestMovie::exactPalette()
{
    Frame before(16, 16);
    Frame after(16, 16);
    after.Fill(2, 2, 4, 4, 0xFF123456);
    after.Fill(3, 3, 1, 1, 0xFFFFFFFF); // as it was: transparent
    after.Fill(5, 5, 1, 1, 0xFF000001); // a colour one step from black
    // Comes out as 2, 2, 4, 4, so the indexes below count from the frame's pixel 2, 2.
    const ChangedRect rect = ChangedArea(before.Rows(), after.Rows());
    const PixelRows rows = before.Rows();
    const std::optional<IndexedArea> area = IndexArea(&rows, after.Rows(), rect);
    QVERIFY(area);
    QCOMPARE(area->Transparent, 0);
    // Entry 0 is the placeholder of the transparent index; the real colours follow in the order
    // the rows first meet them.
    QCOMPARE(area->Colours, (std::vector<std::uint32_t>{0, 0x123456, 0x000001}));
    // Row 1, column 1 of the area is pixel 3, 3 of the frame, the one put back to white.
    QCOMPARE(area->Indexes[std::size_t(1 * 4 + 1)], std::uint8_t(0));
    QCOMPARE(area->Indexes[0], std::uint8_t(1));
    QCOMPARE(area->Indexes[std::size_t(3 * 4 + 3)], std::uint8_t(2));

    // Without a frame before, nothing is transparent; 256 colours still fit,
    // 257 do not, and none is approximated.
    Frame many(257, 1);
    // The factor 65 keeps all 257 colours distinct and spreads them over two channels: x = 4 gives
    // 260, or 0x000104.
    for (int x = 0; x < 257; ++x)
        many.Fill(x, 0, 1, 1, 0xFF000000u | std::uint32_t(x * 65));
    QVERIFY(!IndexArea(nullptr, many.Rows(), {0, 0, 257, 1}));
    // One column fewer leaves 256 colours, which fit only because no index is set aside for
    // transparency.
    const std::optional<IndexedArea> full = IndexArea(nullptr, many.Rows(), {0, 0, 256, 1});
    QVERIFY(full);
    QCOMPARE(full->Transparent, -1);
    QCOMPARE(full->Colours.size(), std::size_t(256));
}

void TestMovie::gifReadsBackFrameForFrame()
{
    // A small scene: a square that moves, a frame that repeats, and one that
    // needs the whole palette.
    std::vector<Frame> frames;
    Frame f(40, 30);
    f.Fill(5, 5, 10, 10, 0xFF0000FF);
    // Stores a copy, so f can be painted further for the next frame.
    frames.push_back(f);
    f.Fill(5, 5, 10, 10, 0xFFFFFFFF);
    f.Fill(8, 6, 10, 10, 0xFF0000FF);
    frames.push_back(f);
    frames.push_back(f); // unchanged
    // A fixed seed gives the same colours on every run.
    std::mt19937 random(7);
    // 255 new colours and the transparent index make 256. They fill rows 20 to 25 and the first 15
    // pixels of row 26, clear of the squares above.
    for (int i = 0; i < 255; ++i)
        f.Fill(i % 40, 20 + i / 40, 1, 1, 0xFF000000u | (random() & 0xFFFFFF));
    frames.push_back(f);

    GifMovie movie(40, 30);
    std::vector<ChangedRect> stored;
    for (const Frame &frame : frames) {
        QVERIFY2(movie.Add(frame.Rows(), 60), movie.Error().c_str());
        // Describes only the latest Add, so it has to be fetched before the next one.
        stored.push_back(movie.LastStored());
    }
    const std::vector<unsigned char> bytes = movie.Finish();
    QVERIFY(!bytes.empty());
    QCOMPARE(std::string(bytes.begin(), bytes.begin() + 6), std::string("GIF89a"));

    const Decoded d = Decode(bytes);
    // A failed QCOMPARE leaves the test, which protects the indexing below when nothing was
    // decoded.
    QCOMPARE(d.frames.size(), frames.size());
    QVERIFY(d.loops);
    QVERIFY(!d.globalPalette);
    QCOMPARE(d.rects, stored);
    QCOMPARE(d.rects[0], (ChangedRect{0, 0, 40, 30})); // the first frame whole
    // The old square covers x 5 to 14 and y 5 to 14, the new one x 8 to 17 and y 6 to 15; together
    // x 5 to 17 and y 5 to 15, or 13 by 11.
    QCOMPARE(d.rects[1], (ChangedRect{5, 5, 13, 11})); // then only what moved
    // The single pixel keeps an image in the file to carry this frame's 60 ms.
    QCOMPARE(d.rects[2], (ChangedRect{0, 0, 1, 1}));   // a frame of nothing new
    for (std::size_t i = 0; i < frames.size(); ++i) {
        QVERIFY2(d.frames[i] == Rgb(frames[i]), qPrintable(QString::number(i)));
        QCOMPARE(d.delays[i], 60);
    }
    // Each palette holds the frame's colours and nothing approximated: the
    // first one white and blue, padded to two entries.
    QCOMPARE(d.palettes[0], (std::vector<std::uint32_t>{0xFFFFFF, 0x0000FF}));
}

void TestMovie::gifRefusesWhatItCannotStore()
{
    GifMovie wrongSize(10, 10);
    QVERIFY(wrongSize.Add(Frame(10, 10).Rows(), 40));
    QVERIFY(!wrongSize.Add(Frame(11, 10).Rows(), 40));
    QVERIFY(!wrongSize.Error().empty());
    // One refused frame spoils the whole movie, even though the frame before it was accepted.
    QVERIFY(wrongSize.Finish().empty());

    Frame many(300, 1);
    for (int x = 0; x < 300; ++x)
        many.Fill(x, 0, 1, 1, 0xFF000000u | std::uint32_t(x));
    GifMovie tooColourful(300, 1);
    QVERIFY(!tooColourful.Add(many.Rows(), 40));
    QVERIFY2(QString::fromStdString(tooColourful.Error()).contains("Farben"),
             tooColourful.Error().c_str());

    // A movie without frames is an error at Finish, not an empty but valid file.
    GifMovie empty(10, 10);
    QVERIFY(empty.Finish().empty());
    QVERIFY(!empty.Error().empty());
}

// No test here needs an application object, so the main function creates none.
QTEST_APPLESS_MAIN(TestMovie)
#include "test_movie.moc"
