/*
 * Turns PNG and JPEG bytes into pixels and back with stb. Decode first reads the header, holds the
 * size against the limits, and for a PNG walks the chunks and inflates them on trial; only then is
 * the decoder asked for the pixels. The files keep their top row first and the memory its bottom
 * row, so rows are reversed on the way in and again on the way out.
 */
#include "engine/render/Bitmap.h"

#include "engine/assets/AssetBudget.h"
#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace dischost {
namespace {

void AppendTo(void* text, void* bytes, int count)
{
    static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), count);
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

/// The bytes of a PNG's pixel data once inflated: a filter byte and the packed samples of each row, of each of the
/// seven passes when the picture is interlaced.
std::uint64_t InflatedPngSize(std::string_view header)
{
    const std::uint64_t width = BigEndian(header, 0), height = BigEndian(header, 4);
    const auto depth = static_cast<unsigned char>(header[8]), color = static_cast<unsigned char>(header[9]);
    // Greyscale and palette pictures have one sample for each pixel, grey with alpha two, RGB
    // three and RGBA four.
    const std::uint64_t samples = color == 2 ? 3 : color == 4 ? 2 : color == 6 ? 4 : 1;
    const auto bytes = [&](std::uint64_t columns, std::uint64_t rows) {
        // Rows are padded to whole bytes. Ten columns of one 1-bit sample take (10 + 7) / 8 = 2
        // bytes, and 3 with the filter byte. A pass without columns has no filter bytes either.
        return columns == 0 ? 0 : rows * ((columns * samples * depth + 7) / 8 + 1);
    };
    if (header[12] == 0)
        return bytes(width, height);
    struct Pass {
        std::uint64_t x, y, dx, dy;
    };
    constexpr Pass kPasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t sum = 0;
    // Rounds up the number of columns and rows that the pass picks out. For the second pass, which
    // starts at x = 4 in steps of 8, a width of 5 gives (5 + 7 - 4) / 8 = 1 column and a width of
    // 4 gives none.
    for (const Pass& pass : kPasses)
        sum += bytes((width + pass.dx - 1 - pass.x) / pass.dx, (height + pass.dy - 1 - pass.y) / pass.dy);
    return sum;
}

/// The decoder sets aside what each chunk of pixel data claims, and then as much as that data inflates to, before
/// it finds that the file holds less or that the picture needs less. Both are checked here first.
void CheckPngChunks(std::string_view bytes)
{
    std::string_view header;
    std::vector<std::string_view> data;
    bool raw = false; // a variant without the zlib wrapper
    // Chunks start after the 8 bytes of the signature. Each is a length, a type, the data and a
    // checksum of 4 bytes, which is skipped unread.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = BigEndian(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::size_t left = bytes.size() - at - 8;
        if (length > left)
            Fail("the picture is damaged: its {} chunk claims {} bytes, and the file holds only {} more", type, length,
                 left);
        const std::string_view chunk = bytes.substr(at + 8, length);
        if (type == "IHDR" && length == 13)
            header = chunk;
        else if (type == "IDAT")
            data.push_back(chunk);
        else if (type == "CgBI")
            raw = true;
        else if (type == "IEND")
            break;
        at += 8 + std::size_t{length} + 4;
    }
    if (header.empty() || data.empty())
        return;
    const std::uint64_t needed = InflatedPngSize(header);
    z_stream stream{};
    if (inflateInit2(&stream, raw ? -MAX_WBITS : MAX_WBITS) != Z_OK)
        Fail("the picture cannot be decoded");
    const ScopeExit end([&] { inflateEnd(&stream); });
    std::vector<unsigned char> out(64 * 1024);
    for (const std::string_view chunk : data) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
        stream.avail_in = static_cast<uInt>(chunk.size());
        // The output is thrown away: the same 64 KiB are overwritten on each round, and only the
        // running total counts. The end of the stream is a status other than Z_OK too, so whatever
        // follows it is not looked at.
        while (stream.avail_in > 0) {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            const int status = inflate(&stream, Z_NO_FLUSH);
            if (stream.total_out > needed)
                Fail("its pixel data inflates to more than the {} bytes that a picture of its size holds", needed);
            // A damaged stream is the decoder's to report.
            if (status != Z_OK)
                return;
        }
    }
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
    if (bytes.starts_with("\x89PNG"))
        CheckPngChunks(bytes);

    // Asks for 4 channels whatever the file has, since the rows are copied straight into Color32
    // pixels.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, size, &width, &height, &channels, 4), stbi_image_free);
    if (!decoded)
        Fail("the picture is damaged");
    Bitmap bitmap(width, height);
    // The byte offsets fit an int because of the side limit: 4 * 8192 * 8192 is 268,435,456.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<void*>(&bitmap.At(0, height - 1 - y)), decoded.get() + 4 * y * width, 4 * width);
    return bitmap;
}

std::string Bitmap::EncodePng() const
{
    std::string file;
    // The flipped copy is a temporary that lives until the call has returned. The 0 says that its
    // rows follow each other without gaps.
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
    // Both axes are checked, since an x equal to the width would otherwise land on the first pixel
    // of the next row.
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
