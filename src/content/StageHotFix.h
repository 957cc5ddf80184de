#pragma once

#include "content/FileDownloads.h"
#include "content/FileProgress.h"
#include "content/StageFileMap.h"
#include "engine/base/Enum.h"
#include "engine/tasks/TaskGroup.h"
#include "services/PageJumpBlog.h"

#include <functional>

namespace dischost {

enum class SceneHotfixState { None, NeedDownload, DownloadOver, Error };
DISCHOST_ENUM(SceneHotfixState, None, NeedDownload, DownloadOver, Error)

/// Compares one stage with the server's list of its files, and downloads those that differ. Dropping it stops that.
/// A callback may be empty, and may drop this object unless it is that of a download.
class StageHotFix {
public:
    using Callback = std::function<void(SceneHotfixState)>;

    static constexpr int MAX_TRY_TIMES = 5;

    /// `localFiles` must outlast it.
    StageHotFix(int stageID, StageFileMap& localFiles) : stageID_(stageID), localFiles_(localFiles) {}
    ~StageHotFix() { StopAll(); }
    StageHotFix(const StageHotFix&) = delete;
    StageHotFix& operator=(const StageHotFix&) = delete;

    int StageID() const { return stageID_; }
    bool InChecking() const { return inChecking_; }
    bool DownloadingScenes() const { return download_ != nullptr; }
    /// Whether the last download was a silent one, even if it is over.
    bool IsDownloadSilence() const { return silent_; }
    float Progress() const { return progress_.fraction(); }

    /// Tries once to fetch the list. The task ends when that has been answered, one way or the other.
    TaskHandle DownloadFileListWhenLogin() { return Start(FetchLoginList()); }

    /// Finds the files to download: at once from the newest list, or with `afterMatch` after fetching it again.
    void CheckCDNDiff(bool afterMatch, Callback callBack);

    /// Downloads what the last diff found, five files at a time or two if `silent`. What arrived is recorded before
    /// `callBack` runs, so that it can load the stage.
    void DownloadScenes(Callback callBack, bool silent);

    /// Once a frame: takes what the slots have done, or ends the download. Does not throw.
    void Update();

    /// Nothing is reported or recorded.
    void StopAll();
    /// The files that have arrived are recorded.
    void StopAllSilence();

private:
    struct Download {
        explicit Download(std::size_t slots) : files(slots, Failover::UnknownHost) {}

        FileDownloads files;
        FileList saved;
        Callback callBack;
        PageJumpBlog pagejump;
        bool over = false;
    };

    TaskHandle Start(Task task);
    Task FetchList(FileList& list, FetchResult& result);
    Task FetchLoginList();
    Task FetchListAndDiff(Callback callBack);
    void TakeStored(Download& download);
    void OnFailure(FileDownloads::Failure failure);
    Task AnswerNotFound(FileDownloads::Failure failure, std::shared_ptr<Download> download);
    SceneHotfixState Diff();
    void Finish();
    bool UpdateLocalFileList(const Download& download);

    std::string pageName() const;
    const char* downloadTag() const { return silent_ ? "download_scene_silence" : "download_scene"; }

    int stageID_;
    StageFileMap& localFiles_;
    /// From the last check that fetched it, or else from the start-up.
    std::optional<FileList> serverFiles_;
    /// Nothing after a diff without a list.
    std::optional<FileList> needDownload_ = FileList();
    std::shared_ptr<Download> download_;
    std::vector<TaskHandle> fetchTasks_;
    FileProgress progress_;
    bool hasMatchList_ = false;
    bool inChecking_ = false;
    bool silent_ = false;
};

} // namespace dischost
