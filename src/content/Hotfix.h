#pragma once

#include "content/FileProgress.h"
#include "content/formats/FileList.h"
#include "content/formats/VersionFile.h"
#include "engine/tasks/TaskGroup.h"

#include <functional>

namespace dischost {

enum class HotfixState {
    FirstRun,
    NeedDown, ///< files will be downloaded
    DownOver, ///< the content is up to date
};

/// One check of the content: copies it from the package if need be, asks the server for its version, and follows the
/// hops that lead there. Every failure is tried again or ends in a prompt. Dropping it stops the check.
///
/// A hop replaces files in place. The preferences name it from before the first of them until its version is stored,
/// so a later check either finishes that very hop or starts again from the package. `DownOver` is therefore never
/// reported over a mixture of versions, whenever an earlier process ended.
class Hotfix {
public:
    using Callback = std::function<void(HotfixState)>;

    Hotfix() = default;
    ~Hotfix() { task_.Stop(); }
    Hotfix(const Hotfix&) = delete;
    Hotfix& operator=(const Hotfix&) = delete;

    /// Starts the check, as a task of the `CoroutineManager`. On `DownOver`, `callback` may drop this object.
    void CheckFirstGame(Callback callback);

    /// Once a frame. Without it the check rests at the end of a copy.
    void Update() { copyFinished_ = false; }

    /// The share of the files of the current copy or hop that are in place, from 0 to 1.
    float curCopyPercent() const { return progress_.fraction(); }

private:
    Task Run();
    Task Check();
    Task CopyPackage();
    Task DownloadServerVersion(VersionFile& versions);
    Task FollowHops(VersionFile versions);

    Task ApplyHop(std::string hop);
    Task FetchHopList(std::string hop, FileList& list);
    Task DownloadFiles(std::string hop, FileList files);
    void BeginHop(const std::string& identity);
    void CommitHop(const std::string& hop, const FileList& files);

    /// Runs a step that reads or writes a local record up to three times, and then asks for a repair.
    void TryLocally(const std::function<void()>& step);
    /// One of those tries: false when it failed and another may follow.
    bool AttemptLocally(const std::function<void()>& step, int tries);
    void ReportFailure(const std::string& key, const std::string& failure);

    Callback checkOverCallback_;
    TaskHandle task_;
    FileProgress progress_;
    bool isFirstRun_ = false;
    bool copyFinished_ = false;
    bool uploadLog_ = false;
};

} // namespace dischost
