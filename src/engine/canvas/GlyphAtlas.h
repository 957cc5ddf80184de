#pragma once

#include "engine/canvas/Font.h"
#include "engine/math/Rect.h"

#include <optional>

namespace dischost {

class Texture;

/// The pictures of the glyphs in use, of all fonts and sizes, in one texture, so that all texts can share a draw call:
/// `Global<GlyphAtlas>()`. When it is full it starts again, larger if it can be.
class GlyphAtlas {
public:
    struct Entry {
        Rect box; ///< in pixels from the pen; of no size when there is nothing to draw
        Rect uv;
    };

    GlyphAtlas();

    /// Larger glyphs are to be stretched from this size. It falls when those of one frame do not all fit.
    int maxPixelsPerEm() const { return maxPixelsPerEm_; }
    /// Empty when they do not fit even at a small size, which is warned of.
    Entry Find(const Font::Glyph& glyph, int pixelsPerEm);
    /// The texture coordinates of plain white.
    Rect solid() const;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Grows when it starts again, which voids all earlier entries.
    int generation() const { return generation_; }

private:
    struct Shelf {
        int y;
        int height;
        int used;
    };

    void StartAgain(int side);
    bool MakeRoom();
    std::optional<glm::ivec2> Reserve(glm::ivec2 size);
    Entry Store(const Font::Picture& picture);

    std::shared_ptr<Texture> texture_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::vector<Shelf> shelves_;
    int side_ = 0;
    int maxPixelsPerEm_;
    int generation_ = 0;
    std::int64_t clearedInFrame_ = -1;
    bool warned_ = false;
};

} // namespace dischost
