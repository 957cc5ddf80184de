#pragma once

#include "core/QDictionary.h"

#include <string>
#include <string_view>

namespace dischost {

/// File names with their MD5, in the order they entered the list. As a text, each is a line "name:md5".
using FileList = QDictionary<std::string, std::string>;

/// The three kinds of list differ in the lines that they take. All others are skipped.
enum class ListKind {
    Hop,     ///< those with one colon
    Stage,   ///< those with two parts that are not empty
    Salvage, ///< those with a colon; of two with one name the later
};

/// Throws for a repeated name, unless it is salvaging.
FileList ParseFileList(std::string_view text, ListKind kind);

/// A list from a server, whose names and digests will become paths. Also throws for a name that is not that of a plain
/// file, for a value that is no MD5, and for a text with no entry in it, such as the login page of a public network.
FileList ParseServerFileList(std::string_view text, ListKind kind);

std::string FormatFileList(const FileList& list);

/// The positions in `server` of the entries that `local` lacks or holds with another value.
std::vector<std::size_t> CompareFileMd5(const FileList& local, const FileList& server);

/// Puts every entry of `changes` into `list`.
void MergeFileList(FileList& list, const FileList& changes);

} // namespace dischost
