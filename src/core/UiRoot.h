#pragma once

#include "engine/scene/SceneObject.h"

namespace dischost {

/// Destroys them at once, from the last to the first.
void DestroyChildren(Transform& parent);

/// The scene object "UISystem", under which all of the UI lives.
namespace UiRoot {

/// Its child of that name, such as "2DCanvas" or "3DCanvas"; null when either is missing.
Transform* FindCanvas(std::string_view name);

/// Empties the layers of "2DCanvas". Its other children, such as the start-up panel, stay as they are.
void ClearLayers();

} // namespace UiRoot
} // namespace dischost
