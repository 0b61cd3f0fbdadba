// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/gif_movie.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace zyk {

// The file as giflib writes it, and giflib's handle.
struct GifMovie::Output
{
    std::vector<unsigned char> bytes;
    GifFileType *gif = nullptr;

    static int Write(GifFileType *gif, const GifByteType *data, int length)
    {
        // UserData is the Output that Begin passed to EGifOpen. It lives behind the unique_ptr, so
        // its address holds as long as the movie.
        auto *self = static_cast<Output *>(gif->UserData);
        self->bytes.insert(self->bytes.end(), data, data + length);
        // giflib takes a count other than length as a failed write.
        return length;
    }
};

namespace {

std::string GifReason(int error)
{
    // GifErrorString returns null for a code it does not know; the number is shown then, as a
    // string cannot be built from null.
    const char *text = GifErrorString(error);
    return std::string("Fehler der GIF-Bibliothek: ") + (text ? text : std::to_string(error));
}

} // namespace

GifMovie::GifMovie(int width, int height)
    : width_(width), height_(height), output_(std::make_unique<Output>())
{
}

GifMovie::~GifMovie()
{
    // Still open only when Finish did not close it. Closing may write through Output::Write, so it
    // must happen here, while output_ is alive.
    if (output_->gif) {
        int error = 0;
        EGifCloseFile(output_->gif, &error);
    }
}

bool GifMovie::Fail(const std::string &reason)
{
    // The first reason stays, since later failures may only follow from it. The constant false
    // lets callers fail and return in one statement.
    if (error_.empty())
        error_ = reason;
    return false;
}

bool GifMovie::Begin()
{
    // GIF stores width and height in 16 bits each.
    if (width_ < 1 || height_ < 1 || width_ > 65535 || height_ > 65535)
        return Fail("eine GIF-Datei ist 1 bis 65535 Pixel breit und hoch");
    int error = 0;
    output_->gif = EGifOpen(output_.get(), &Output::Write, &error);
    if (!output_->gif)
        return Fail(GifReason(error));
    GifFileType *gif = output_->gif;
    // Extensions (delays, transparency, repeating) need GIF89a; every frame
    // brings its own palette, so there is none for the whole file.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, width_, height_, 8, 0, nullptr) == GIF_ERROR)
        return Fail(GifReason(gif->Error));
    // Repeat endlessly: the application extension browsers know.
    const unsigned char loop[3] = {1, 0, 0};
    // The extension has to follow the screen descriptor and precede the first image; the chain
    // stops at the first failed write.
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 3, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR)
        return Fail(GifReason(gif->Error));
    // Set only once the whole header is written. After a failure error_ is set, and Add returns
    // before it could try Begin again.
    begun_ = true;
    return true;
}

bool GifMovie::Add(const PixelRows &frame, int delay)
{
    if (!error_.empty())
        return false;
    if (frame.Width != width_ || frame.Height != height_)
        return Fail("ein Bild der Animation hat eine andere Größe als das erste");
    if (!begun_ && !Begin())
        return false;
    GifFileType *gif = output_->gif;

    // previous_ is packed without gaps, so its stride is the width, whereas the frame may have a
    // longer one. It is empty until the first frame is stored; before is not read then.
    const PixelRows before{previous_.data(), width_, height_, width_};
    const bool first = previous_.empty();
    ChangedRect rect = first ? ChangedRect{0, 0, width_, height_} : ChangedArea(before, frame);
    // A frame like the one before still counts as a frame: one pixel that
    // stays as it is.
    if (rect.Empty())
        rect = ChangedRect{0, 0, 1, 1};
    const std::optional<IndexedArea> area = IndexArea(first ? nullptr : &before, frame, rect);
    if (!area)
        return Fail("ein Bild der Animation hat mehr als " + std::to_string(PaletteMax) +
                    " Farben");

    GraphicsControlBlock control{};
    // Each picture stays on the canvas, which is what lets the next frame store just its changed
    // rectangle and leave equal pixels transparent.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    // Whole hundredths, rounded down: 40 ms gives 4, and so does 45 ms.
    control.DelayTime = delay / 10;
    // The -1 of an area without transparency is also giflib's value for no transparent colour.
    control.TransparentColor = area->Transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR)
        return Fail(GifReason(gif->Error));

    // A palette has 2, 4, ... 256 entries; the unused ones stay black.
    const int size = 1 << std::max(1, GifBitSize(int(area->Colours.size())));
    // giflib makes colour maps only in powers of two. Five colours need 3 bits and get 8 entries;
    // a single colour needs 0 bits, is raised to 1 and gets 2.
    std::vector<GifColorType> colours(std::size_t(size), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < area->Colours.size(); ++i) {
        const std::uint32_t c = area->Colours[i];
        colours[i] = GifColorType{GifByteType((c >> 16) & 0xFF), GifByteType((c >> 8) & 0xFF),
                                  GifByteType(c & 0xFF)};
    }
    ColorMapObject *map = GifMakeMapObject(size, colours.data());
    if (!map)
        return Fail("zu wenig Speicher für die Farben eines Bildes");
    const bool described =
        EGifPutImageDesc(gif, rect.X, rect.Y, rect.Width, rect.Height, false, map) != GIF_ERROR;
    // giflib keeps its own copy of the map, so this one is freed before the result is checked, on
    // success and failure alike.
    GifFreeMapObject(map);
    if (!described)
        return Fail(GifReason(gif->Error));
    // EGifPutLine wants a writable row, and area is const, so each row of indexes is copied here
    // first.
    std::vector<GifPixelType> line(std::size_t(rect.Width));
    for (int y = 0; y < rect.Height; ++y) {
        std::copy_n(area->Indexes.data() + std::size_t(y) * std::size_t(rect.Width), rect.Width,
                    line.data());
        if (EGifPutLine(gif, line.data(), rect.Width) == GIF_ERROR)
            return Fail(GifReason(gif->Error));
    }

    // Outside the rectangle the frame before holds the same colours already.
    previous_.resize(std::size_t(width_) * std::size_t(height_));
    // Reached only after every row was written. The first rectangle covers the whole frame, so it
    // fills previous_ completely; later ones patch it to match the canvas.
    for (int y = rect.Y; y < rect.Y + rect.Height; ++y)
        std::memcpy(previous_.data() + std::size_t(y) * std::size_t(width_) + std::size_t(rect.X),
                    frame.Row(y) + rect.X, std::size_t(rect.Width) * sizeof(std::uint32_t));
    lastStored_ = rect;
    return true;
}

std::vector<unsigned char> GifMovie::Finish()
{
    if (!error_.empty())
        return {};
    if (!begun_) {
        Fail("die Animation hat kein Bild");
        return {};
    }
    int error = 0;
    const int closed = EGifCloseFile(output_->gif, &error);
    // Cleared whatever the outcome, so that the destructor does not close the handle again. begun_
    // stays true, so Finish has to be the last step: no Add may follow it.
    output_->gif = nullptr;
    if (closed == GIF_ERROR) {
        Fail(GifReason(error));
        return {};
    }
    // Complete only now, since closing writes the end of the file.
    return std::move(output_->bytes);
}

} // namespace zyk
