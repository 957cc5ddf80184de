/*
 * Finds a scene by name and opens it, either within the call or from a task that first holds its
 * assets in small batches and reports through a shared status.
 */
#include "engine/scene/SceneLoad.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"

namespace dischost {
namespace {

constexpr std::size_t kAssetsPerFrame = 4;

std::shared_ptr<SceneAsset> FindScene(std::string_view name)
{
    AssetLibrary& library = Global<AssetLibrary>();
    if (auto packed = AssetCast<SceneAsset>(library.Find({std::string(name)})))
        return packed;
    if (auto builtin = library.Builtin<SceneAsset>("Scenes/" + std::string(name)))
        return builtin;
    Fail("there is no scene \"{}\": {}", name, library.WhyAbsent({std::string(name)}));
}

} // namespace

void LoadScene(std::string_view name)
{
    FindScene(name)->Open();
}

SceneLoad::SceneLoad(std::string_view name)
{
    tasks_.Start(Run(FindScene(name), status_));
}

Task SceneLoad::Run(std::shared_ptr<SceneAsset> scene, std::shared_ptr<Status> status)
{
    const std::vector<AssetReference>& references = scene->references();
    for (std::size_t i = 0; i < references.size(); ++i) {
        if (i % kAssetsPerFrame == 0)
            co_await NextFrame{};
        scene->Hold(references[i]);
        // Holding assets fills the first 0.9: with 10 references the third gives 0.27 and the last
        // 0.9. Only the assignment after Open gives the 1 that IsDone compares with.
        status->progress = 0.9f * static_cast<float>(i + 1) / static_cast<float>(references.size());
    }
    co_await NextFrame{};

    try {
        scene->Open();
    } catch (const std::exception& e) {
        // Set before progress becomes 1, so whoever sees the load done also sees the error.
        status->error = e.what();
    }
    status->progress = 1;
}

} // namespace dischost
