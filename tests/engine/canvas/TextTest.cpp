/*
 * Checks how text is decoded, broken into lines, measured, aligned and drawn. The layout tests
 * build a TextLayout directly and give widths in digits, so they do not depend on the metrics of
 * the fallback font. The later ones go through a Text component, whose mesh and preferred size
 * follow its rectangle and settings, and compare meshes or pixels.
 */
#include "engine/canvas/Text.h"

#include "CanvasFixture.h"
#include "engine/assets/AssetTypes.h"
#include "engine/canvas/GlyphAtlas.h"
#include "engine/canvas/Utf8.h"

namespace dischost {
namespace {

using TextTest = CanvasFixture;

TEST_F(TextTest, BreaksLinesWhereAReaderWould)
{
    // All digits are equally wide, and so are the boxes that stand in for the ideographs.
    const float digit = Font::Fallback().GlyphOf(U'0').advance * 10;
    // Blanks at a break stay on the line before, even past its width. A word too long for a line
    // is cut anywhere, a hyphen allows a break after it, and a width of zero still takes one
    // character a line. A newline belongs to the line it ends, and one at the end opens an empty
    // line. The ideographic full stop may not begin a line, so the character before it moves down
    // too. Each broken byte sequence becomes one U+FFFD.
    const struct {
        const char* text;
        float digits;
        const char* lines;
    } cases[] = {
        {"", 4, "|"},
        {"12 34 56", 5, "12 34 |56|"},
        {"1234   5", 4, "1234   |5|"},
        {"1234567 8", 3, "123|456|7 8|"},
        {"12-345", 4, "12-|345|"},
        {"1\n\n2\n", 4, "1\n|\n|2\n||"},
        {"12", 0, "1|2|"},
        {"一二三。四", 3, "一二|三。四|"},
        {"1\xff\xe4", 9, "1\uFFFD\uFFFD|"},
    };
    for (const auto& c : cases) {
        const std::u32string text = DecodeUtf8(c.text);
        const TextLayout layout(text, Font::Fallback(), {10, 1, c.digits * digit});
        std::string lines;
        // `begin` and `end` count code points, so they index the decoded text and not the UTF-8
        // bytes.
        for (const TextLayout::Line& line : layout.lines())
            lines += EncodeUtf8(text.substr(line.begin, line.end - line.begin)) + "|";
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(TextTest, ALineIsAsWideAsItsTrailingBlanksUnlessItBrokeThere)
{
    const float digit = Font::Fallback().GlyphOf(U'0').advance * 10;
    const float space = Font::Fallback().GlyphOf(U' ').advance * 10;
    // Blanks count at the end of a paragraph but not where a line broke: "12 34 " is 4 digits and
    // one space wide. A tab is as wide as 4 spaces. Blanks that run past the limit are held to it,
    // so "12" with six of them is 3 digits wide.
    const struct {
        const char* text;
        float digits;
        std::vector<float> widths;
    } cases[] = {
        {"12   ", 9, {2 * digit + 3 * space}},
        {"12 \n3\t", 9, {2 * digit + space, digit + 4 * space}},
        {"12 34 56", 5, {4 * digit + space, 2 * digit}},
        {"1234   5", 4, {4 * digit, digit}},
        {"12      ", 3, {3 * digit}},
        {"   ", 9, {3 * space}},
    };
    for (const auto& c : cases) {
        const TextLayout layout(DecodeUtf8(c.text), Font::Fallback(), {10, 1, c.digits * digit});
        std::vector<float> widths;
        for (const TextLayout::Line& line : layout.lines())
            widths.push_back(line.width);
        EXPECT_THAT(widths, testing::Pointwise(testing::FloatNear(0.01f), c.widths)) << c.text;
    }
}

TEST_F(TextTest, FitsItsPreferredSizeAndFollowsItsAlignment)
{
    Text& text = Add<Text>("text", {0, 0, 60, 200});
    text.SetText("AVATAR Wave");
    // The preferred height depends on the current width, so it has to be read before the text is
    // widened.
    const float wrappedHeight = text.preferredHeight();
    text.transform().SetSize({text.preferredWidth(), 200});
    // A text given exactly its preferred width must not wrap through rounding.
    EXPECT_EQ(text.layout().lines().size(), 1u);
    EXPECT_GT(wrappedHeight, 1.9f * text.preferredHeight());

    text.transform().SetSize({300, 200});
    const Vec2 topLeft = text.mesh().Extent().min();
    text.SetAlignment(TextAnchor::LowerRight);
    // The free width is the way to the right. The free height is the way down, hence negative.
    const Vec2 way(300 - text.preferredWidth(), text.preferredHeight() - 200);
    EXPECT_THAT(text.mesh().Extent().min() - topLeft, IsWithin(1.5f, way));

    text.SetText("1\n2\n3");
    // One unit short of three lines. Truncation drops the third line whole, which leaves two
    // glyphs of 4 vertices.
    text.transform().SetSize({300, text.preferredHeight() - 1});
    text.SetTruncate(true);
    EXPECT_EQ(text.mesh().vertexCount(), 2 * 4);
}

TEST_F(TextTest, LooksTheSameAfterOthersOverflowTheAtlas)
{
    Add<Text>("first", {0, 0, 200, 40}).SetText("Steady");
    const auto picture = [&] {
        Frames();
        const Bitmap screen = Global<Graphics>().Screenshot();
        std::vector<int> red;
        // Only the first 40 rows count. They hold the first text, and the large ones stand far
        // above it.
        for (const Color32 pixel : screen.pixels().first(720 * 40))
            red.push_back(pixel.r / 8);
        return red;
    };
    const std::vector<int> before = picture();
    // Makes sure that the text is there at all, as two blank pictures would be equal too.
    EXPECT_GT(std::ranges::count(before, 31), 50);

    const int generation = Global<GlyphAtlas>().generation();
    // Forty sizes of 26 letters are 1040 large glyphs, meant to be more than the atlas holds at
    // once.
    for (int size = 150; size < 190; ++size) {
        Text& text = Add<Text>("large", {0, 600, 1e4f, 200});
        text.SetFontSize(size);
        text.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
    EXPECT_TRUE(picture() == before);
    // Without a new generation the atlas never overflowed, and the comparison above would prove
    // nothing. The count is read after picture(), which draws the new texts.
    EXPECT_GT(Global<GlyphAtlas>().generation(), generation);
}

TEST_F(TextTest, ADamagedFontIsNamed)
{
    RegisterCanvasTypes();
    EXPECT_THAT(ErrorOf([] { Global<AssetTypes>().OfFile("title.ttf")->Load("title", "no font"); }),
                HasSubstr("title"));
}

} // namespace
} // namespace dischost
