#include "engine/canvas/TextLayout.h"

#include <algorithm>

namespace dischost {
namespace {

constexpr float kSpacesPerTab = 4;
/// A rectangle that was sized to its text must hold it, whatever was rounded on the way.
constexpr float kWrapSlack = 0.01f;

bool IsBlank(char32_t c)
{
    return c <= U' ' || c == U'\u3000' || c == U'\u200B';
}

bool IsIdeograph(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool MayBreakBetween(char32_t before, char32_t after)
{
    constexpr std::u32string_view kClosing = U".,!?:;)、。，．！？：；）」』】》";
    if (IsBlank(before))
        return true;
    return (before == U'-' || IsIdeograph(before) || IsIdeograph(after)) && kClosing.find(after) == kClosing.npos;
}

TextLayout::Letter LetterOf(char32_t c, Font& font, float fontSize)
{
    if (c == U'\t')
        return {{}, 0, font.GlyphOf(U' ').advance * fontSize * kSpacesPerTab};
    if (c == U'\u3000')
        return {{}, 0, fontSize};
    if (IsBlank(c))
        return {{}, 0, c == U' ' ? font.GlyphOf(c).advance * fontSize : 0};
    const Font::Glyph& glyph = font.GlyphOf(c);
    return {glyph, 0, glyph.advance * fontSize};
}

} // namespace

TextLayout::TextLayout(std::u32string_view text, Font& font, const Style& style)
    : ascent_(font.ascent() * style.fontSize), lineHeight_(font.lineHeight() * style.fontSize)
{
    letters_.reserve(text.size());
    for (const char32_t c : text)
        letters_.push_back(LetterOf(c, font, style.fontSize));

    const auto addLine = [&](Line line) {
        line.top = -static_cast<float>(lines_.size()) * lineHeight_ * style.lineSpacing;
        lines_.push_back(line);
    };
    const int count = static_cast<int>(text.size());
    for (int begin = 0; begin < count; begin = lines_.back().end)
        addLine(FitLine(text, begin, style));
    if (text.empty() || text.back() == U'\n')
        addLine({count, count});
}

TextLayout::Line TextLayout::FitLine(std::u32string_view text, int begin, const Style& style)
{
    Line line{begin, begin};
    Line atLastBreak = line;
    float pen = 0;
    for (int i = begin; i < std::ssize(text); ++i) {
        Letter& letter = letters_[i];
        if (i > begin && letter.glyph.font) {
            if (const Font::Glyph& before = letters_[i - 1].glyph; before.font == letter.glyph.font)
                pen += before.font->Kerning(before.index, letter.glyph.index) * style.fontSize;
            if (MayBreakBetween(text[i - 1], text[i]))
                atLastBreak = line;
            if (letter.advance > 0 && pen + letter.advance > style.wrapWidth + kWrapSlack)
                return atLastBreak.width > 0 ? atLastBreak : line;
        }
        letter.x = pen;
        pen += letter.advance;
        line.end = i + 1;
        if (letter.glyph.font)
            line.width = pen;
        if (text[i] == U'\n')
            break;
    }
    // Blanks at the end of the text or before a line feed are the writer's, to stand the line in from an edge, as far
    // as the width allows. Those at a break for the width are not, so that a wrapped paragraph keeps its alignment.
    line.width = std::max(line.width, std::min(pen, style.wrapWidth));
    return line;
}

Vec2 TextLayout::size() const
{
    return {std::ranges::max(lines_, {}, &Line::width).width, lineHeight_ - lines_.back().top};
}

const TextLayout::Line& TextLayout::LineOf(int caret) const
{
    return *std::find_if(lines_.begin(), lines_.end() - 1, [&](const Line& line) { return caret < line.end; });
}

float TextLayout::CaretX(int caret) const
{
    const Line& line = LineOf(caret);
    if (caret < line.end)
        return line.begin == line.end ? 0 : letters_[std::max(caret, 0)].x;
    return line.begin == line.end ? 0 : letters_.back().x + letters_.back().advance;
}

const TextLayout::Line& TextLayout::LineAt(float y) const
{
    return *std::find_if(lines_.begin(), lines_.end() - 1, [&](auto& line) { return y > line.top - lineHeight_; });
}

int TextLayout::NearestCaret(const Line& line, float x) const
{
    // The caret after a line's last letter belongs to the next line.
    const int last = &line == &lines_.back() ? line.end : line.end - 1;
    int caret = line.begin;
    while (caret < last && x > letters_[caret].x + letters_[caret].advance / 2)
        ++caret;
    return caret;
}

} // namespace dischost
