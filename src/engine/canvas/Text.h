#pragma once

#include "engine/assets/AssetBudget.h"
#include "engine/base/Enum.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/TextLayout.h"

namespace dischost {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
DISCHOST_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
              LowerCenter, LowerRight)

/// Plain UTF-8 text. Its mesh is one quad for each visible character.
class Text : public Graphic {
public:
    /// Of a text that is being edited. Both ends count characters.
    struct Cursor {
        int anchor = 0; ///< the other end of the selection
        int caret = 0;
        bool caretShown = true;

        bool operator==(const Cursor&) const = default;
    };

    const std::string& text() const { return text_; }
    void SetText(std::string text) { SetLayoutInput(text_, std::move(text)); }
    /// Null means the fallback font.
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font) { SetLayoutInput(font_, std::move(font)); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { SetLayoutInput(fontSize_, size); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { SetLayoutInput(lineSpacing_, spacing); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { SetMeshInput(alignment_, alignment); }
    /// Whether lines break at the width of its rectangle.
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { SetLayoutInput(wrap_, wrap); }
    /// Whether the lines that its rectangle has no room for are left out. The first always shows.
    bool truncate() const { return truncate_; }
    void SetTruncate(bool truncate) { SetMeshInput(truncate_, truncate); }

    /// The width without any wrapping, and the height at the width that it has now.
    float preferredWidth() const;
    float preferredHeight() { return layout().size().y; }
    const TextLayout& layout();

    /// With a cursor it stays inside its rectangle, and scrolls to keep the caret in view.
    void SetCursor(std::optional<Cursor> cursor) { SetMeshInput(cursor_, cursor); }
    /// Keeps it inside its rectangle without a cursor too.
    void SetClipped(bool clipped) { SetMeshInput(clipped_, clipped); }
    /// The caret that is nearest to a point in its own space.
    int CaretAt(Vec2 point);

    std::shared_ptr<Texture> mainTexture() const override;
    void Declare(Fields& fields) override;
    /// Its layout and mesh, which grow with its characters.
    std::uint64_t Footprint() const override
    {
        return Graphic::Footprint() + text_.size() * AssetBudget::kCharacterBytes;
    }

protected:
    void FillMesh(MeshBuilder& mesh) override;
    bool IsMeshOutdated() const override;

private:
    template <class T>
    void SetLayoutInput(T& member, T value)
    {
        if (member != value)
            layout_.reset();
        SetMeshInput(member, std::move(value));
    }

    float ClampedFontSize() const;
    TextLayout LayOut(float wrapWidth) const;
    std::span<const TextLayout::Line> ShownLines();
    /// The top left corner of a line, in its own space.
    Vec2 OriginOf(const TextLayout::Line& line, std::span<const TextLayout::Line> shown) const;
    Rect CaretRect();
    void ScrollToCaret();
    void AddSelection(MeshBuilder& mesh, const TextLayout::Line& line, Vec2 origin) const;
    void AddLetters(MeshBuilder& mesh, const TextLayout::Line& line, Vec2 origin) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 24;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool truncate_ = false;
    bool clipped_ = false;

    std::optional<Cursor> cursor_;
    Vec2 scroll_{};
    std::optional<TextLayout> layout_;
    float layoutWidth_ = 0;
    float pixelsPerUnit_ = 1;
    int atlasGeneration_ = 0;
};

} // namespace dischost
