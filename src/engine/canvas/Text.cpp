/*
 * Lays out a string, places its lines by alignment and scroll, and fills a mesh with selection,
 * letters and caret. The layout is cached for one wrapping width, and the helpers that read
 * layout_ directly rely on ShownLines or layout() having run before. The mesh depends on the glyph
 * atlas and the canvas scale, so FillMesh records both and IsMeshOutdated compares them.
 */
#include "engine/canvas/Text.h"

#include "engine/assets/Fields.h"
#include "engine/base/Global.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GlyphAtlas.h"
#include "engine/canvas/Utf8.h"

#include <algorithm>

namespace dischost {
namespace {

constexpr int kMaxFontSize = 1000;
constexpr float kCaretWidth = 2;
constexpr Color32 kSelectionColor{120, 175, 255, 150};

/// As fractions of the room that is left, from the left and from the top.
Vec2 FractionsOf(TextAnchor anchor)
{
    // Relies on the order of the enum, three to a row: MiddleRight is 5, which gives column 2 and
    // row 1, and so (1, 0.5).
    return Vec2(static_cast<int>(anchor) % 3, static_cast<int>(anchor) / 3) * 0.5f;
}

float PixelsPerUnit(Canvas* canvas)
{
    return canvas ? canvas->scaleFactor() : 1;
}

} // namespace

float Text::preferredWidth() const
{
    // A layout of its own, so the cached one for the current width stays.
    return LayOut(TextLayout::kEndless).size().x;
}

const TextLayout& Text::layout()
{
    const float width = wrap_ ? transform().rect().width : TextLayout::kEndless;
    // The exchange comes first so that it runs even when there is no layout. Otherwise the old
    // width would remain and force a second layout at the next call.
    if (std::exchange(layoutWidth_, width) != width || !layout_)
        layout_ = LayOut(width);
    return *layout_;
}

int Text::CaretAt(Vec2 point)
{
    const auto shown = ShownLines();
    const TextLayout::Line& line = layout_->LineAt(point.y - OriginOf(shown.front(), shown).y);
    return layout_->NearestCaret(line, point.x - OriginOf(line, shown).x);
}

std::shared_ptr<Texture> Text::mainTexture() const
{
    return Global<GlyphAtlas>().texture();
}

void Text::Declare(Fields& fields)
{
    Graphic::Declare(fields);
    fields("text", text_);
    fields("font", font_);
    fields("fontSize", fontSize_);
    fields("lineSpacing", lineSpacing_);
    fields("alignment", alignment_);
    fields("wrap", wrap_);
    fields("truncate", truncate_);
}

void Text::FillMesh(MeshBuilder& mesh)
{
    // Recorded before any glyph is looked up, so a new generation that begins during the fill
    // marks this mesh as outdated.
    atlasGeneration_ = Global<GlyphAtlas>().generation();
    pixelsPerUnit_ = PixelsPerUnit(canvas());
    // Has to precede the drawing, since OriginOf adds the scroll.
    ScrollToCaret();
    const auto shown = ShownLines();
    for (const TextLayout::Line& line : shown) {
        AddSelection(mesh, line, OriginOf(line, shown));
        AddLetters(mesh, line, OriginOf(line, shown));
    }
    if (cursor_ && cursor_->caretShown)
        mesh.AddRect(CaretRect(), ToColor32(color()), Global<GlyphAtlas>().solid());
    if (cursor_ || clipped_)
        mesh.ClipTo(transform().rect());
}

bool Text::IsMeshOutdated() const
{
    return atlasGeneration_ != Global<GlyphAtlas>().generation() || pixelsPerUnit_ != PixelsPerUnit(canvas());
}

float Text::ClampedFontSize() const
{
    return static_cast<float>(std::clamp(fontSize_, 1, kMaxFontSize));
}

TextLayout Text::LayOut(float wrapWidth) const
{
    // Decoding comes first, so positions in the layout count characters and not bytes.
    return {DecodeUtf8(text_), font_ ? *font_ : Font::Fallback(), {ClampedFontSize(), lineSpacing_, wrapWidth}};
}

std::span<const TextLayout::Line> Text::ShownLines()
{
    const auto& lines = layout().lines();
    if (!truncate_ || cursor_)
        return lines;
    const float lowestTop = layout_->lineHeight() - transform().rect().height - 0.01f;
    return {lines.begin(), std::find_if(lines.begin() + 1, lines.end(), [&](auto& l) { return l.top < lowestTop; })};
}

Vec2 Text::OriginOf(const TextLayout::Line& line, std::span<const TextLayout::Line> shown) const
{
    const Rect& rect = transform().rect();
    // The height is that of the whole shown block, but the width is the line's own, so each line
    // is aligned by itself. Three lines of 30 in a height of 100 leave 10, and a middle alignment
    // puts 5 above them.
    const Vec2 size(line.width, layout_->lineHeight() - shown.back().top);
    const Vec2 margin = (rect.size() - size) * FractionsOf(alignment_);
    return Vec2(rect.x + margin.x, rect.max().y - margin.y + line.top) + scroll_;
}

Rect Text::CaretRect()
{
    const auto shown = ShownLines();
    const Vec2 top = OriginOf(layout_->LineOf(cursor_->caret), shown) + Vec2(layout_->CaretX(cursor_->caret), 0);
    return {top.x, top.y - layout_->lineHeight(), kCaretWidth, layout_->lineHeight()};
}

void Text::ScrollToCaret()
{
    if (!cursor_) {
        scroll_ = {};
        return;
    }
    const Rect& view = transform().rect();
    // A text that has become shorter scrolls back.
    const Vec2 excess = glm::max(layout().size() + Vec2(kCaretWidth, 0) - view.size(), Vec2(0));
    // Limited both ways because the alignment decides on which side the text sticks out. Text that
    // fits has no excess and returns to 0.
    scroll_ = glm::clamp(scroll_, -excess, excess);
    // Taken after the limit, since the caret's place includes the scroll. The next step moves only
    // as far as needed: a caret that ends 30 beyond the right edge scrolls by -30.
    const Rect caret = CaretRect();
    scroll_ += glm::max(view.min() - caret.min(), Vec2(0)) + glm::min(view.max() - caret.max(), Vec2(0));
}

void Text::AddSelection(MeshBuilder& mesh, const TextLayout::Line& line, Vec2 origin) const
{
    if (!cursor_)
        return;
    // The selection may run either way. Characters 3 to 12 on a line from 0 to 8 give 3 to 8, with
    // the end left out.
    const int begin = std::max(std::min(cursor_->anchor, cursor_->caret), line.begin);
    const int end = std::min(std::max(cursor_->anchor, cursor_->caret), line.end);
    if (begin >= end)
        return;
    const TextLayout::Letter& last = layout_->letters()[end - 1];
    mesh.AddRect(Rect::Between(origin + Vec2(layout_->letters()[begin].x, -layout_->lineHeight()),
                               origin + Vec2(last.x + last.advance, 0)),
                 kSelectionColor, Global<GlyphAtlas>().solid());
}

void Text::AddLetters(MeshBuilder& mesh, const TextLayout::Line& line, Vec2 origin) const
{
    GlyphAtlas& atlas = Global<GlyphAtlas>();
    // In pixels to the em: a size of 24 at a scale of 1.5 asks for 36.
    const float wanted = ClampedFontSize() * pixelsPerUnit_;
    const Color32 ink = ToColor32(color());
    for (int i = line.begin; i < line.end; ++i) {
        const TextLayout::Letter& letter = layout_->letters()[i];
        if (!letter.glyph.font)
            continue;
        // A picture is stretched only where the size had to be cut down, since stretching blurs it.
        const float unitsPerTexel = std::max(wanted / atlas.maxPixelsPerEm(), 1.0f) / pixelsPerUnit_;
        // Rounded to the nearest whole size. If the atlas stopped at 128, a wanted 200 would use
        // the picture of 128 and stretch it by about 1.56.
        const int pixelsPerEm = std::clamp(ToInt(wanted + 0.5f), 1, atlas.maxPixelsPerEm());
        const GlyphAtlas::Entry entry = atlas.Find(letter.glyph, pixelsPerEm);
        // Rounded in pixels, so that glyph pictures stay sharp. At a scale of 1.5, a pen at 10.2
        // units is at pixel 15.3 and moves to 15, which is 10 units.
        const Vec2 pen = glm::round((origin + Vec2(letter.x, -layout_->ascent())) * pixelsPerUnit_) / pixelsPerUnit_;
        if (entry.box.width > 0)
            mesh.AddRect(Rect::Between(pen + entry.box.min() * unitsPerTexel, pen + entry.box.max() * unitsPerTexel),
                         ink, entry.uv);
    }
}

} // namespace dischost
