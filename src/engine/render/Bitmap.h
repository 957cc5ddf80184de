#pragma once

#include "engine/math/Color.h"

#include <span>
#include <string>
#include <vector>

namespace dischost {

/// A picture in memory. Pixels count from the bottom left, and the bottom row comes first.
class Bitmap {
public:
    static constexpr int kMaxSide = 8192;

    Bitmap() = default;
    /// Throws unless both sides are from 1 to kMaxSide.
    Bitmap(int width, int height, Color32 fill = {});

    static void RequireSize(int width, int height);

    /// Reads a PNG or JPEG file. Throws when it is damaged, too large or neither.
    static Bitmap Decode(std::string_view bytes);
    std::string EncodePng() const;
    /// `quality` is from 1 to 100.
    std::string EncodeJpeg(int quality = 75) const;

    int width() const { return width_; }
    int height() const { return height_; }
    std::span<Color32> pixels() { return pixels_; }
    std::span<const Color32> pixels() const { return pixels_; }

    /// These two throw for a pixel outside.
    Color32& At(int x, int y) { return pixels_[IndexOf(x, y)]; }
    Color32 At(int x, int y) const { return pixels_[IndexOf(x, y)]; }

private:
    std::size_t IndexOf(int x, int y) const;
    Bitmap UpsideDown() const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
};

} // namespace dischost
