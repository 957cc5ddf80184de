#pragma once

#include "engine/canvas/Font.h"

#include <limits>
#include <string_view>

namespace dischost {

/// A text broken into lines, left to right. Its origin is the top left corner, so y is negative.
class TextLayout {
public:
    static constexpr float kEndless = std::numeric_limits<float>::infinity();

    struct Style {
        float fontSize = 14;
        float lineSpacing = 1;
        float wrapWidth = kEndless;
    };

    /// One for each character.
    struct Letter {
        Font::Glyph glyph; ///< has no font when there is nothing to draw
        float x = 0;       ///< of the pen, from the start of its line
        float advance = 0;
    };

    struct Line {
        int begin = 0;
        int end = 0; ///< after its last letter, which may be the space or line feed that it broke at
        /// Up to the last glyph of a line broken for the width; otherwise with its trailing blanks, within the width.
        float width = 0;
        float top = 0;
    };

    /// Breaks at line feeds and, to stay within the width, after spaces and hyphens, around ideographs, and at last
    /// within a word.
    TextLayout(std::u32string_view text, Font& font, const Style& style);

    const std::vector<Letter>& letters() const { return letters_; }
    /// At least one.
    const std::vector<Line>& lines() const { return lines_; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    Vec2 size() const;

    /// A caret stands before the letter of its number, or after the last.
    const Line& LineOf(int caret) const;
    float CaretX(int caret) const;
    const Line& LineAt(float y) const;
    int NearestCaret(const Line& line, float x) const;

private:
    Line FitLine(std::u32string_view text, int begin, const Style& style);

    std::vector<Letter> letters_;
    std::vector<Line> lines_;
    float ascent_;
    float lineHeight_;
};

} // namespace dischost
