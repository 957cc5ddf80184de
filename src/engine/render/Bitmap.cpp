#include "engine/render/Bitmap.h"

#include "engine/assets/AssetBudget.h"
#include "engine/base/Error.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace dischost {
namespace {

void AppendTo(void* text, void* bytes, int count)
{
    static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), count);
}

} // namespace

Bitmap::Bitmap(int width, int height, Color32 fill) : width_(width), height_(height)
{
    RequireSize(width, height);
    pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

void Bitmap::RequireSize(int width, int height)
{
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        Fail("a picture cannot be {} by {} pixels: each side is from 1 to {}", width, height, kMaxSide);
}

Bitmap Bitmap::Decode(std::string_view bytes)
{
    // The decoder knows further formats, to which downloaded bytes should not get access.
    if (!bytes.starts_with("\x89PNG") && !bytes.starts_with("\xff\xd8"))
        Fail("not a PNG or JPEG file");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = ToInt(static_cast<double>(bytes.size()));
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels))
        Fail("the picture's header is damaged");
    RequireSize(width, height);
    AssetBudget::Require(static_cast<std::uint64_t>(width) * height, AssetBudget::kPixelBytes, "pixels");

    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, size, &width, &height, &channels, 4), stbi_image_free);
    if (!decoded)
        Fail("the picture is damaged");
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<void*>(&bitmap.At(0, height - 1 - y)), decoded.get() + 4 * y * width, 4 * width);
    return bitmap;
}

std::string Bitmap::EncodePng() const
{
    std::string file;
    if (!stbi_write_png_to_func(AppendTo, &file, width_, height_, 4, UpsideDown().pixels_.data(), 0))
        Fail("the picture cannot be encoded");
    return file;
}

std::string Bitmap::EncodeJpeg(int quality) const
{
    std::string file;
    quality = std::clamp(quality, 1, 100);
    if (!stbi_write_jpg_to_func(AppendTo, &file, width_, height_, 4, UpsideDown().pixels_.data(), quality))
        Fail("the picture cannot be encoded");
    return file;
}

std::size_t Bitmap::IndexOf(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        Fail("the pixel ({}, {}) is outside a picture of {} by {}", x, y, width_, height_);
    return static_cast<std::size_t>(y) * width_ + x;
}

Bitmap Bitmap::UpsideDown() const
{
    Bitmap turned(width_, height_);
    for (int y = 0; y < height_; ++y)
        std::copy_n(&pixels_[IndexOf(0, y)], width_, &turned.At(0, height_ - 1 - y));
    return turned;
}

} // namespace dischost
