#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace dischost {

/// A TrueType or OpenType font. Its measures are in ems and unhinted, so a text wraps alike on every screen.
class Font final : public Asset {
public:
    struct Glyph {
        Font* font = nullptr; ///< the font asked, or the fallback
        std::uint32_t index = 0;
        float advance = 0;
    };

    /// In pixels.
    struct Picture {
        glm::ivec2 offset{}; ///< from the pen to its bottom left corner
        glm::ivec2 size{};
        std::vector<std::uint8_t> coverage; ///< the bottom row first
    };

    /// Throws when `bytes` are no scalable font.
    explicit Font(std::string bytes);
    ~Font() override;

    /// The system's font, for texts that name none and characters that theirs lacks. Throws when it is not installed.
    static Font& Fallback();

    /// From the baseline up to the top of a line.
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    /// No other font has had it.
    std::uint32_t serial() const { return serial_; }

    /// An empty box where the fallback lacks the character too.
    const Glyph& GlyphOf(char32_t character);
    float Kerning(std::uint32_t left, std::uint32_t right) const;
    /// Empty for a damaged glyph, which is logged once for each font.
    Picture Rasterize(std::uint32_t glyph, int pixelsPerEm);

private:
    struct Face;

    std::string bytes_;
    std::unique_ptr<Face> face_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    float ascent_ = 0;
    float lineHeight_ = 0;
    std::uint32_t serial_;
    bool damaged_ = false;
};

} // namespace dischost
