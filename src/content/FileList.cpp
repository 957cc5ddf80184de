/*
 * Turns texts of "name:md5" lines into ordered lists and back, and finds what differs between two
 * of them. A server's text goes through the same parser as a local one and is then checked entry
 * by entry. Comparing yields positions in the server's list, and merging lets the changes win.
 */
#include "content/FileList.h"

#include "engine/base/Text.h"
#include "engine/storage/Files.h"
#include "engine/storage/Md5.h"

namespace dischost {

FileList ParseFileList(std::string_view text, ListKind kind)
{
    FileList list;
    for (const std::string_view line : SplitNonEmpty(text, "\r\n")) {
        // "a::b" counts as two parts for a stage, but as three for a hop, which skips the line.
        const auto parts = kind == ListKind::Stage ? SplitNonEmpty(line, ":") : Split(line, ":");
        if (parts.size() < 2 || (parts.size() > 2 && kind != ListKind::Salvage))
            continue;
        // Setting a name that is already there leaves the count as it was, which gives a repeat
        // away.
        const std::size_t before = list.count();
        list.Set(std::string(parts[0]), std::string(parts[1]));
        if (list.count() == before && kind != ListKind::Salvage)
            Fail("the file list names {} twice", parts[0]);
    }
    return list;
}

FileList ParseServerFileList(std::string_view text, ListKind kind)
{
    FileList list = ParseFileList(text, kind);
    // A blank text is a valid empty list.
    if (list.count() == 0 && !Trim(text).empty())
        Fail("the answer is not a file list");
    for (std::size_t i = 0; i < list.count(); ++i)
        if (!Files::IsPlainName(list.Keys()[i]) || !Md5::IsDigest(list.Values()[i]))
            Fail("entry {} of the file list is not a plain file name and an MD5", i + 1);
    return list;
}

std::string FormatFileList(const FileList& list)
{
    std::string text;
    for (std::size_t i = 0; i < list.count(); ++i)
        text.append(list.Keys()[i]).append(":").append(list.Values()[i]).append("\n");
    return text;
}

std::vector<std::size_t> CompareFileMd5(const FileList& local, const FileList& server)
{
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < server.count(); ++i)
        if (const std::string* md5 = local.Find(server.Keys()[i]); !md5 || *md5 != server.Values()[i])
            differing.push_back(i);
    return differing;
}

void MergeFileList(FileList& list, const FileList& changes)
{
    for (std::size_t i = 0; i < changes.count(); ++i)
        list.Set(changes.Keys()[i], changes.Values()[i]);
}

} // namespace dischost
