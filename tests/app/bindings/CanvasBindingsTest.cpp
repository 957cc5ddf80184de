#include "engine/input/Input.h"
#include "support/WidgetGallery.h"
#include "support/render/Pixels.h"
#include "support/script/ScriptTest.h"

namespace dischost {
namespace {

using CanvasBindings = ScriptTest;

TEST_F(CanvasBindings, AScriptBuildsEveryWidgetAndHearsFromIt)
{
    Lua(kWidgetGallery);
    Lua(R"(heard = ""
           function print(...)
               for _, value in ipairs { ... } do heard = heard .. tostring(value) .. " " end
           end
           Main())");
    Input& input = Global<Input>();
    const auto click = [&](float x, float fromTop) { input.Click({x, 1280 - fromTop}); };
    click(200, 185);
    click(425, 185);
    click(476, 282);
    click(200, 370);
    input.TypeText("Zoë");
    input.TapKey(Key::Tab);
    input.TypeText("Chains");
    input.TapKey(Key::Return);
    click(200, 460);
    click(200, 640);
    input.MovePointer({500, 700});
    input.TurnWheel({0, -1.5f});
    Frames(30);
    click(200, 460);
    Frames(3);

    EXPECT_EQ(Eval<std::string>("heard"), "button toggle true slider 7 field Zoë false field Chains true dropdown 2 ");
    EXPECT_NEAR(Eval<float>("scrollView.verticalNormalizedPosition"), 0.9f, 0.01f);
    const Bitmap screen = Screenshot();
    EXPECT_THAT(screen.At(80, 1280 - 185), Shows({0.95f, 0.55f, 0.15f})) << "the button";
    EXPECT_THAT(screen.At(320, 1280 - 520), Shows(kWhite)) << "the open list";
}

} // namespace
} // namespace dischost
