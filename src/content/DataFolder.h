#pragma once

#include <string>
#include <string_view>

/// Changes to the writable data folder, and the preferences that say what it holds.
namespace dischost::DataFolder {

/// The build whose packaged content was copied, completely.
inline constexpr std::string_view kBuildKey = "buildGUID";
/// Stored there while no build's content can be relied on.
inline constexpr std::string_view kNoBuild = "0";
/// The version of the content.
inline constexpr std::string_view kVersionKey = "version";
/// Present from before a hop replaces its first file until its version is stored. It identifies the hop.
inline constexpr std::string_view kUnfinishedHopKey = "UNFINISHED_HOP";

/// Replaces a file whole or not at all, and throws when all attempts have failed: seven, less `retryCount`.
/// Any thread may call it.
void ReplaceLocalRes(const std::string& path, std::string_view bytes, int retryCount = 0);

/// Throws when seven attempts have failed.
void SavePreferences();

/// Deletes the files directly in the folder. One that will not go is logged as a warning.
void DeleteFiles();

/// Deletes them, and makes the next check copy the packaged content.
void Clear();

} // namespace dischost::DataFolder
