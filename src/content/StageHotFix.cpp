/*
 * Compares a stage's server list with the local files and downloads what differs. The list comes
 * from the login fetch or from a check, `Diff` turns it into `needDownload_`, and `DownloadScenes`
 * queues that. `Update` must then run each frame to collect stored files, retry failures and
 * finish. Stored files enter the local map when the download finishes or a silent one is stopped
 * through `StopAllSilence`; a plain `StopAll` does not record them. Callbacks may call back into
 * the stage, so its state is settled before they run.
 */
#include "content/StageHotFix.h"

#include "content/Common.h"
#include "content/Fetch.h"
#include "content/PathConst.h"
#include "core/CoroutineManager.h"
#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/storage/Files.h"

#include <algorithm>

namespace dischost {
namespace {

constexpr int kSlots = 5;
constexpr int kSilentSlots = 2;
constexpr int kNotFound = 404;

void Report(const StageHotFix::Callback& callBack, SceneHotfixState state)
{
    if (callBack)
        callBack(state);
}

Task TellNotFound(std::string_view file)
{
    return Common::Ask(Common::RetryPrompt(fmt::format("{}:404 Not Found", file)));
}

/// A stage has its own manifest and bundles. Its list may name nothing else that the data folder holds under its name:
/// another stage's manifest, or a script bundle, which would run outside the content update.
void LeaveOutWhatNoStageHas(FileList& list, int stage)
{
    const std::string manifest = PathConst::sceneManifest(stage);
    const auto isStageFile = [&](std::string_view name) {
        return name == manifest || !(PathConst::IsSceneManifest(name) || PathConst::IsScriptBundle(name));
    };
    FileList kept;
    for (const auto& [name, md5] : list.entries()) {
        if (isStageFile(name))
            kept.Set(name, md5);
        else
            Log::Warning("The file list of stage {} names {}, which is left out", stage, name);
    }
    list = std::move(kept);
}

} // namespace

void StageHotFix::CheckCDNDiff(bool afterMatch, Callback callBack)
{
    if (inChecking_)
        return Report(callBack, SceneHotfixState::Error);
    if (!afterMatch)
        return Report(callBack, Diff());
    // Set before the start, because the coroutine clears it at its end; in the other order an
    // early end could leave the flag set.
    inChecking_ = true;
    Start(FetchListAndDiff(std::move(callBack)));
}

void StageHotFix::DownloadScenes(Callback callBack, bool silent)
{
    // Needs an earlier `Diff` against a server list, and no other download on this stage.
    if (download_ || !needDownload_)
        return Report(callBack, SceneHotfixState::Error);
    silent_ = silent;
    download_ = std::make_shared<Download>(silent ? kSilentSlots : kSlots);
    download_->callBack = std::move(callBack);
    download_->pagejump.AppStartTime = PageJumpBlog::Instance().AppStartTime;
    download_->pagejump.OnPush(pageName(), "start_download", false, downloadTag());

    // The files that replace others first, then the new ones.
    std::vector<FileList::Entry> queue = needDownload_->entries();
    const auto replacesOne = [this](const FileList::Entry& file) {
        return localFiles_.files().Find(file.name).has_value();
    };
    // Each group keeps its order: if a and c exist locally, the queue b, a, d, c becomes a, c, b,
    // d.
    std::stable_partition(queue.begin(), queue.end(), replacesOne);
    for (const auto& [name, md5] : queue) {
        // The manifest keeps its name; every other file is stored under its MD5, which stages share.
        const bool isManifest = name == PathConst::sceneManifest(stageID_);
        const std::string folder =
            isManifest ? PathConst::GetSceneResPath(stageID_) : PathConst::GetSceneCommonItemPath();
        const std::string storedAs(isManifest ? name : md5);
        download_->files.Add({std::string(name), folder + storedAs, storedAs, std::string(md5)});
    }
    // The total stays fixed, and a retried file counts once, when it is stored. With an empty
    // queue the next `Update` finishes the download as a success.
    progress_.Begin(queue.size());
}

void StageHotFix::Update()
{
    if (!download_ || download_->over)
        return;
    TakeStored(*download_);
    for (FileDownloads::Failure& failure : download_->files.TakeFailures())
        OnFailure(std::move(failure));
    // Asked last, because handling a failure may queue the file again. Before that the download
    // could look idle with a retry still due.
    if (download_->files.IsIdle())
        Finish();
}

// Ends a check and a download without running the callback of either.
void StageHotFix::StopAll()
{
    for (const TaskHandle& task : std::exchange(fetchTasks_, {}))
        task.Stop();
    // A stopped check does not reach the line that clears this, and later checks would be refused.
    inChecking_ = false;
    if (download_)
        download_->files.Stop();
    download_.reset();
}

void StageHotFix::StopAllSilence()
{
    // `StopAll` drops `download_`, so it is held here. What was stored is collected after the stop
    // and recorded, so those files need not be fetched again.
    const std::shared_ptr<Download> download = download_;
    StopAll();
    if (download) {
        TakeStored(*download);
        UpdateLocalFileList(*download);
    }
}

TaskHandle StageHotFix::Start(Task task)
{
    // Finished handles are swept out at each start, which keeps the list from growing with every
    // fetch.
    std::erase_if(fetchTasks_, [](const TaskHandle& handle) { return handle.IsDone(); });
    const TaskHandle handle = CoroutineManager::StartCoroutine(std::move(task));
    return fetchTasks_.emplace_back(handle);
}

Task StageHotFix::FetchList(FileList& list, FetchResult& result)
{
    const std::string path = PathConst::GetSceneFileListPath(stageID_);
    Task fetch = Fetch::List(path, FetchRules(), ListKind::Stage, list, result);
    co_await fetch;
    // Both callers get the list after this filter, so `serverFiles_` holds no name that it leaves
    // out.
    LeaveOutWhatNoStageHas(list, stageID_);
    if (!result.error.empty())
        Log::Warning("The file list of stage {} failed: {}", stageID_, result.error);
    // The caller resumes only after the prompt has been answered.
    if (result.status == kNotFound) {
        Task answer = TellNotFound(LastPathPart(path));
        co_await answer;
    }
}

Task StageHotFix::FetchLoginList()
{
    FileList list;
    FetchResult result;
    Task fetch = FetchList(list, result);
    co_await fetch;
    // If a check has stored its list while this fetch ran, that one is kept.
    if (result.error.empty() && !hasMatchList_)
        serverFiles_ = std::move(list);
}

Task StageHotFix::FetchListAndDiff(Callback callBack)
{
    SceneHotfixState state = SceneHotfixState::Error;
    for (int tries = 0; tries < MAX_TRY_TIMES; ++tries) {
        // Fresh for each try, so nothing left by a failed fetch mixes with the next.
        FileList list;
        FetchResult result;
        Task fetch = FetchList(list, result);
        co_await fetch;
        if (result.error.empty()) {
            serverFiles_ = std::move(list);
            hasMatchList_ = true;
            state = Diff();
        }
        // A 404 ends the tries, since the user has already answered a prompt about it.
        if (result.error.empty() || result.status == kNotFound)
            break;
    }
    // Cleared before the callback, which may then start another check instead of getting `Error`.
    inChecking_ = false;
    Report(callBack, state);
}

void StageHotFix::TakeStored(Download& download)
{
    for (const FileDownloads::File& file : download.files.TakeStored()) {
        download.saved.Set(file.name, file.md5);
        ++progress_.done;
    }
}

void StageHotFix::OnFailure(FileDownloads::Failure failure)
{
    FileDownloads& files = download_->files;
    // The slot is not released on this path, so the download does not count as idle while the
    // prompt is open.
    if (failure.result.status == kNotFound)
        return void(Start(AnswerNotFound(std::move(failure), download_)));
    files.Release(failure);
    // `tries` counts failures: with a limit of 3, the third one gives the file up. `done` then
    // stays below `total`, and `Finish` reports `Error`.
    if (++failure.file.tries < MAX_TRY_TIMES)
        files.Add(std::move(failure.file));
    else
        Log::Warning("The file {} of stage {} failed: {}", failure.file.name, stageID_, failure.result.Reason());
}

/// The file keeps its slot until the user has seen the prompt, and is then given up.
Task StageHotFix::AnswerNotFound(FileDownloads::Failure failure, std::shared_ptr<Download> download)
{
    Task answer = TellNotFound(failure.file.name);
    co_await answer;
    // Acts on the download that failed, which the shared pointer keeps alive, and not on one
    // started since.
    download->files.Release(failure);
}

SceneHotfixState StageHotFix::Diff()
{
    // Without a server list there is no result at all, and `DownloadScenes` refuses to start.
    // Equal lists give an empty result; both are reported as `None`.
    needDownload_ = serverFiles_ ? std::optional(CompareFileMd5(localFiles_.files(), *serverFiles_)) : std::nullopt;
    return needDownload_ && needDownload_->size() > 0 ? SceneHotfixState::NeedDownload : SceneHotfixState::None;
}

void StageHotFix::Finish()
{
    const std::shared_ptr<Download> download = download_;
    // The update stands first in the condition, so that the files that did arrive are recorded
    // even when others failed.
    const bool succeeded = UpdateLocalFileList(*download) && progress_.done == progress_.total;
    // Read before the callback, which may start another download and change `silent_`.
    const char* const tag = downloadTag();
    // Should the callback pump the downloads itself, it finds this one over.
    download->over = true;
    Log::Failures(
        [&] { Report(download->callBack, succeeded ? SceneHotfixState::DownloadOver : SceneHotfixState::Error); });
    // After a callback that stopped this download and began another, `download_` is the new one
    // and must stay.
    if (download_ == download)
        download_.reset();
    download->pagejump.OnPop(pageName(), succeeded ? "download_success" : "download_fail", true, tag);
}

bool StageHotFix::UpdateLocalFileList(const Download& download)
{
    if (!serverFiles_)
        return true;
    // In the server's order rather than that of arrival, so that the list comes out the same each time.
    FileList saved;
    for (const FileList::Entry& listed : serverFiles_->entries())
        if (const auto md5 = download.saved.Find(listed.name))
            saved.Set(listed.name, *md5);
    return Log::Failures([&] {
        // The folder is flushed before the list is written, so that the list on disk does not get
        // ahead of the files it names.
        Files::FlushFolder(Global<Application>().dataFolder);
        localFiles_.Record(saved);
    });
}

std::string StageHotFix::pageName() const
{
    return fmt::format("SceneHotfixHome_statge{}", stageID_);
}

} // namespace dischost
