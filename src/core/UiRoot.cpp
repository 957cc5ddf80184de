/*
 * Looks up canvases by name below the UI root and empties the known layers, while the layer
 * objects themselves stay. Each call searches the scene again, so no pointer is kept that a scene
 * load could invalidate.
 */
#include "core/UiRoot.h"

#include <algorithm>

namespace dischost {
namespace {

// Compared by exact name with the direct children of the canvas; a layer that is not listed here
// keeps its contents.
constexpr std::string_view kLayers[] = {"LayerBottom",  "LayerNormal",   "LayerMiddle", "LayerTop",
                                        "LayerHighest", "LayerCoverAll", "HideNode"};

/// A copy, since whatever is destroyed on the way may destroy or move its siblings.
std::vector<Transform*> LastChildFirst(const Transform& parent)
{
    return {parent.children().rbegin(), parent.children().rend()};
}

} // namespace

void DestroyChildren(Transform& parent)
{
    for (Transform* child : LastChildFirst(parent))
        child->sceneObject().DestroyNow();
}

Transform* UiRoot::FindCanvas(std::string_view name)
{
    const SceneObject* root = SceneObject::Find("UISystem");
    return root ? root->transform().Find(name) : nullptr;
}

void UiRoot::ClearLayers()
{
    if (const Transform* canvas = FindCanvas("2DCanvas"))
        for (Transform* child : LastChildFirst(*canvas))
            if (std::count(std::begin(kLayers), std::end(kLayers), child->name()))
                DestroyChildren(*child);
}

} // namespace dischost
