#pragma once

#include "engine/scene/Template.h"

namespace dischost {

/// Replaces the scene at once by the one in the open bundle of that name, or else by the built-in "Scenes/<name>".
/// Throws, with the scene as it was, when there is no such scene or it is damaged.
void LoadScene(std::string_view name);

/// The same over several frames: first the scene's assets, a few at a time, then the scene. Dropping it before it is
/// done calls it off.
class SceneLoad {
public:
    /// Throws when there is no such scene.
    explicit SceneLoad(std::string_view name);

    bool IsDone() const { return status_->progress == 1; }
    /// From 0 to 1.
    float progress() const { return status_->progress; }
    /// Once done: why the scene could not be built, or empty.
    const std::string& error() const { return status_->error; }

private:
    /// Shared with the task, because a callback of the new scene may drop the load.
    struct Status {
        float progress = 0;
        std::string error;
    };

    static Task Run(std::shared_ptr<SceneAsset> scene, std::shared_ptr<Status> status);

    std::shared_ptr<Status> status_ = std::make_shared<Status>();
    TaskGroup tasks_;
};

} // namespace dischost
