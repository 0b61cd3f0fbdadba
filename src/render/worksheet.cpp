// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/worksheet.h"

#include "draw/curve_facts_text.h"
#include "render/frame_file.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace zyk {

namespace {

QString Pixels(int n)
{
    return QStringLiteral("%1 Pixel").arg(n);
}

} // namespace

QStringList WorksheetLines(const LessonState &state, const SceneSwitches &switches)
{
    const bool both = switches.BothSelected;
    const bool hypo = !both && switches.HypoSelected;
    QStringList lines;
    lines << QStringLiteral("Kurve: %1")
                 .arg(both   ? QStringLiteral("Epizykloide und Hypozykloide (beide Kurven)")
                      : hypo ? QStringLiteral("Hypozykloide")
                             : QStringLiteral("Epizykloide"));
    lines << QStringLiteral("Radius des Innenkreises R = %1, Radius des Außenkreises r = %2")
                 .arg(Pixels(state.Pos1), Pixels(state.Pos2));
    lines << QStringLiteral("Verschiebung des Punktes e = %1 (Abstand vom Mittelpunkt des "
                            "rollenden Kreises: %2)")
                 .arg(Pixels(state.Pos3), Pixels(state.Pos2 + state.Pos3));
    lines << QStringLiteral("Kurvenlänge: %1 %2, gezeichnet bis zum Rollwinkel %3°")
                 .arg(state.Pos4)
                 .arg(state.Pos4 == 1 ? QStringLiteral("Umlauf") : QStringLiteral("Umläufe"))
                 .arg(QLocale(QLocale::German).toString(state.RollAngle));
    QStringList views;
    if (switches.PureCurve)
        views << QStringLiteral("reine Kurve");
    if (switches.GearForm)
        views << QStringLiteral("Zahnrad");
    if (!views.isEmpty())
        lines << QStringLiteral("Darstellung: %1").arg(views.join(QStringLiteral(", ")));
    for (const std::string &line : CurveFactLines(state, hypo, both))
        lines << QString::fromStdString(line);
    return lines;
}

QString PaintWorksheet(QPagedPaintDevice &device, const LessonState &lesson, const FrameSize &size,
                       const SceneSwitches &switches)
{
    if (size.PanelWidth <= 0 || size.PanelHeight <= 0)
        return QStringLiteral("Es gibt kein Bild zum Drucken.");
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("Der Druck konnte nicht beginnen.");

    const QStringList lines = WorksheetLines(lesson, switches);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(11);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double lineHeight = metrics.lineSpacing();
    const double textHeight = (lines.size() + 1) * lineHeight;

    // The page's width, unless a landscape page leaves too little room for the
    // text beneath.
    const double pageWidth = device.width();
    const double pageHeight = device.height();
    const double scale = std::min(pageWidth / size.PanelWidth,
                                  std::max(1.0, pageHeight - textHeight) / size.PanelHeight);
    const QRectF frameRect(0, 0, size.PanelWidth * scale, size.PanelHeight * scale);

    LessonState state = lesson; // composing a frame writes ShiftX
    painter.save();
    painter.scale(scale, scale);
    // The clear of the frame outlines one pixel beyond its edges: keep that off
    // the page.
    painter.setClipRect(QRect(0, 0, size.PanelWidth, size.PanelHeight));
    PaintFrame(painter, state, size, switches);
    painter.restore();

    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frameRect);
    painter.setPen(Qt::black);
    double y = frameRect.bottom() + lineHeight;
    for (const QString &line : lines) {
        painter.drawText(QPointF(0, y + metrics.ascent()), line);
        y += lineHeight;
    }
    if (!painter.end())
        return QStringLiteral("Der Druck konnte nicht abgeschlossen werden.");
    return {};
}

} // namespace zyk
