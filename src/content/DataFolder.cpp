/*
 * Writes and deletes files in the data folder and keeps the preferences in step with it. Writes
 * and saves are repeated at once, without a pause, and throw in the end, while a failed deletion
 * is only logged.
 */
#include "content/DataFolder.h"

#include "content/PathConst.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"

#include <algorithm>

namespace dischost::DataFolder {
namespace {

constexpr int kWriteAttempts = 7;

void Delete(const std::string& name)
{
    // Catching here, for one name at a time, lets the remaining files still be deleted.
    try {
        Files::Remove(PathConst::InDataFolder(name));
    } catch (const std::exception& e) {
        Log::Warning("{}", e.what());
    }
}

} // namespace

void ReplaceLocalRes(const std::string& path, std::string_view bytes, int retryCount)
{
    // A `retryCount` of 2 starts at attempt 3 and leaves five tries. From 7 up there is still one,
    // as the limit is checked after a failure.
    for (int attempt = std::clamp(retryCount, 0, kWriteAttempts) + 1;; ++attempt) {
        try {
            return Files::Write(path, bytes);
        } catch (const std::exception&) {
            if (attempt >= kWriteAttempts)
                throw;
        }
    }
}

void SavePreferences()
{
    for (int attempt = 1; !Global<Preferences>().Save(); ++attempt)
        if (attempt == kWriteAttempts)
            Fail("cannot save the preferences");
}

void DeleteFiles()
{
    // The lists go first, so that a process killed halfway leaves none that names a deleted file.
    Delete(PathConst::fileListName);
    Delete(PathConst::sceneFileList());
    for (const std::string& name : Files::List(Global<Application>().dataFolder))
        Delete(name);
}

void Clear()
{
    // The marker is reset before the files go, so that an interrupted clearing does not pass for a
    // complete copy.
    Global<Preferences>().SetString(kBuildKey, kNoBuild);
    Global<Preferences>().Save();
    DeleteFiles();
}

} // namespace dischost::DataFolder
