#include "render/frame_file.h"

#include "render/painter_canvas.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace zyk {

namespace {

QString Quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(text);
}

} // namespace

void PaintFrame(QPainter &painter, LessonState &state, const FrameSize &size,
                const SceneSwitches &switches)
{
    PainterCanvas canvas(painter);
    Darstellungx(canvas, state, size, switches);
}

LessonState StateFor(const RenderOptions &options)
{
    LessonState state;
    state.KindNumber = 37;
    state.Pos1 = options.Inner;
    state.Pos2 = options.Outer;
    state.Pos3 = options.Offset;
    state.RollAngle = options.Angle;
    state.Scale = ScaleFor(options.Width, options.Height);
    state.DotGrid = options.Grid == GridChoice::Dots;
    state.PaperGrid = options.Grid == GridChoice::Paper;
    return state;
}

QString RenderToFile(const RenderOptions &options)
{
    LessonState state = StateFor(options);
    const FrameSize size = FrameSize::Uniform(options.Width, options.Height);
    const bool svg =
        QFileInfo(options.File).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    // QSaveFile writes beside the target and renames on commit, so a failure
    // never leaves a half-written file in its place.
    QSaveFile file(options.File);
    auto failure = [&](const QString &reason) {
        return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
            .arg(Quoted(options.File), reason);
    };
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());

    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(QSize(options.Width, options.Height));
        generator.setViewBox(QRect(0, 0, options.Width, options.Height));
        generator.setTitle(QStringLiteral("Epi- und Hypozykloide"));
        generator.setDescription(QStringLiteral("Gezeichnet von zykloide"));
        QPainter painter;
        if (!painter.begin(&generator))
            return failure(QStringLiteral("SVG-Ausgabe nicht möglich"));
        PaintFrame(painter, state, size, options.Switches);
        painter.end();
    } else {
        QImage image(options.Width, options.Height, QImage::Format_RGB32);
        if (image.isNull())
            return failure(QStringLiteral("zu wenig Speicher für das Bild"));
        {
            QPainter painter(&image);
            PaintFrame(painter, state, size, options.Switches);
        }
        if (!image.save(&file, "PNG"))
            return failure(file.errorString().isEmpty()
                               ? QStringLiteral("PNG-Ausgabe fehlgeschlagen")
                               : file.errorString());
    }
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    if (!file.commit())
        return failure(file.errorString());
    return {};
}

} // namespace zyk
