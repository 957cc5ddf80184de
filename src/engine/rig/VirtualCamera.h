#pragma once

#include "engine/rig/RigStage.h"

namespace dischost {

/// A way of looking at the scene, which draws nothing itself: a CameraDirector puts it on a real camera.
///
/// In each frame its pose starts from its transform and passes through the RigStage components beside it. The
/// transform then takes the place and the aim that they chose.
class VirtualCamera final : public Component {
public:
    /// The enabled camera with the highest is live; of equals, the one enabled last.
    int priority = 10;
    Handle<Transform> follow;
    Handle<Transform> lookAt;
    float fieldOfView = 60; ///< vertical, in degrees
    float roll = 0;         ///< degrees

    /// As of the rig's last update.
    const CameraPose& pose() const { return pose_; }
    /// Skips all damping in the next update, as after a jump of the target.
    void Snap() { warm_ = false; }

    /// The new stage takes the place of any other of its step.
    template <std::derived_from<RigStage> T>
    T& AddStage()
    {
        T& stage = sceneObject().AddComponent<T>();
        DestroyRivals(stage);
        return stage;
    }

    /// The stage of exactly this class, or null.
    template <std::derived_from<RigStage> T>
    T* GetStage() const
    {
        for (const auto& component : sceneObject().components())
            if (component->type().info == typeid(T))
                return static_cast<T*>(component.get());
        return nullptr;
    }

    template <std::derived_from<RigStage> T>
    void DestroyStage()
    {
        if (T* stage = GetStage<T>())
            stage->DestroyNow();
    }

    /// Throws, and keeps the last pose, when the stages come to one that is not finite.
    void UpdatePose(float deltaTime, float aspect);

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DestroyRivals(const RigStage& stage);

    CameraPose pose_;
    bool warm_ = false;
};

} // namespace dischost
