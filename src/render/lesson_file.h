// SPDX-License-Identifier: GPL-3.0-or-later
// Lesson files on the disk: a picture description kept as a small text file
// (FrameSettings' lesson-file form, ".zykloide"). Reading looks at what the
// path names before opening it, so a device, a pipe or a folder is refused
// without being opened, and reads at most a lesson's size; writing goes
// through WriteWholeFile, whole or not at all.
#pragma once

#include "lesson/frame_settings.h"

#include <QString>

namespace zyk {

// The ending of a lesson file, without the dot.
inline constexpr char LessonFileSuffix[] = "zykloide";

struct LessonFileContents
{
    FrameSettings Settings;
    QString Error; // empty, or German, naming the file and (where it is at fault) the line
};

// The settings of the lesson file at path, read over the defaults.
LessonFileContents ReadLessonFile(const QString &path);

// Writes the settings to path as a lesson file. Returns an empty string or a
// German message naming the file and the cause.
QString WriteLessonFile(const QString &path, const FrameSettings &settings);

} // namespace zyk
