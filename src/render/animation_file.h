// SPDX-License-Identifier: GPL-3.0-or-later
// The rolling animation of a picture as an animated GIF: every frame drawn by
// the one drawing routine at the angle the plan gives it, then stored as what
// changed since the frame before (src/movie). A GIF frame has 256 colours at
// most, so the frames are drawn with unsmoothed text ("Kurveninfo"); every
// other pixel is the picture's, and without text every frame equals the
// picture at its angle. The file is written whole or not at all.
#pragma once

#include "lesson/frame_settings.h"
#include "movie/animation_plan.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace zyk {

// One frame as the animation shows it: the picture of settings (at its
// angle) with unsmoothed text. Null when there is too little memory.
QImage AnimationFrameImage(const FrameSettings &settings);

// Called after each frame with the frames done and their total; returning
// false stops the work.
using AnimationProgress = std::function<bool(int done, int total)>;

// The bytes of the GIF file; empty, with a German reason in error, on failure
// or when progress stopped it.
QByteArray AnimationFile(const FrameSettings &settings, const AnimationPlan &plan, QString *error,
                         const AnimationProgress &progress = {});

// The animation written to path, whole or not at all. Returns an empty string
// or a German message naming the file.
QString RenderAnimationToFile(const QString &path, const FrameSettings &settings,
                              const AnimationPlan &plan, const AnimationProgress &progress = {});

} // namespace zyk
