#pragma once

#include "engine/canvas/Canvases.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

namespace dischost {

/// An overlay canvas of a unit to a pixel, on a screen of 720 by 1280.
class CanvasFixture : public EngineTest {
protected:
    static Canvas& AddCanvas(SceneObject& object)
    {
        object.AddComponent<GraphicRaycaster>();
        return object.AddComponent<Canvas>();
    }

    /// `rect` counts from the bottom left corner of the parent.
    template <class T = Image>
    T& Add(std::string name, Rect rect, Component* parent = nullptr)
    {
        SceneObject& object = SceneObject::Create(std::move(name), &(parent ? parent : &canvas)->transform());
        object.transform().SetLayout({Vec2(0), Vec2(0), Vec2(0), rect.min(), rect.size()});
        return object.AddComponent<T>();
    }

    /// Runs that many frames, and then on until the input is used up.
    void Frames(int count = 1)
    {
        while (count-- > 0 || input.HasQueuedEvents()) {
            Global<Clock>().Advance(1.0 / 60);
            input.BeginFrame();
            Global<EventSystem>().Update();
            Global<World>().Update();
            Global<World>().LateUpdate();
            Global<Canvases>().Update();
            Global<Graphics>().DrawFrame();
            Global<World>().EndFrame();
        }
    }

    void Click(Vec2 position)
    {
        input.Click(position);
        Frames();
    }

    void Drag(Vec2 from, std::initializer_list<Vec2> way, bool release = true)
    {
        input.PressPointer(from);
        Frames();
        for (const Vec2 point : way) {
            input.MovePointer(point);
            Frames();
        }
        if (release) {
            input.ReleasePointer(*std::rbegin(way));
            Frames();
        }
    }

    void Tap(std::initializer_list<Key> keys, Key holding = Key::None)
    {
        if (holding != Key::None)
            input.PressKey(holding);
        for (const Key key : keys)
            input.TapKey(key);
        if (holding != Key::None)
            input.ReleaseKey(holding);
        Frames();
    }

    /// The names of what lies under a point, from the top.
    static std::string HitsAt(Vec2 point)
    {
        std::string names;
        for (const SceneObject* object : GraphicRaycaster::RaycastAll(point))
            names += (names.empty() ? "" : " ") + object->name();
        return names;
    }

    Input& input = Global<Input>();
    Canvas& canvas = AddCanvas(SceneObject::Create("canvas"));
};

} // namespace dischost
