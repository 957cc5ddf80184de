#include "engine/canvas/Font.h"

#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <fstream>
#include <sstream>
#include <utility>

namespace dischost {
namespace {

/// No sound glyph is larger than this many ems.
constexpr FT_Pos kMaxGlyphExtent = 4;

struct Fonts {
    std::shared_ptr<Font> fallback;
    std::uint32_t made = 0;
};

} // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face() { FT_Done_FreeType(library); }
    float Ems(FT_Long units) const { return static_cast<float>(units) / face->units_per_EM; }
};

Font::Font(std::string bytes)
    : bytes_(std::move(bytes)), face_(std::make_unique<Face>()), serial_(++Global<Fonts>().made)
{
    const auto* data = reinterpret_cast<const FT_Byte*>(bytes_.data());
    FT_Face& face = face_->face;
    if (FT_Init_FreeType(&face_->library) || FT_New_Memory_Face(face_->library, data, std::ssize(bytes_), 0, &face))
        Fail("the file is damaged, or no font");
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || face->height <= 0)
        Fail("the font is not scalable");
    ascent_ = face_->Ems(face->ascender);
    lineHeight_ = face_->Ems(face->height);
}

Font::~Font() = default;

Font& Font::Fallback()
{
    std::shared_ptr<Font>& fallback = Global<Fonts>().fallback;
    if (!fallback) {
        std::ostringstream bytes;
        if (!(bytes << std::ifstream(DISCHOST_FALLBACK_FONT, std::ios::binary).rdbuf()))
            Fail("the fallback font {} cannot be read", DISCHOST_FALLBACK_FONT);
        fallback = std::make_shared<Font>(std::move(bytes).str());
        fallback->SetName("Fallback");
    }
    return *fallback;
}

const Font::Glyph& Font::GlyphOf(char32_t character)
{
    if (const auto known = glyphs_.find(character); known != glyphs_.end())
        return known->second;
    const FT_UInt index = FT_Get_Char_Index(face_->face, character);
    if (index == 0 && this != &Fallback())
        return Fallback().GlyphOf(character);
    FT_Fixed advance = 0;
    FT_Get_Advance(face_->face, index, FT_LOAD_NO_SCALE, &advance);
    return glyphs_[character] = {this, index, face_->Ems(advance)};
}

float Font::Kerning(std::uint32_t left, std::uint32_t right) const
{
    FT_Vector kerning{};
    FT_Get_Kerning(face_->face, left, right, FT_KERNING_UNSCALED, &kerning);
    return face_->Ems(kerning.x);
}

Font::Picture Font::Rasterize(std::uint32_t glyph, int pixelsPerEm)
{
    const FT_Face face = face_->face;
    const FT_GlyphSlot slot = face->glyph;
    if (FT_Set_Pixel_Sizes(face, 0, pixelsPerEm) ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) ||
        std::max(slot->metrics.width, slot->metrics.height) / 64 > kMaxGlyphExtent * pixelsPerEm ||
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        if (!std::exchange(damaged_, true))
            Log::Error("font \"{}\": glyph {} is damaged", name(), glyph);
        return {};
    }

    const glm::ivec2 size(slot->bitmap.width, slot->bitmap.rows);
    Picture picture{{slot->bitmap_left, slot->bitmap_top - size.y}, size, {}};
    for (int y = size.y - 1; y >= 0; --y) {
        const std::uint8_t* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
        picture.coverage.insert(picture.coverage.end(), row, row + size.x);
    }
    return picture;
}

} // namespace dischost
