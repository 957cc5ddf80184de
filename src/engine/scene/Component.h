#pragma once

#include "engine/base/Object.h"
#include "engine/tasks/TaskGroup.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace dischost {

class Fields;
class SceneObject;
class Transform;
struct ComponentType;

/// The callbacks that come in every frame.
enum class Phase { FixedUpdate, Update, LateUpdate, FrameEnd };
inline constexpr std::size_t kPhaseCount = 4;

/// What a component is told of its object.
enum class Change {
    /// Its place in the world or its rectangle, also through an ancestor. Told once, and then not again until someone
    /// has read one of those two from the transform.
    Placement,
    Ancestry, ///< it or one of its ancestors has another parent
    Order,    ///< it or one of its ancestors moved among its siblings
    Children, ///< a child came, went, moved among its siblings, or was switched on or off
    Layer,
};

/// A part of a scene object. A subclass has a default constructor, and overrides the callbacks it needs as public
/// members; those it leaves alone cost nothing. A callback may create or destroy anything, itself included; what it
/// throws is logged.
///
/// A pointer or reference to a component or scene object is safe to use until the end of the frame, even if that is
/// destroyed meanwhile. Keep a Handle for longer.
class Component : public Object {
public:
    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    const ComponentType& type() const { return *type_; }

    /// The name is that of the object.
    const std::string& name() const override;
    void SetName(std::string name) override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// True from `OnEnable` to `OnDisable`.
    bool isActiveAndEnabled() const { return running_; }

    /// The task stops when the component is destroyed or its object becomes inactive. Throws if that is so already.
    TaskHandle StartTask(Task task);
    void StopAllTasks() { tasks_.StopAll(); }

    void DestroyNow() override;
    bool IsOwnedByScene() const final { return true; }

    /// Names the members that a scene file may set and that a copy takes over. Both happen before `OnCreate`.
    virtual void Declare(Fields&) {}

    /// The bytes that it will make of its fields, such as the mesh of a text, beyond what the fields themselves take.
    /// A scene counts it against its budget once the fields are read.
    virtual std::uint64_t Footprint() const { return 0; }

    /// Once, when its object is first active; until then a component gets no callback but `OnChanged`.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, after the first `OnEnable` and before the first of the four below.
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    /// After drawing.
    virtual void OnFrameEnd() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    /// Only if it was created. Its object and the other components are still there.
    virtual void OnDestroy() {}

    /// Returns whether it knows the message.
    virtual bool OnMessage(std::string_view /*message*/, std::string_view /*text*/) { return false; }

    /// Comes in the middle of the change, so it may only take note: it must not read or change the scene, or throw.
    virtual void OnChanged(Change) {}

private:
    friend class SceneObject;
    friend class World;

    /// Runs the callbacks that bring it in line with its own and its object's switches.
    void Settle();
    void Finish();
    void Run(void (Component::*callback)());

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    TaskGroup tasks_;
    std::array<std::uint32_t, kPhaseCount> slots_{};
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool started_ = false;
    bool listed_ = false;
    bool dying_ = false;
};

} // namespace dischost
