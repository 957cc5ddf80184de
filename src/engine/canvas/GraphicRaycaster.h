#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

/// Lets the pointer hit the graphics of the canvas on its object. A nested canvas needs one of its own.
class GraphicRaycaster final : public Component {
public:
    /// The objects whose graphics lie under a screen point, the topmost first.
    std::vector<SceneObject*> Raycast(Vec2 screenPoint);

    /// The same for all enabled ray casters together.
    static std::vector<SceneObject*> RaycastAll(Vec2 screenPoint);
};

} // namespace dischost
