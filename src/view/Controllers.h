#pragma once

#include "core/lua/LuaBehaviour.h"
#include "engine/base/Global.h"
#include "engine/math/Vector.h"

/// The course's components that live in script modules. Each operation calls the module's function of its name, if
/// there is one, and passes a script error on.
namespace dischost {

/// A LuaBehaviour whose newest instance can be asked for, already in its module's "Awake".
template <class Self, class Base = LuaBehaviour>
class WithInstance : public Base {
public:
    /// Absent before the first is created, and once the newest is destroyed: an older one does not come back.
    static Handle<Self> instance() { return Global<Newest>().handle; }

    void OnCreate() override
    {
        Global<Newest>().handle = static_cast<Self*>(this);
        Base::OnCreate();
    }

protected:
    explicit WithInstance(std::string_view className) : Base(className) {}

private:
    struct Newest {
        Handle<Self> handle;
    };
};

class ScriptedCamera : public LuaBehaviour {
public:
    void MoveByImples(Vec3 v);
    void SetPositionFromClient(Vec3 v);
    void RotateAround(Vec3 point, Vec3 axis, float angle);

protected:
    using LuaBehaviour::LuaBehaviour;
};

class CameraController final : public ScriptedCamera {
public:
    CameraController() : ScriptedCamera("CameraController") {}
};

class GreenCameraController final : public WithInstance<GreenCameraController, ScriptedCamera> {
public:
    GreenCameraController() : WithInstance("GreenCameraController") {}

    void OnDestroy() override;
};

class TargetMarkController final : public WithInstance<TargetMarkController> {
public:
    TargetMarkController() : WithInstance("TargetMarkController") {}

    void SetPositionFromClient(float x, float y, float z);
    void ReleaseTouch();

    void OnDestroy() override;
};

class FackTargetMarkController final : public WithInstance<FackTargetMarkController> {
public:
    FackTargetMarkController() : WithInstance("FackTargetMarkController") {}
};

class GameRegionTouchTrigger final : public LuaBehaviour {
public:
    GameRegionTouchTrigger() : LuaBehaviour("GameRegionTouchTrigger") {}
};

} // namespace dischost
