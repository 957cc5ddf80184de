/*
 * Builds the paths and names under which content is found in the package, on the server and in the
 * data folder. The content roots are shared by the whole process and replaced as a set. Server
 * paths start with a slash and are appended to a root, while device paths come from the folders
 * that the application holds.
 */
#include "content/PathConst.h"

#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/web/Url.h"

#include <algorithm>

namespace dischost {
namespace {

struct ContentRoots {
    std::vector<std::string> urls;
};

} // namespace

const std::vector<std::string>& PathConst::serverUrlArr()
{
    return Global<ContentRoots>().urls;
}

void PathConst::SetServerUrls(std::vector<std::string> roots)
{
    // All roots are checked before any is stored, so one bad root leaves the old set whole.
    for (const std::string& root : roots)
        RequireSecure(root, "the content root");
    Global<ContentRoots>().urls = std::move(roots);
}

HotfixVersion PathConst::AppVer()
{
    return HotfixVersion::Parse(Global<Application>().version);
}

std::string PathConst::GetServerRootUrl(int addrIdx)
{
    const std::vector<std::string>& roots = serverUrlArr();
    if (roots.empty())
        Fail("there is no content root");
    // With three roots, 2 gives the third, while 3 and -1 give the first.
    return roots[addrIdx >= 0 && addrIdx < std::ssize(roots) ? addrIdx : 0];
}

std::string PathConst::GetPlatformPath()
{
    const HotfixVersion version = AppVer();
    // The patch number is left out: 3.7.2 gives "/Android/LV3.7/".
    return fmt::format("/{}/LV{}.{}/", osDir, version.VersionNumber1, version.VersionNumber2);
}

std::string PathConst::GetSceneFileListPath(int stage)
{
    // Stage 5 gives "/Scene/Android/Tour5/fileList5.txt".
    return fmt::format("{}fileList{}.txt", GetSceneResPath(stage), stage);
}

std::string PathConst::GetSceneResPath(int stage)
{
    return fmt::format("/Scene/{}/Tour{}/", osDir, stage);
}

std::string PathConst::GetSceneCommonItemPath()
{
    return fmt::format("/Scene/{}/CommonItems/", osDir);
}

std::string PathConst::sceneManifest(int stage)
{
    return fmt::format("tourManifest{}.txt", stage);
}

bool PathConst::IsSceneManifest(std::string_view name)
{
    constexpr std::string_view prefix = "tourManifest", suffix = ".txt";
    // The length test rejects "tourManifest.txt", whose empty number would pass the digit test
    // below.
    if (!name.starts_with(prefix) || !name.ends_with(suffix) || name.size() == prefix.size() + suffix.size())
        return false;
    const std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
}

std::string PathConst::InPackage(std::string_view path)
{
    return fmt::format("{}/{}/{}", Global<Application>().packageFolder, osDir, path);
}

std::string PathConst::InDataFolder(std::string_view name)
{
    return fmt::format("{}/{}", Global<Application>().dataFolder, name);
}

} // namespace dischost
