#pragma once

#include "content/formats/HotfixVersion.h"

#include <vector>

namespace dischost {

/// Where content lies: in the package, on the server and in the writable data folder. See docs/content.md.
class PathConst {
public:
    static constexpr const char* versionFileName = "version.txt";
    static constexpr const char* fileListName = "fileList.txt";
    static constexpr const char* copyFileListName = "copyFileList.txt";
    /// The same on every platform.
    static constexpr const char* osDir = "Android";

    /// The content roots, without a slash at the end, in the order they are tried. Empty until a check has begun.
    static const std::vector<std::string>& serverUrlArr();
    /// Throws, and keeps the roots as they were, for a root that is not https, a file or http on this machine: what
    /// they serve runs unchecked.
    static void SetServerUrls(std::vector<std::string> roots);
    static HotfixVersion AppVer();

    /// An index outside the list means the first root. These two throw when there is none.
    static std::string GetServerRootUrl(int addrIdx);
    static std::string GetServerPlatformUrl(int addrIdx) { return GetServerRootUrl(addrIdx) + GetPlatformPath(); }

    /// Paths below a root. The first is the folder of the version file and the hops, which all patch releases of the
    /// application share.
    static std::string GetPlatformPath();
    static std::string GetSceneFileListPath(int stage);
    static std::string GetSceneResPath(int stage);
    static std::string GetSceneCommonItemPath();

    /// Names in the writable data folder.
    static std::string sceneFileList() { return "sceneFileList.txt"; }
    static std::string sceneManifest(int stage);
    /// The Lua host reads those of the files that "fileList.txt" names.
    static bool IsScriptBundle(std::string_view name) { return name.ends_with(".luabundle"); }
    /// Whether `name` has the form of `sceneManifest`. A stage's manifest is stored under its name, and its other files
    /// under their MD5, so that stages can share them.
    static bool IsSceneManifest(std::string_view name);

    /// Paths of files on this device.
    static std::string InPackage(std::string_view path);
    static std::string InDataFolder(std::string_view name);
};

} // namespace dischost
