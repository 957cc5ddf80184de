/*
 * Keeps one `StageHotFix` for each stage number and hands requests on to it; all stages are given
 * the same map of local files. `PullAllFileList` reads the number of stages and that map, then
 * registers the stages from 1 upward and starts fetching their lists. From then on `Update` drives
 * the downloads frame by frame. Questions about an unknown stage get a plain "no" or zero, whereas
 * starting a download for one throws. `Dispose` stops the work and empties both the stages and the
 * map.
 */
#include "content/SceneHotfixManager.h"

#include "content/DataFolder.h"
#include "content/ResourcesManager.h"
#include "core/CoroutineManager.h"
#include "core/SystemInfoHelper.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

/// Each stage costs a request at every launch.
constexpr int kMaxStages = 10000;

int ReadStageCount()
{
    const Json config = ParseJson(ResourcesManager::GetLocalDataContent("GlobalConfig"), "GlobalConfig");
    if (!config.is_object())
        Fail("GlobalConfig is not a JSON object");
    // Without the key the count is 0, and no stage is registered.
    const Json stages = config.value("max_stage", Json(0));
    if (!stages.is_number())
        Fail("GlobalConfig: max_stage is not a number");
    const double count = stages.get<double>();
    // Tested as a double, because converting one that does not fit into an int is undefined. Past
    // this test -3 gives 0 and 12.7 gives 12.
    if (count > kMaxStages)
        Fail("GlobalConfig: max_stage is above {}", kMaxStages);
    return static_cast<int>(std::max(count, 0.0));
}

Task CallAfter(std::vector<TaskHandle> tasks, Action callBack)
{
    // With no tasks to wait for, this still puts the callback after the return of
    // `PullAllFileList`.
    co_await NextFrame{};
    // The fetches are all running already, so waiting for them in turn takes no longer than the
    // slowest.
    for (const TaskHandle& task : tasks)
        co_await task;
    callBack();
}

bool HasStageDownloads()
{
    return SystemInfoHelper::getPlatform() != SystemInfoHelper::PC;
}

} // namespace

void SceneHotfixManager::PullAllFileList(Action callBack)
{
    // This and the next line can throw. They come before any stage is registered or any request is
    // started.
    const int count = ReadStageCount();
    localFiles_.Read();
    std::vector<TaskHandle> fetches;
    for (int stageID = 1; stageID <= count; ++stageID)
        fetches.push_back(Register(stageID).DownloadFileListWhenLogin());
    // The handle is kept so that `Dispose` can stop the wait before its callback runs.
    if (callBack)
        pulls_.push_back(CoroutineManager::StartCoroutine(CallAfter(std::move(fetches), std::move(callBack))));
}

// The count is read anew on each pass, and the shared pointer keeps a stage alive until its own
// `Update` returns, even if its callback has removed it.
void SceneHotfixManager::Update()
{
    // A callback may register stages, or dispose of them all.
    for (std::size_t i = 0; i < stages_.count(); ++i)
        if (const std::shared_ptr<StageHotFix> stage = stages_.Values()[i])
            stage->Update();
}

void SceneHotfixManager::Dispose()
{
    // Pulls stop before the stages do; otherwise one could go on to its callback once the fetches
    // that it waits for are stopped.
    for (const TaskHandle& pull : std::exchange(pulls_, {}))
        pull.Stop();
    for (const auto& stage : stages_.Values())
        stage->StopAll();
    stages_.Clear();
    localFiles_.Clear();
}

void SceneHotfixManager::FirstCheck(int stageID, Callback callBack)
{
    if (HasStageDownloads())
        Register(stageID).CheckCDNDiff(false, std::move(callBack));
    else if (callBack)
        callBack(SceneHotfixState::None);
}

// A stage that is not registered gives `Error` where stages are downloaded and `None` where they
// are not.
void SceneHotfixManager::Check(int stageID, Callback callBack)
{
    if (StageHotFix* stage = Find(stageID); stage && HasStageDownloads())
        stage->CheckCDNDiff(true, std::move(callBack));
    else if (callBack)
        callBack(HasStageDownloads() ? SceneHotfixState::Error : SceneHotfixState::None);
}

void SceneHotfixManager::StopSilenceDownload()
{
    if (StageHotFix* stage = FirstDownloading(); stage && stage->IsDownloadSilence())
        stage->StopAllSilence();
}

void SceneHotfixManager::StopAll(int stageID)
{
    if (StageHotFix* stage = Find(stageID))
        stage->StopAll();
}

int SceneHotfixManager::getDownloadingStageID() const
{
    const StageHotFix* stage = FirstDownloading();
    return stage ? stage->StageID() : -1;
}

bool SceneHotfixManager::IsDownloading(int stageID) const
{
    const StageHotFix* stage = Find(stageID);
    return stage && stage->DownloadingScenes();
}

bool SceneHotfixManager::IsSilenceDownloading(int stageID) const
{
    const StageHotFix* stage = Find(stageID);
    return stageID > 0 && stage && stage->IsDownloadSilence();
}

bool SceneHotfixManager::IsChecking(int stageID) const
{
    const StageHotFix* stage = Find(stageID);
    return stage && stage->InChecking();
}

float SceneHotfixManager::GetProgress(int stageID) const
{
    const StageHotFix* stage = Find(stageID);
    return stage ? stage->Progress() : 0;
}

std::optional<std::string> SceneHotfixManager::GetFileMD5(const std::string& fileName) const
{
    // Gives an owned copy of the value as stored, so for a file marked by `MarkLoadFailed` it
    // includes the mark.
    return std::optional<std::string>(localFiles_.files().Find(fileName));
}

void SceneHotfixManager::CheckSceneFile(const std::string& fileName)
{
    if (!FirstDownloading())
        localFiles_.MarkLoadFailed(fileName);
}

void SceneHotfixManager::ParseFileList(std::string_view content, std::map<std::string, std::string>& dic)
{
    // The qualified name is needed because the member function hides the free one.
    const FileList list = dischost::ParseFileList(content, ListKind::Stage);
    // When a clash throws, the entries ahead of it stay in `dic`.
    for (const auto& [name, md5] : list.entries())
        if (!dic.emplace(name, md5).second)
            Fail("the map holds {} already", name);
}

bool SceneHotfixManager::ReplaceLocalRes(const std::string& path, const std::string& fileName, std::string_view data,
                                         int retryCount)
{
    if (!Files::IsPlainName(fileName))
        Fail("\"{}\" is not a plain file name", fileName);
    // A failed write is logged and becomes false; only the name check above throws.
    return Log::Failures([&] { DataFolder::ReplaceLocalRes(path + "/" + fileName, data, retryCount); });
}

StageHotFix* SceneHotfixManager::Find(int stageID) const
{
    const auto* stage = stages_.Find(stageID);
    return stage ? stage->get() : nullptr;
}

StageHotFix& SceneHotfixManager::Require(int stageID) const
{
    StageHotFix* stage = Find(stageID);
    if (!stage)
        Fail("there is no stage {}", stageID);
    return *stage;
}

// A stage that exists is returned as it is, with its lists and any running download, so
// registering it again changes nothing.
StageHotFix& SceneHotfixManager::Register(int stageID)
{
    if (!stages_.ContainsKey(stageID))
        stages_.Add(stageID, std::make_shared<StageHotFix>(stageID, localFiles_));
    return *stages_[stageID];
}

StageHotFix* SceneHotfixManager::FirstDownloading() const
{
    for (const auto& stage : stages_.Values())
        if (stage->DownloadingScenes())
            return stage.get();
    return nullptr;
}

} // namespace dischost
