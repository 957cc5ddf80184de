#pragma once

#include "content/StageHotFix.h"
#include "core/ActionQueue.h"
#include "core/QDictionary.h"
#include "core/Singleton.h"

#include <map>

namespace dischost {

/// The stages, whose content is downloaded when the scripts ask for it. Main thread only. On a platform other than
/// Android and iOS the checks report that there is nothing to download.
class SceneHotfixManager : public Singleton<SceneHotfixManager> {
public:
    using Callback = StageHotFix::Callback;

    SceneHotfixManager() = default;
    ~SceneHotfixManager() { Dispose(); }
    SceneHotfixManager(const SceneHotfixManager&) = delete;
    SceneHotfixManager& operator=(const SceneHotfixManager&) = delete;

    /// Reads the local stage files, registers the stages of "GlobalConfig" and fetches their lists. `callBack` runs
    /// once, when each has been answered. Throws when either of the two cannot be read.
    void PullAllFileList(Action callBack);

    /// Once a frame. Does not throw.
    void Update();
    /// Stops and forgets all stages, and what was read of the local files.
    void Dispose();
    void OnScopeEnd() { Dispose(); }

    /// Compares at once with the list that the stage has, and registers the stage if need be.
    void FirstCheck(int stageID, Callback callBack);
    /// Fetches the list of a registered stage again, and compares with that.
    void Check(int stageID, Callback callBack);

    /// These two download what the last check found. They throw for a stage that is not registered.
    void StartDownload(int stageID, Callback callBack) { Require(stageID).DownloadScenes(std::move(callBack), false); }
    void StartDownloadSilence(int stageID, Callback callBack)
    {
        Require(stageID).DownloadScenes(std::move(callBack), true);
    }

    /// Stops the first running download if it is a silent one, and keeps what it has saved.
    void StopSilenceDownload();
    void StopAll(int stageID);

    /// -1 when no download runs.
    int getDownloadingStageID() const;
    bool IsDownloading(int stageID) const;
    /// Also after that download has ended.
    bool IsSilenceDownloading(int stageID) const;
    bool IsChecking(int stageID) const;
    float GetProgress(int stageID) const;

    /// The name under which a stage's file is stored.
    std::optional<std::string> GetFileMD5(const std::string& fileName) const;

    /// Has the stage file that is stored as `fileName` fetched again, unless a download is running.
    void CheckSceneFile(const std::string& fileName);

    /// Adds the entries of a stage's list. Throws for a name that is there already.
    static void ParseFileList(std::string_view content, std::map<std::string, std::string>& dic);

    /// Writes a file whole or not at all, and returns whether it did. Throws unless `fileName` is a plain name.
    static bool ReplaceLocalRes(const std::string& path, const std::string& fileName, std::string_view data,
                                int retryCount = 0);

private:
    StageHotFix* Find(int stageID) const;
    StageHotFix& Require(int stageID) const;
    StageHotFix& Register(int stageID);
    StageHotFix* FirstDownloading() const;

    StageFileMap localFiles_;
    QDictionary<int, std::shared_ptr<StageHotFix>> stages_;
    std::vector<TaskHandle> pulls_;
};

} // namespace dischost
