// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/animation_file.h"

#include "movie/gif_movie.h"
#include "render/frame_file.h"

#include <QPainter>

namespace zyk {

namespace {

// Sets text between German quotation marks, low to open and high to close.
QString Quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

// The painter ends on return, so the pixels are complete before the caller reads them.
void DrawAnimationFrame(QImage &image, const FrameSettings &settings)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    DrawPicture(painter, settings);
}

// A view into the image's own pixels, so the image must outlive it. The last value is the row
// stride in pixels, not bytes: at four bytes a pixel, 2560 bytes per line give 640.
PixelRows RowsOf(const QImage &image)
{
    return PixelRows{reinterpret_cast<const std::uint32_t *>(image.constBits()), image.width(),
                     image.height(), image.bytesPerLine() / 4};
}

} // namespace

QImage AnimationFrameImage(const FrameSettings &settings)
{
    QImage image(settings.Width, settings.Height, QImage::Format_RGB32);
    // A painter cannot begin on a null image, so that is handed back undrawn as the sign of
    // failure.
    if (!image.isNull())
        DrawAnimationFrame(image, settings);
    return image;
}

QByteArray AnimationFile(const FrameSettings &settings, const AnimationPlan &plan, QString *error,
                         const AnimationProgress &progress)
{
    auto failure = [error](const QString &reason) {
        if (error)
            *error = reason;
        return QByteArray();
    };
    if (const std::string problem = CheckPlan(plan); !problem.empty())
        return failure(QString::fromStdString(problem));
    QImage image(settings.Width, settings.Height, QImage::Format_RGB32);
    if (image.isNull())
        return failure(QStringLiteral("zu wenig Speicher für die Bilder"));
    GifMovie movie(settings.Width, settings.Height);
    for (int i = 0; i < plan.Frames; ++i) {
        // One image serves every frame; each frame's settings come from the original settings and
        // i, not from the frame before.
        DrawAnimationFrame(image, AnimationFrameSettings(settings, plan, i));
        if (!movie.Add(RowsOf(image), plan.Delay))
            return failure(QString::fromStdString(movie.Error()));
        // With 60 frames the calls run from 1 to 60. Even after the last one, false discards the
        // whole movie.
        if (progress && !progress(i + 1, plan.Frames))
            return failure(QStringLiteral("abgebrochen"));
    }
    const std::vector<unsigned char> bytes = movie.Finish();
    if (bytes.empty())
        return failure(QString::fromStdString(movie.Error()));
    // Copies the bytes, since the vector dies on return.
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

QString RenderAnimationToFile(const QString &path, const FrameSettings &settings,
                              const AnimationPlan &plan, const AnimationProgress &progress)
{
    auto failure = [&](const QString &reason) {
        return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
            .arg(Quoted(path), reason);
    };
    // The target is judged before the work: a folder that is missing should
    // not cost the frames first.
    if (const QString reason = FileTargetProblem(path); !reason.isEmpty())
        return failure(reason);
    QString error;
    const QByteArray bytes = AnimationFile(settings, plan, &error, progress);
    if (bytes.isEmpty())
        return failure(error);
    // Checks the target again, as it may have changed while the frames were drawn, and returns a
    // finished message that needs no wrapping by failure.
    return WriteWholeFile(path, bytes);
}

} // namespace zyk
