/*
 * Copies the packaged files into the data folder on several threads, between two saves of the
 * preferences. The first withdraws the stored version before a file is touched, and `Commit`
 * restores it once the caller knows that all files are in place. The stage list is merged rather
 * than replaced, so that what was downloaded stays known. Errors leave as a `Failure` that names
 * the file to blame.
 */
#include "content/PackageCopy.h"

#include "content/DataFolder.h"
#include "content/PathConst.h"
#include "content/formats/ByteReader.h"
#include "content/formats/FileList.h"
#include "core/PlayerPrefsManager.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/storage/Files.h"
#include "engine/tasks/Job.h"

#include <list>

namespace dischost::PackageCopy {
namespace {

using Prefs = PlayerPrefsManager;
using Names = QDictionary<std::string, std::string>;

/// Each copy spends most of its time waiting for the disk to confirm it.
constexpr int kThreads = 4;
// Stands in for a file name when saving the preferences fails.
constexpr const char* kPreferences = "preferences";

/// Blames `file` for what `step` throws.
template <class Step>
auto For(const std::string& file, Step step)
{
    try {
        return step();
    } catch (const std::exception& e) {
        throw Failure(file, e);
    }
}

/// A repair must get past a damaged list, and an entry that is lost only costs a download.
FileList SalvageStageFiles()
{
    const auto text = Files::TryRead(PathConst::InDataFolder(PathConst::sceneFileList()));
    return ParseFileList(text.value_or(""), ListKind::Salvage);
}

void MarkDirtySceneFile()
{
    const FileList listed = SalvageStageFiles();
    if (listed.size() == 0)
        return;
    FileList files;
    for (const auto& [name, md5] : listed.entries()) {
        // A missing file gets an empty digest, which differs from any that the server lists. The
        // entry "a:1" becomes "a:" when no file "1" is there.
        const bool isThere = Files::IsFile(PathConst::InDataFolder(PathConst::IsSceneManifest(name) ? name : md5));
        files.Set(name, isThere ? md5 : "");
    }
    Log::Failures([&] {
        DataFolder::ReplaceLocalRes(PathConst::InDataFolder(PathConst::sceneFileList()), FormatFileList(files));
    });
}

std::string CombineSceneFileListContent(std::string_view packaged)
{
    FileList files = SalvageStageFiles();
    // The packaged entries win: stored "a:1" and "b:2" with packaged "b:3" give "a:1" and "b:3".
    MergeFileList(files, ParseFileList(packaged, ListKind::Salvage));
    return FormatFileList(files);
}

void WithdrawStoredVersion()
{
    // This value has to differ from every build id, because `CheckNeeded` compares the two and
    // must keep asking for a copy until `Commit`.
    Prefs::SetString(DataFolder::kBuildKey, DataFolder::kNoBuild);
    Prefs::Clear(DataFolder::kVersionKey);
    DataFolder::SavePreferences();
}

void PrepareFolder()
{
    Files::MakeFolders(Global<Application>().dataFolder);
    if (Prefs::GetInt(Prefs::CLEAR_ALL_LOCAL_DATA) == 0) {
        DataFolder::DeleteFiles();
        // Set after the deletion, so that a deletion that throws is made again.
        Prefs::SetInt(Prefs::CLEAR_ALL_LOCAL_DATA, 1);
    }
}

Names ReadCopyList()
{
    return ByteReader(Files::Read(PathConst::InPackage(PathConst::copyFileListName))).ReadDictionary(':');
}

/// The copied list does not name a script bundle that a hop added, so nothing would read it again.
void RemoveOtherScriptBundles(const Names& packaged)
{
    for (const std::string& name : Files::List(Global<Application>().dataFolder))
        if (PathConst::IsScriptBundle(name) && !packaged.ContainsKey(name))
            For(name, [&] { Files::Remove(PathConst::InDataFolder(name)); });
}

void MoveFile(const std::string& name)
{
    if (!Files::IsPlainName(name))
        Fail("\"{}\" is not a plain file name", name);
    // The file list lies beside the "AssetBundle" folder in the package, and the other files
    // inside it.
    std::string bytes =
        Files::Read(PathConst::InPackage(name == PathConst::fileListName ? name : "AssetBundle/" + name));
    const std::string destination = PathConst::InDataFolder(name);
    if (name == PathConst::sceneFileList() && Files::IsFile(destination))
        bytes = CombineSceneFileListContent(bytes);
    DataFolder::ReplaceLocalRes(destination, bytes);
}

Task MoveFiles(std::vector<std::string> names, FileProgress& progress)
{
    std::atomic<std::size_t> next = 0;
    const auto moveSome = [&] {
        // The threads share one atomic counter, so each index goes to one of them. The progress
        // grows in the loop's last clause, which a copy that throws does not reach.
        for (std::size_t i; (i = next++) < names.size(); ++progress.done)
            For(names[i], [&] { MoveFile(names[i]); });
    };
    progress.Begin(names.size());
    std::list<Job<void>> jobs;
    // Declared after the jobs, so it runs before they are destroyed. When one fails, the others
    // finish the file they hold and find no further index.
    const ScopeExit callOff([&] { next = names.size(); });
    for (int i = 0; i < kThreads; ++i)
        jobs.emplace_back(moveSome);
    for (Job<void>& job : jobs) {
        co_await job;
        job.Take();
    }
}

} // namespace

bool CheckNeeded()
{
    if (!Prefs::HasKey(DataFolder::kBuildKey))
        return true;
    // Comes before the build is compared, so that a repair marks the missing stage files even when
    // the build has changed too.
    if (Prefs::GetInt(Prefs::ASSETS_FILE_DIRTY) == 1) {
        MarkDirtySceneFile();
        return true;
    }
    return Prefs::GetString(DataFolder::kBuildKey) != Global<Application>().buildId ||
           !Files::IsFile(PathConst::InDataFolder(PathConst::sceneFileList())) ||
           !Files::IsFile(PathConst::InDataFolder(PathConst::fileListName));
}

Task Run(FileProgress& progress)
{
    // Clears the figures of an earlier copy or hop, so the share reads 0 until the files are
    // counted.
    progress.Begin(0);
    For(kPreferences, WithdrawStoredVersion);
    For(PathConst::fileListName, PrepareFolder);
    Names names = For(PathConst::copyFileListName, ReadCopyList);
    RemoveOtherScriptBundles(names);
    // The file list is copied as well. Only the names are used from here on, so its value can be
    // empty.
    names.Set(PathConst::fileListName, "");
    Task move = MoveFiles(names.Keys(), progress);
    co_await move;
}

void Commit()
{
    Prefs::SetInt("LocalVersion", 1);
    Prefs::SetString(DataFolder::kBuildKey, Global<Application>().buildId);
    Prefs::SetString(DataFolder::kVersionKey, Global<Application>().version);
    Prefs::SetInt(Prefs::ASSETS_FILE_DIRTY, 0);
    Prefs::Clear(DataFolder::kUnfinishedHopKey);
    // One save makes all of these valid together. The unfinished hop goes with them, since the
    // package has replaced what it left behind.
    For(kPreferences, DataFolder::SavePreferences);
}

} // namespace dischost::PackageCopy
