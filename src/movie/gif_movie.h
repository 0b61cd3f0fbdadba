// SPDX-License-Identifier: GPL-3.0-or-later
// An animated GIF composed in memory with Debian's giflib, frame by frame:
// each frame stores only the rectangle that changed since the frame before,
// drawn over it with the pixels that stay transparent, under a palette of
// its own exact colours; the animation repeats endlessly. The first frame is
// stored whole. Free of Qt.
#pragma once

#include "movie/frame_changes.h"

#include <memory>
#include <string>
#include <vector>

namespace zyk {

class GifMovie
{
public:
    GifMovie(int width, int height);
    ~GifMovie();
    GifMovie(const GifMovie &) = delete;
    GifMovie &operator=(const GifMovie &) = delete;

    // Adds the next frame (of the movie's size), shown for delay milliseconds
    // (hundredths of a second are kept). False, with Error() saying why, when
    // it cannot be stored; the movie is then spoilt.
    bool Add(const PixelRows &frame, int delay);

    // Ends the file and hands over its bytes; empty, with Error(), on failure.
    std::vector<unsigned char> Finish();

    // German, empty while all went well.
    const std::string &Error() const { return error_; }

    // The rectangle the last frame added stores.
    const ChangedRect &LastStored() const { return lastStored_; }

private:
    struct Output;
    bool Fail(const std::string &reason);
    bool Begin();

    int width_, height_;
    std::unique_ptr<Output> output_;
    std::vector<std::uint32_t> previous_; // the last frame's pixels
    bool begun_ = false;
    ChangedRect lastStored_;
    std::string error_;
};

} // namespace zyk
