#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

/// Destroys `object` after this frame's late updates or, with a delay in seconds of game time, after a later frame's.
void Destroy(Object& object, float delay = 0);

/// Sends a message to the active object at `path`. Warns when there is none, or none of its components knows it.
void SendMessage(std::string_view path, std::string_view message, std::string_view text);

/// Every scene object, and the order of their callbacks: `Global<World>()`.
///
/// After the clock has advanced, a frame is `Update`, `LateUpdate`, drawing, `EndFrame`. In each phase the components
/// are called in the order they were enabled, after those that had yet to start have started.
class World {
public:
    /// The fixed steps that are due, then `OnUpdate`, then the tasks.
    void Update();
    /// `OnLateUpdate`, then the destruction that was put off.
    void LateUpdate();
    /// `OnFrameEnd`, then the tasks that wait for it; then the destroyed objects leave memory.
    void EndFrame();

    /// A whole frame of `seconds` with nothing but the scene in it.
    void Step(double seconds = 1.0 / 60);

    void SetFocus(bool focused);
    void SetPaused(bool paused);

    std::span<Transform* const> roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    /// The scene that was loaded last.
    std::string sceneName;
    /// After a scene has replaced the last, once its objects are enabled and before they start. A listener that
    /// throws is logged.
    Event<> sceneLoaded;

    /// Destroys every root, the newest first, except those that survive scene loads.
    void ClearScene();
    void DestroyAll();
    void OnScopeEnd();

private:
    friend class Component;
    friend class SceneObject;
    friend class Transform;
    friend void Destroy(Object&, float);

    struct PhaseList {
        std::vector<Component*> components; ///< null where one has left
        bool hasGaps = false;
    };

    struct Doomed {
        Handle<Object> object;
        double time;
    };

    /// Sets aside what `Adopt` needs, so that an object is never half made when memory runs out.
    void MakeRoomForOne();
    void Adopt(std::shared_ptr<SceneObject> object);
    void Release(SceneObject& object);
    void Bury(std::shared_ptr<Object> object) { graveyard_.push_back(std::move(object)); }
    void Enter(Component& component);
    void Leave(Component& component);
    void StartPending();
    void Run(Phase phase, void (Component::*callback)());
    void Broadcast(void (Component::*callback)(bool), bool value);
    void DestroyDue();
    void DestroyRoots(bool survivorsToo);

    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    std::array<PhaseList, kPhaseCount> phases_;
    std::vector<Handle<Component>> pending_;
    std::vector<Doomed> doomed_;
    std::vector<std::shared_ptr<Object>> graveyard_;
};

} // namespace dischost
