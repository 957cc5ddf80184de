/*
 * Serves the viewer's scripts with packaged assets, object lookups and scene loads. Assets come
 * straight from the packaged content and lookups are handed on to `ResourcesManager`. A scene load
 * is a task started on the running launcher, and its callback goes back through that launcher's
 * main-thread queue.
 */
#include "app/viewer/VSUtils.h"

#include "app/viewer/PackagedContent.h"
#include "app/viewer/VSLauncher.h"
#include "content/ResourcesManager.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Text.h"
#include "engine/scene/SceneLoad.h"

namespace dischost {
namespace {

VSLauncher& Launcher()
{
    if (!VSLauncher::Instance())
        Fail("the scene viewer is not running");
    return *VSLauncher::Instance();
}

} // namespace

std::vector<std::string> VSUtils::GetPackageSceneNameList()
{
    const auto list = AssetCast<TextAsset>(Global<PackagedContent>().Load("ViewScenes/Texts/scenesList"));
    if (!list)
        return {};
    // The pieces are only views, so they are copied into strings before `list` goes out of scope.
    const std::vector<std::string_view> lines = SplitNonEmpty(list->bytes(), "\r\n");
    return {lines.begin(), lines.end()};
}

SceneObject* VSUtils::LoadAsset(std::string_view assetName)
{
    const auto original = AssetCast<Template>(Global<PackagedContent>().Load(assetName));
    return original ? &original->Instantiate() : nullptr;
}

SceneObject* VSUtils::getGameObjectInParentByPath(std::string_view path, SceneObject* parent)
{
    return ResourcesManager::getGameObjectInParentByPath(path, parent);
}

SceneObject* VSUtils::getGameObjectInParentByName(std::string_view name, SceneObject* parent)
{
    return ResourcesManager::getGameObjectInParentByName(name, parent);
}

void VSUtils::LoadScene(std::string scene, Action function)
{
    Launcher().StartTask(RealLoadScene(std::move(scene), std::move(function)));
}

Task VSUtils::RealLoadScene(std::string scene, Action function)
{
    Global<PackagedContent>().Open(scene);
    const SceneLoad load(scene);
    co_await load;
    // A failed load ends the task here, so `function` is never queued.
    if (!load.error().empty())
        Fail("{}", load.error());
    // Frames have passed since the task began, so the launcher is looked up afresh, which fails if
    // there is none by now.
    Launcher().AddActionDoInMainThread(std::move(function));
}

} // namespace dischost
