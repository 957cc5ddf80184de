#pragma once

#include "engine/scene/SceneObject.h"

namespace dischost {

/// On an iPhone of 1125 by 2436 pixels, shows a copy of the object's image or raw image behind the notch while it is
/// enabled. Objects of one name share one copy.
class IphoneXBGManager final : public Component {
public:
    /// 0 for the 2D canvas; 1 for the 3D canvas, where the copy replaces the object's own image.
    int BGType = 0;
    /// The second is the depth of the 3D canvas's camera while the copy shows.
    std::vector<int> CameraDepth{-10, 0};

    void Declare(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SceneObject* MakeBackdrop() const;
    SceneObject& CopyBackdrop(std::string_view templateName) const;
    void SetCameraDepth(int depth) const;

    /// Absent on every other screen.
    Handle<Transform> canvas_;
};

} // namespace dischost
