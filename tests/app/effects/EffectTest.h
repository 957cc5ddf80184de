/*
 * Prepares the scene that the effect tests share: a camera 20 units back, a canvas, and a Lua
 * function Get that finds a component by its object's name. Camera and canvas are members, so they
 * exist before the constructor body places the camera.
 */
#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/render/Camera.h"
#include "support/render/Pixels.h"
#include "support/script/ScriptTest.h"

namespace dischost {

/// The scripts, and an overlay canvas on a screen of 800 by 600.
class EffectTest : public ScriptTest {
protected:
    EffectTest()
    {
        SetScreen(800, 600);
        camera.transform().SetPosition({0, 0, -20});
        camera.backgroundColor = {0.1f, 0.2f, 0.3f};
        Lua("function Get(name, class) return Engine.SceneObject.Find(name):GetComponent(class) end");
    }

    /// A rectangle under `parent`, or else under the canvas.
    SceneObject& AddRect(std::string name, Vec2 position = {}, Transform* parent = nullptr)
    {
        SceneObject& object = SceneObject::Create(std::move(name), parent ? parent : &canvas.transform());
        object.transform().SetAnchoredPosition(position);
        return object;
    }

    // The tolerance bounds the distance between the points, not the error of each coordinate by
    // itself.
    static testing::Matcher<Vec3> Near(Vec3 expected, float tolerance = 1e-3f)
    {
        return testing::Truly([=](Vec3 actual) { return glm::distance(actual, expected) <= tolerance; });
    }

    Camera& camera = SceneObject::Create("camera").AddComponent<Camera>();
    Canvas& canvas = SceneObject::Create("canvas").AddComponent<Canvas>();
};

} // namespace dischost
