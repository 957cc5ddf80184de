/*
 * Brings the content on this device up to the server's version, as one long coroutine that rests
 * between frames. A check copies the package if needed, reads the version file and applies one hop
 * after another, each of which fetches a list, downloads what differs and commits the result.
 * Failures that retries do not mend travel up as exceptions to the outermost loop, which asks the
 * player where needed, marks the content dirty and starts over with a copy. The preferences carry
 * the state from one check to the next.
 */
#include "content/Hotfix.h"

#include "content/Common.h"
#include "content/DataFolder.h"
#include "content/Fetch.h"
#include "content/FileDownloads.h"
#include "content/PackageCopy.h"
#include "content/PathConst.h"
#include "content/ResourcesManager.h"
#include "content/formats/ClientConfig.h"
#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "core/SystemInfoHelper.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Md5.h"
#include "services/LogHelper.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace dischost {
namespace {

using Prefs = PlayerPrefsManager;

constexpr int kTries = 3;
constexpr std::size_t kParallelDownloads = 6;
constexpr FetchRules kTextRules{Failover::UnknownHost, 30};
constexpr FetchRules kFileRules{Failover::ServerTrouble};
constexpr const char* kCheckFailed = "Check update failed.";

/// Ends a check at a prompt. After one that does not quit, the check starts again with a repair.
struct Halt : std::runtime_error {
    Halt(Prompt shown, const std::string& cause) : runtime_error(cause), prompt(std::move(shown)) {}

    Prompt prompt;
};

Halt BadVersionFile(const std::exception& cause)
{
    return {Common::ErrorPrompt("Content of version.txt is exceptional"), cause.what()};
}

const char* RootListName()
{
    constexpr int kTest = 2, kDev = 3;
    const GameManager& game = GameManager::Instance();
    if (!game.isTest)
        return "hotfixURL";
    return game.serverType == kTest || game.serverType == kDev ? "hotfixURL_dev" : "hotfixURL_test";
}

void LoadHotfixURL()
{
    const Json config = ParseJson(ResourcesManager::GetLocalDataContent("ClientConfig"), "ClientConfig");
    PathConst::SetServerUrls(ClientConfig::Roots(config, RootListName()));
}

/// Throws when an earlier check left another hop half done than the one that is due now. Its files cannot be undone.
void RequireNoOtherUnfinishedHop(const std::string& due)
{
    const std::string unfinished = Prefs::GetString(DataFolder::kUnfinishedHopKey);
    if (!unfinished.empty() && unfinished != due)
        Fail("the server no longer offers the unfinished hop {}", unfinished);
}

HotfixWay CompareVersion(const VersionFile& versions)
{
    // Reads the local version anew on each call, because the loop in `FollowHops` ends only when a
    // committed hop has changed the answer.
    const HotfixVersion local = HotfixVersion::Parse(SystemInfoHelper::getVersionCode());
    return HotfixVersion::GetHotfixWay(versions.forcever, versions.hotver, local);
}

std::string NextHop(const VersionFile& versions)
{
    const std::string local = SystemInfoHelper::getVersionCode();
    std::optional<std::string> hop;
    try {
        hop = versions.HopAfter(local);
    } catch (const std::exception& e) {
        // Turned into a `Halt` here, because `Run` takes other exceptions for damage on this
        // device and would start a repair.
        throw BadVersionFile(e);
    }
    if (!hop)
        throw Halt(Common::StorePrompt(), "no hop leads on from " + local);
    return *hop;
}

} // namespace

void Hotfix::CheckFirstGame(Callback callback)
{
    // An empty callback becomes one that does nothing, so the later calls need no test.
    checkOverCallback_ = callback ? std::move(callback) : [](HotfixState) {};
    task_.Stop();
    task_ = CoroutineManager::StartCoroutine(Run());
}

Task Hotfix::Run()
{
    for (;;) {
        // A coroutine cannot await inside a catch block, so the handlers leave their prompt here
        // and it is shown after them.
        std::optional<Prompt> prompt;
        try {
            Task check = Check();
            co_await check;
            break;
        } catch (const Halt& halt) {
            Log::Warning("The content update stopped: {}", halt.what());
            prompt = halt.prompt;
        } catch (const std::exception& e) {
            // What is on this device is damaged. A repair mends that without asking, unless it has just been made.
            Log::Warning("The content needs a repair: {}", e.what());
            // True means that this check already began with a copy, so another silent one could go
            // round for ever. Otherwise the prompt stays empty and the repair starts at once.
            if (isFirstRun_)
                prompt = Common::RetryPrompt(kCheckFailed);
        }
        if (prompt) {
            Task answer = Common::Insist(*prompt);
            co_await answer;
        }
        if (Global<Application>().exitStatus)
            co_return;
        // `PackageCopy::CheckNeeded` reads this on the next turn of the loop and answers with a
        // copy, whatever build is stored.
        Prefs::SetInt(Prefs::ASSETS_FILE_DIRTY, 1);
    }
    // Called through a copy on the coroutine's own frame: the callback may drop this object, and
    // the member would then be destroyed while it runs.
    const Callback report = checkOverCallback_;
    report(HotfixState::DownOver);
}

Task Hotfix::Check()
{
    uploadLog_ = false;
    isFirstRun_ = PackageCopy::CheckNeeded();
    if (isFirstRun_) {
        Task copy = CopyPackage();
        co_await copy;
    }
    // Comes after the copy, which clears the local data content that this reads.
    LoadHotfixURL();

    VersionFile versions;
    Task version = DownloadServerVersion(versions);
    co_await version;
    Task hops = FollowHops(std::move(versions));
    co_await hops;
    // No hop is due any more, so the empty name makes any recorded one fail. The exception is no
    // `Halt`, which leads `Run` to a repair instead of `DownOver`.
    RequireNoOtherUnfinishedHop("");
}

Task Hotfix::CopyPackage()
{
    try {
        Task copy = PackageCopy::Run(progress_);
        co_await copy;
        // Rests here until `Update` clears the flag. The copy is not committed yet, so a process
        // that ends meanwhile makes it again.
        for (copyFinished_ = true; copyFinished_;)
            co_await NextFrame{};
        PackageCopy::Commit();
    } catch (const PackageCopy::Failure& failure) {
        throw Halt(Common::ErrorPrompt(fmt::format("L:{} fail to copy", failure.file)), failure.what());
    }
    ResourcesManager::ClearLocalDataContent();
}

Task Hotfix::DownloadServerVersion(VersionFile& versions)
{
    std::string text;
    for (int tries = 1;; ++tries) {
        FetchResult result;
        Task fetch = Fetch::Bytes(PathConst::GetPlatformPath() + PathConst::versionFileName, kTextRules, text, result);
        co_await fetch;
        if (result.error.empty())
            break;
        ReportFailure("DV", result.error);
        // The third failure in a row ends the check, unlike that of a hop's list, which prompts
        // and then goes on trying.
        if (tries == kTries)
            throw Halt(Common::RetryPrompt(kCheckFailed), "version.txt: " + result.error);
    }
    try {
        versions = VersionFile::Parse(text);
    } catch (const std::exception& e) {
        throw BadVersionFile(e);
    }
}

Task Hotfix::FollowHops(VersionFile versions)
{
    // Reported once for the whole chain of hops, before the first of them.
    if (CompareVersion(versions) == HotfixWay::NormalFix)
        checkOverCallback_(HotfixState::NeedDown);
    while (CompareVersion(versions) == HotfixWay::NormalFix) {
        Task hop = ApplyHop(NextHop(versions));
        co_await hop;
    }
    // The force version is compared first, so a device below it skips the loop and arrives here
    // without a download. With force 2.0.0 and local 1.9.0, no hop is followed even if the server
    // offers 2.0.1.
    if (CompareVersion(versions) == HotfixWay::ForceDownload)
        throw Halt(Common::StorePrompt(), "the server asks for version " + versions.forcever.ToString());
}

Task Hotfix::ApplyHop(std::string hop)
{
    FileList changes;
    FileList files;
    // The hop's list is fetched again before each read of a local list that failed.
    for (int tries = 1;; ++tries) {
        Task fetch = FetchHopList(hop, changes);
        co_await fetch;
        const auto readLocalList = [&] {
            files = ParseFileList(Files::Read(PathConst::InDataFolder(PathConst::fileListName)), ListKind::Hop);
        };
        if (AttemptLocally(readLocalList, tries))
            break;
    }
    // A hop can be published again under its old version, so its list is part of what it is.
    BeginHop(hop + ":" + Md5::Of(FormatFileList(changes)));
    Task download = DownloadFiles(hop, CompareFileMd5(files, changes));
    co_await download;
    // The names of the new files must be on the disk before `CommitHop` writes a list that counts
    // on them.
    TryLocally([] { Files::FlushFolder(Global<Application>().dataFolder); });

    // A hop lists only its own files, so the entries that it does not name stay as they were.
    MergeFileList(files, changes);
    CommitHop(hop, files);
}

Task Hotfix::FetchHopList(std::string hop, FileList& list)
{
    const std::string path = PathConst::GetPlatformPath() + hop + "/" + PathConst::fileListName;
    for (int tries = 1;; ++tries) {
        FetchResult result;
        Task fetch = Fetch::List(path, kTextRules, ListKind::Hop, list, result);
        co_await fetch;
        if (result.error.empty())
            co_return;
        ReportFailure("DF", result.error);
        // The count is not reset after a prompt, so failures 3, 6, 9 and so on prompt. The hop
        // itself is never given up here.
        if (tries % kTries == 0) {
            Log::Warning("The file list of the hop {} failed: {}", hop, result.error);
            Task answer = Common::Insist(Common::RetryPrompt("Download failed, please retry."));
            co_await answer;
        }
    }
}

Task Hotfix::DownloadFiles(std::string hop, FileList files)
{
    FileDownloads downloads(kParallelDownloads, Failover::ServerTrouble);
    for (const FileList::Entry& file : files.entries()) {
        const std::string name(file.name);
        downloads.Add({name, PathConst::GetPlatformPath() + hop + "/AssetBundle/" + name, name, std::string(file.md5)});
    }
    progress_.Begin(files.size());
    // The prompt that all failed files wait for, in their slots.
    TaskGroup group;
    // A handle without a task has to count as done, or the first prompt would never open.
    TaskHandle prompt;
    std::vector<FileDownloads::Failure> waiting;
    // With nothing to download, 0 < 0 is false and the hop goes on without waiting for a frame.
    while (progress_.done < progress_.total) {
        co_await NextFrame{};
        progress_.done += static_cast<int>(downloads.TakeStored().size());
        // Comes before the new failures are taken. Otherwise one of them could open the next
        // prompt in this same frame, and the files whose prompt was just answered would have to
        // wait for that one too.
        if (prompt.IsDone())
            for (FileDownloads::Failure& failure : std::exchange(waiting, {}))
                downloads.Retry(std::move(failure));
        for (FileDownloads::Failure& failure : downloads.TakeFailures()) {
            const FileDownloads::File& file = failure.file;
            ReportFailure("DF" + file.name, failure.result.error);
            // The count goes on after a prompt, so that each further failure prompts again.
            if (++failure.file.tries < kTries) {
                downloads.Retry(std::move(failure));
                continue;
            }
            Log::Warning("The file {} failed: {}", file.name, failure.result.Reason());
            if (prompt.IsDone())
                prompt = group.Start(Common::Insist(Common::RetryPrompt("file fail to load")));
            // The move comes last, since `file` refers into `failure`.
            waiting.push_back(std::move(failure));
        }
    }
}

void Hotfix::BeginHop(const std::string& identity)
{
    // Checked before the key is overwritten, or the record of an earlier hop that is half done
    // would be lost. The record is then saved before the first file is replaced.
    RequireNoOtherUnfinishedHop(identity);
    Prefs::SetString(DataFolder::kUnfinishedHopKey, identity);
    TryLocally(DataFolder::SavePreferences);
}

void Hotfix::CommitHop(const std::string& hop, const FileList& files)
{
    const std::string text = FormatFileList(files);
    // The list goes first, and one save then stores the new version and ends the hop. If the
    // process ends in between, the old version and the unfinished hop still stand; the next check
    // takes the same hop, finds no difference in the lists and only commits.
    TryLocally([&] { DataFolder::ReplaceLocalRes(PathConst::InDataFolder(PathConst::fileListName), text); });
    Prefs::SetString(DataFolder::kVersionKey, hop);
    Prefs::Clear(DataFolder::kUnfinishedHopKey);
    TryLocally(DataFolder::SavePreferences);
}

void Hotfix::TryLocally(const std::function<void()>& step)
{
    // Ends by success or by the `Halt` that the third failure throws.
    for (int tries = 1; !AttemptLocally(step, tries); ++tries) {
    }
}

bool Hotfix::AttemptLocally(const std::function<void()>& step, int tries)
{
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        ReportFailure("LF", e.what());
        // Tries 1 and 2 return false, and try 3 throws.
        if (tries >= kTries)
            throw Halt(Common::RetryPrompt("Local file is corrupted, please retry."), e.what());
        return false;
    }
}

void Hotfix::ReportFailure(const std::string& key, const std::string& failure)
{
    // Only the first failure of a check is sent, as `Check` resets the flag at its start.
    if (!std::exchange(uploadLog_, true))
        LogHelper::LogFixLogOnBigQuery(Global<LogHelper>().HOT_UPDATE_FAILD, key, failure);
}

} // namespace dischost
