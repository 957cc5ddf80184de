#pragma once

#include "engine/assets/AssetLibrary.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "support/script/ScriptTest.h"

namespace dischost {

/// The built-in UI system on a screen of 720 by 1280, where a unit is a pixel.
class UiTest : public ScriptTest {
protected:
    UiTest()
    {
        Global<AssetLibrary>().Builtin<Template>("Templates/UISystem")->Instantiate().SetName("UISystem");
        Lua(R"(E, V = Engine, Vector2.New
               layer = E.SceneObject.Find("LayerNormal")
               -- An image, from the bottom left of its parent.
               function box(name, parent, x, y, width, height)
                   local object = E.SceneObject.New(name, parent.transform)
                   local rect = object.transform
                   rect.anchorMin, rect.anchorMax, rect.pivot = V(0, 0), V(0, 0), V(0, 0)
                   rect.anchoredPosition, rect.sizeDelta = V(x, y), V(width, height)
                   object:AddComponent(E.Image)
                   return object
               end
               heard = ""
               function say(word) return function() heard = heard .. word .. " " end end
               function echo(...) for _, value in ipairs { ... } do say(tostring(value))() end end)");
        Frames();
    }

    /// What `say` and `echo` have collected since the last call, once all input has been handled.
    std::string Heard()
    {
        Settle();
        const auto words = Eval<std::string>("heard");
        Lua("heard = ''");
        return words;
    }

    void Settle()
    {
        while (input.HasQueuedEvents())
            Frames();
    }

    /// A press at the first point and a release at the last, with a frame at each.
    void Drag(std::initializer_list<Vec2> points, int pointer = Pointer::kMouse)
    {
        input.PressPointer(*points.begin(), pointer);
        for (const Vec2 point : points) {
            input.MovePointer(point, pointer);
            Settle();
        }
        input.ReleasePointer(*std::rbegin(points), pointer);
        Settle();
    }

    Input& input = Global<Input>();
};

} // namespace dischost
