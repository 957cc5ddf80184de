/*
 * Checks the layout of grids, the switching off of items outside a scroll view, page turning and a
 * carousel, all inside one small scroll view. Lua helpers fill the content with boxes; the tests
 * then drag or move the content, run frames and read back positions, active children and the words
 * collected by Heard(). The page tests build on the same view and report page numbers through
 * echo.
 */
#include "UiTest.h"
#include "ui/DebugWidgets.h"
#include "ui/ScrollGrid.h"

namespace dischost {
namespace {

/// A scroll view of 400 by 300 in the bottom left corner.
class Lists : public UiTest {
protected:
    Lists()
    {
        // items() lays boxes side by side from the left, and addGrid() adds AdaptiveSize along
        // with the grid because ScrollGrid:UpdatePosition() fails without it.
        Lua(R"(view = box("view", layer, 0, 0, 400, 300):AddComponent(E.ScrollView)
               content = box("content", view, 0, 0, 400, 300).transform
               view.content = content
               function items(parent, count, width, height)
                   for i = 1, count do box("item" .. i, parent, (i - 1) * width, 0, width, height) end
               end
               function addGrid(object)
                   object:AddComponent(AdaptiveSize)
                   return object:AddComponent(ScrollGrid)
               end)");
    }

    /// The first and the last active child, and how many there are.
    static std::vector<int> Active()
    {
        // The result is empty when no child is active. Otherwise the count shows whether there are
        // gaps: {0, 3, 4} means children 0 to 3 without one.
        std::vector<int> active;
        for (const Transform* child : content().children())
            if (child->sceneObject().activeSelf())
                active.push_back(child->GetSiblingIndex());
        return active.empty() ? active : std::vector{active.front(), active.back(), static_cast<int>(active.size())};
    }

    static Transform& content() { return SceneObject::Find("content")->transform(); }
    float Position() { return Eval<float>("view.horizontalNormalizedPosition"); }
};

TEST_F(Lists, AGridFillsRowsFromTheTopLeftInnerGridsFirst)
{
    // The inner grid is inactive and must still be measured before the outer one can place "b".
    // The child named "disable" is switched off and takes no cell, whatever its size.
    const auto layout = std::make_shared<Template>(R"({"name": "grid", "scale": [0, 0, 0],
        "components": [{"type": "AdaptiveSize"}, {"type": "ScrollGrid", "Spacing": [10, 10], "HorizontalNumber": 2}],
        "children": [
            {"name": "disable", "rect": {"size": [999, 999]}},
            {"name": "a", "rect": {"size": [100, 50]}},
            {"name": "row", "active": false,
             "components": [{"type": "AdaptiveSize"}, {"type": "ScrollGrid", "Spacing": [5, 5], "HorizontalNumber": 0}],
             "children": [{"rect": {"size": [30, 70]}}, {"rect": {"size": [30, 20]}}]},
            {"name": "b", "rect": {"size": [100, 50]}}]})");
    SceneObject& original = layout->Instantiate();
    // The copy is made before either grid is laid out, so it has to bring the grid settings with
    // it.
    for (SceneObject* object : {&original, &original.Copy()}) {
        object->GetComponent<ScrollGrid>()->UpdatePosition(true);
        Transform& grid = object->transform();
        EXPECT_FALSE(grid.Find("disable")->sceneObject().activeSelf());
        EXPECT_EQ(grid.Find("a")->anchoredPosition(), Vec2(10, -10));
        // Spacing comes before each item and not after the last: "row" starts at 10 + 100 + 10 =
        // 120.
        EXPECT_EQ(grid.Find("row")->anchoredPosition(), Vec2(120, -10));
        // With a HorizontalNumber of 0 both children share one row: 5 + 30 + 5 + 30 = 70 wide, and
        // 5 + 70 = 75 high by the taller child.
        EXPECT_EQ(grid.Find("row")->rect().size(), Vec2(70, 75));
        // The second row starts below the tallest item of the first: 10 + 75 + 10 = 95. The whole
        // grid is then 10 + 100 + 10 + 70 = 190 wide and 95 + 50 = 145 high.
        EXPECT_EQ(grid.Find("b")->anchoredPosition(), Vec2(10, -95));
        EXPECT_EQ(grid.rect().size(), Vec2(190, 145));
    }
}

TEST_F(Lists, AGridKeepsOnlyTheItemsNearTheViewActive)
{
    Lua("items(content, 2000, 400, 100) grid = addGrid(content.sceneObject) grid.ScrollRect = view view.inertia = "
        "false");
    // Scrolling a grid that has not been laid out must leave all its items active.
    Drag({{200, 100}, {200, 200}, {200, 250}});
    EXPECT_THAT(Active(), ElementsAre(0, 1999, 2000)) << "before the first layout";

    // The listener is added after the layout and still hears one change, so the view reports it
    // with the next frame and not within UpdatePosition().
    Lua("grid:UpdatePosition(true) UIEventManager.Get(view.sceneObject):ScrollOnValueChanged(say 'moved')");
    EXPECT_THAT(Active(), ElementsAre(0, 3, 4));
    Frames();
    EXPECT_EQ(Heard(), "moved ");

    const auto scrollTo = [&](float y) {
        content().SetAnchoredPosition({0, y});
        Frames();
        return Active();
    };
    EXPECT_THAT(scrollTo(135), ElementsAre(0, 4, 5)) << "far less than the dead band of so long a list";
    EXPECT_THAT(scrollTo(170), ElementsAre(0, 4, 5)) << "within the dead band and the margin";
    // The view now shows 100050 to 100350, which is rows 1000 to 1003. Row 999 ends 50 above it
    // and row 1004 starts 50 below it, and both are off.
    EXPECT_THAT(scrollTo(100'050), ElementsAre(1000, 1003, 4));

    // Back at the top, three children are active instead of the four after the first layout. The
    // destroyed row leaves its gap, and the former rows 0, 2 and 3 now count as children 0 to 2.
    Lua("E.Object.DestroyImmediate(content:GetChild(1).sceneObject) grid:UpdateContentPosition()");
    Frames();
    EXPECT_THAT(Active(), ElementsAre(0, 2, 3));
}

TEST_F(Lists, AGridSaysWhenItsContentCannotAdapt)
{
    EXPECT_THAT(LuaError("content.sceneObject:AddComponent(ScrollGrid):UpdatePosition(true)"),
                HasSubstr("AdaptiveSize"));
    EXPECT_EQ(log.TakeErrors(), "请在Content上挂载AdaptiveSize组件\n");
    // UpdateSize() is called on the class, without an instance, and still shrinks the content from
    // 400 by 300 to nothing.
    Lua("content.sceneObject:AddComponent(AdaptiveSize) AdaptiveSize.UpdateSize()");
    EXPECT_EQ(content().rect().size(), Vec2(0)) << "without children";
}

class Pages : public Lists {
protected:
    Pages()
    {
        // fill() can add pages but not take any away, since a negative count makes items() do
        // nothing. Counts within one test must therefore rise.
        Lua(R"(pages = view.sceneObject:AddComponent(PageView)
               pages.rect, pages.content, pages.OnPageChanged, view.vertical = view, content, echo, false
               function fill(count)
                   items(content, count - content.childCount, 400, 300)
                   content.sizeDelta = V(400 * count, 300)
                   pages:UpdatePosition()
               end)");
    }

    // A negative distance moves the content to the left, towards the next page. The point halfway
    // gives the view two moves to follow.
    void Swipe(float by) { Drag({{200, 100}, {200 + by / 2, 100}, {200 + by, 100}}); }
};

TEST_F(Pages, ASwipeTurnsOnePageAndTheyGoRound)
{
    Lua("for i = 1, 3 do pages.toggleList:Add(box('dot' .. i, layer, 0, 900, 9, 9)) end fill(3)");
    const struct {
        // A swipe of 60 is 15 percent of a page and already turns it. `jumps` marks the turns that
        // go round an end, from page 2 to 0 or back.
        float swipe;
        int page;
        bool jumps;
    } steps[] = {{-60, 1, false}, {-60, 2, false}, {-60, 0, true}, {60, 2, true}, {60, 1, false}};
    for (const auto& step : steps) {
        Frames(20);
        Swipe(step.swipe);
        // Three pages have the normalized positions 0, 0.5 and 1.
        const float target = static_cast<float>(step.page) / 2;
        // Right after the swipe a normal turn is still sliding: 60 of the 800 units that can be
        // scrolled is just 0.075 of the way. A turn round the end is at its target at once.
        EXPECT_EQ(std::abs(Position() - target) < 0.05f, step.jumps) << step.page;
        Frames(20);
        EXPECT_NEAR(Position(), target, 1e-3f);
        EXPECT_EQ(Heard(), fmt::format("{} ", step.page));
        for (int dot = 0; dot < 3; ++dot)
            EXPECT_EQ(SceneObject::Find(fmt::format("dot{}", dot + 1)) != nullptr, dot == step.page);
    }
}

TEST_F(Pages, TheCallbackHearsOfATurnBeforeTheIndicatorsAndMayTurnAgain)
{
    // The callback notes which dots are on while it runs. For both page 1 and the nested page 2
    // that is still dot 1, which gives "1:1 2:1 ".
    Lua(R"(for i = 1, 3 do pages.toggleList:Add(box('dot' .. i, layer, 0, 900, 9, 9)) end fill(3)
           shown = ""
           pages.OnPageChanged = function(page)
               for i = 1, 3 do if pages.toggleList[i].activeSelf then shown = shown .. page .. ":" .. i .. " " end end
               if page == 1 then pages:pageTo(2) end
           end
           pages:pageTo(1))");
    EXPECT_EQ(Eval<std::string>("shown"), "1:1 2:1 ");
    Frames(20);
    // The outer turn finishes after the nested one and must not bring back page 1 or its dot.
    EXPECT_NEAR(Position(), 1, 1e-3f);
    EXPECT_TRUE(SceneObject::Find("dot3"));
    EXPECT_FALSE(SceneObject::Find("dot2"));
}

TEST_F(Pages, FollowTheNumberOfPagesFromNone)
{
    // Page 1 does not exist with zero or one page, and the view stays at 0. From two pages to five
    // the page number stays 1, but its position falls from 1 to 1 / 4 = 0.25.
    for (const int count : {0, 1, 2, 5}) {
        Lua(fmt::format("fill({}) pages:pageTo(1)", count));
        Frames(20);
        EXPECT_NEAR(Position(), count < 2 ? 0 : 1.0f / static_cast<float>(count - 1), 1e-3f) << count;
    }
}

TEST_F(Pages, TurnByThemselvesAfterEachSecondAtRest)
{
    Lua("fill(2) pages.isAutomaticSliding = true");
    Frames(70);
    EXPECT_EQ(Heard(), "");
    // With two pages the second turn already goes round from the last to the first.
    Frames(90);
    EXPECT_EQ(Heard(), "1 0 ");
}

TEST_F(Lists, TheTestCarouselSnapsTheNearestItemToTheMiddle)
{
    // The pattern lies outside the content, so the 8 children counted below are those the carousel
    // made.
    Lua("box('pattern', layer, 0, 0, 10, 200)");
    SceneObject::Find("view")->AddComponent<TestCarousel>().item = SceneObject::Find("pattern");
    Frames(2);
    Drag({{350, 100}, {330, 100}, {150, 100}});
    Frames(30);
    // A fatal check, because GetChild() below relies on these children.
    ASSERT_EQ(content().childCount(), 8);
    EXPECT_NEAR(content().anchoredPosition().x, -250, 0.1f);
    // Child 1 has come to the middle and has full size; child 3, two places away, is shrunk to
    // 0.7.
    EXPECT_NEAR(content().GetChild(1).localScale().x, 1, 1e-3f);
    EXPECT_NEAR(content().GetChild(3).localScale().x, 0.7f, 1e-3f);
}

} // namespace
} // namespace dischost
