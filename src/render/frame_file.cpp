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
    state.Pos4 = options.Turns;
    state.RollAngle = options.Angle;
    state.Scale = ScaleFor(options.Width, options.Height);
    state.DotGrid = options.Grid == GridChoice::Dots;
    state.PaperGrid = options.Grid == GridChoice::Paper;
    return state;
}

QString RenderToFile(const RenderOptions &options)
{
    LessonState state = StateFor(options);
    return WriteFrameFile(options.File, state, FrameSize::Uniform(options.Width, options.Height),
                          options.Switches);
}

QString WriteFrameFile(const QString &path, const LessonState &lesson, const FrameSize &size,
                       const SceneSwitches &switches)
{
    LessonState state = lesson; // composing a frame writes ShiftX
    const bool svg =
        QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    // QSaveFile writes beside the target and renames on commit, so a failure
    // never leaves a half-written file in its place.
    QSaveFile file(path);
    auto failure = [&](const QString &reason) {
        return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
            .arg(Quoted(path), reason);
    };
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());

    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&file);
        generator.setSize(QSize(size.PanelWidth, size.PanelHeight));
        generator.setViewBox(QRect(0, 0, size.PanelWidth, size.PanelHeight));
        generator.setTitle(QStringLiteral("Epi- und Hypozykloide"));
        generator.setDescription(QStringLiteral("Gezeichnet von zykloide"));
        QPainter painter;
        if (!painter.begin(&generator))
            return failure(QStringLiteral("SVG-Ausgabe nicht möglich"));
        PaintFrame(painter, state, size, switches);
        painter.end();
    } else {
        QImage image(size.PanelWidth, size.PanelHeight, QImage::Format_RGB32);
        if (image.isNull())
            return failure(QStringLiteral("zu wenig Speicher für das Bild"));
        {
            QPainter painter(&image);
            PaintFrame(painter, state, size, switches);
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
