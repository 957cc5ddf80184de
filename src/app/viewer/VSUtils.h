#pragma once

#include "core/ActionQueue.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

/// What the viewer's scripts use to list and open the packaged content. Whatever is not found gives null.
class VSUtils {
public:
    /// The lines of the packaged text "scenesList" that are not empty.
    static std::vector<std::string> GetPackageSceneNameList();

    /// A copy, in the scene, of a built-in or packaged template.
    static SceneObject* LoadAsset(std::string_view assetName);

    /// The descendant at `path`, or else the object that is named as its last part.
    static SceneObject* getGameObjectInParentByPath(std::string_view path, SceneObject* parent);
    /// Looks at `parent` and then at its active descendants, depth first.
    static SceneObject* getGameObjectInParentByName(std::string_view name, SceneObject* parent);

    /// Loads a packaged scene over some frames. The viewer's launcher calls `function` in the frame after.
    static void LoadScene(std::string scene, Action function);
    /// The same as a task that is yet to be started.
    static Task RealLoadScene(std::string scene, Action function);
};

} // namespace dischost
