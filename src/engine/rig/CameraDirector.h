#pragma once

#include "engine/base/Enum.h"
#include "engine/rig/VirtualCamera.h"

namespace dischost {

enum class BlendStyle { Cut, Linear, EaseIn, EaseOut, EaseInOut };
DISCHOST_ENUM(BlendStyle, Cut, Linear, EaseIn, EaseOut, EaseInOut)

/// Moves the camera on its object to the pose of the live virtual camera, and blends when another becomes live. While
/// there is none it leaves the camera alone.
class CameraDirector final : public Component {
public:
    /// A blend keeps the style and the time that were set when it began.
    BlendStyle blendStyle = BlendStyle::EaseInOut;
    float blendTime = 1; ///< seconds of game time

    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return blend_.has_value(); }

    /// Follows `live` for one frame. False if that is null.
    bool Direct(VirtualCamera* live, float deltaTime);

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Blend {
        Handle<VirtualCamera> source; ///< while it is there and enabled, `from` follows it
        CameraPose from;
        BlendStyle style;
        float duration;
        float elapsed = 0;
    };

    void BeginBlend();
    CameraPose AdvanceBlend(const CameraPose& to, float deltaTime);

    Handle<VirtualCamera> live_;
    std::optional<CameraPose> shown_;
    std::optional<Blend> blend_;
};

} // namespace dischost
