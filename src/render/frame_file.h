// SPDX-License-Identifier: GPL-3.0-or-later
// One way out for a picture. Every medium is drawn from one FrameSettings by
// DrawPicture: PNG and SVG files, the clipboard's image and SVG, the worksheet
// on paper and in a PDF, and --render. Every file is composed in memory first
// and written whole or not at all (WriteWholeFile).
#pragma once

#include "core/lesson_state.h"
#include "draw/frame_composition.h"
#include "lesson/frame_settings.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class QPainter;

namespace zyk {

enum class PictureFormat
{
    Png,
    Svg,
};

// The format a file name asks for by its ending (.png, .svg in any case).
std::optional<PictureFormat> PictureFormatOf(const QString &path);

// Draws the picture of settings onto the painter's device, one unit a pixel of
// the drawing area: the one drawing routine of every medium.
void DrawPicture(QPainter &painter, const FrameSettings &settings);

// Composes one frame with Darstellungx onto the painter's device.
void PaintFrame(QPainter &painter, LessonState &state, const FrameSize &size,
                const SceneSwitches &switches);

// The picture as an image of the drawing area's size; null when there is too
// little memory for it.
QImage PictureImage(const FrameSettings &settings);

// The bytes of a PNG or SVG file of the picture; empty on failure. The SVG
// declares the picture's size in pixels and is drawn half a pixel further, so
// that its one-pixel lines cover the pixels the bitmap's cover. It comes from
// the output module, loaded here the first time; when that module cannot be
// loaded, problem (if given) says why in German.
QByteArray PictureFile(const FrameSettings &settings, PictureFormat format,
                       QString *problem = nullptr);

// Writes bytes to path whole or not at all: beside the target and renamed at
// the end, every byte counted, the old file kept when anything fails. Needs
// no application object. Returns an empty string or a German message naming
// the file and the cause.
QString WriteWholeFile(const QString &path, const QByteArray &bytes);

// Why no picture can be written to path, found before anything is composed:
// empty if nothing speaks against it, else the reason in German. A link is
// judged by what it leads to. Every writer of picture files asks this first.
QString FileTargetProblem(const QString &path);

// The cause of a failed write with the system's error number, in German.
QString ReasonOfWriteError(int error);

// The picture of settings written to path, PNG or SVG by its ending, whole or
// not at all. Needs a QGuiApplication. Returns an empty string or a German
// message. --render and the window's "Bild speichern" both come here.
QString RenderToFile(const QString &path, const FrameSettings &settings);

} // namespace zyk
