/*
 * Keeps the list of stored stage files in memory and on disk. `Record` writes a merged copy before
 * taking it over, whereas a failure mark counts in memory first.
 */
#include "content/StageFileMap.h"

#include "content/DataFolder.h"
#include "content/PathConst.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"

#include <algorithm>

namespace dischost {
namespace {

void Write(const FileList& files)
{
    // An empty list is not written, so the file keeps its former content.
    if (files.size() > 0)
        DataFolder::ReplaceLocalRes(PathConst::InDataFolder(PathConst::sceneFileList()), FormatFileList(files));
}

} // namespace

void StageFileMap::Read()
{
    files_ = ParseFileList(Files::Read(PathConst::InDataFolder(PathConst::sceneFileList())), ListKind::Stage);
}

void StageFileMap::Record(const FileList& changes)
{
    FileList files = files_;
    MergeFileList(files, changes);
    Write(files);
    files_ = std::move(files);
}

void StageFileMap::MarkLoadFailed(const std::string& md5)
{
    const std::vector<FileList::Entry> entries = files_.entries();
    // Several names may share one digest; the search runs from the back and marks a single entry.
    const auto last = std::find_if(entries.rbegin(), entries.rend(), [&](auto entry) { return entry.md5 == md5; });
    if (last == entries.rend())
        return;
    // The mark holds for this launch even if it cannot be stored.
    files_.Set(std::string(last->name), md5 + "_LoadFailed");
    Log::Failures([this] { Write(files_); });
}

} // namespace dischost
