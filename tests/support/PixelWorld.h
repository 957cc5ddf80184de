#pragma once

#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "support/EngineTest.h"

namespace dischost {

/// A black screen of 100 by 100, seen along z so that a metre is a pixel and the origin is at the bottom left.
struct PixelWorld : EngineTest {
    PixelWorld()
    {
        Global<Application>().screenWidth = Global<Application>().screenHeight = 100;
        camera.transform().SetPosition({50, 50, -100});
        camera.orthographic = true;
        camera.orthographicSize = 50;
        camera.clearFlags = ClearFlags::SolidColor;
        camera.backgroundColor = {0, 0, 0, 1};
    }

    /// Red, green and blue as the scene would be drawn now, from 0 to 1.
    static Vec3 PixelAt(int x, int y)
    {
        const Color color = ToColor(Global<Graphics>().Screenshot().At(x, y));
        return {color.r, color.g, color.b};
    }

    static auto IsColor(float r, float g, float b) { return IsWithin(0.05f, Vec3(r, g, b)); }

    Camera& camera = SceneObject::Create("camera").AddComponent<Camera>();
};

} // namespace dischost
