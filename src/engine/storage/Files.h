#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Files and folders by path. Any thread may call these. What fails throws an error that names the path.
namespace dischost::Files {

enum class Access { Everyone, OwnerOnly };

std::string Read(const std::string& path);
/// Nothing when the file is missing or cannot be read.
std::optional<std::string> TryRead(const std::string& path);

/// Makes or replaces a file through an `AtomicFile`. Its folder must exist.
void Write(const std::string& path, std::string_view bytes, Access access = Access::Everyone);

bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);

/// The names of the files, or of the folders, directly in `folder`, sorted. None when there is no such folder.
std::vector<std::string> List(const std::string& folder);
std::vector<std::string> ListFolders(const std::string& folder);

/// Makes `folder` and the folders above it.
void MakeFolders(const std::string& folder);

/// Replaces a file at `to` in one step, and returns when the disk knows of it. Also moves folders. Without
/// `flushFolder` the disk may not know of the new name until the folder is flushed (`FlushFolder`).
void Rename(const std::string& from, const std::string& to, bool flushFolder = true);

/// Returns when the names in `folder` are on the disk, or at once where its file system cannot say.
void FlushFolder(const std::string& folder);

/// Removing what is not there succeeds.
void Remove(const std::string& path);
void RemoveFolder(const std::string& folder);

/// Without "." and "..", and without a slash at the end.
std::string Absolute(const std::string& path);

/// Whether `name`, which may come from anywhere, names a file directly in a folder and not a hidden one.
bool IsPlainName(std::string_view name);

} // namespace dischost::Files
