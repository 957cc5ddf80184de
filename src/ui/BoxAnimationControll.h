#pragma once

#include "engine/scene/SceneObject.h"

namespace dischost {

/// Restarts the "idle" animation of the skeleton renderers on its siblings of the same name, one after another, from
/// the last to the first. Of several in one group, only the last stays enabled.
class BoxAnimationControll final : public Component {
public:
    /// How many of the group take part.
    int AnimationCount = 0;

    void Declare(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;

private:
    /// The pause between rounds is this many times that between members.
    static constexpr float SPACERATE = 4;

    float CurrentTime = 0;
    float CONSTTIME = 0;
    int Index = 0;
    std::vector<Handle<SceneObject>> Trans;
};

} // namespace dischost
