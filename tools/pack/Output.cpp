/*
 * Reads the releases in an output folder and adds the next one. The constructor finds the package,
 * the hops of its line and the digests of everything published, and rejects a version that does
 * not fit. The caller then writes the stages, and after them either a hop or a package, depending
 * on IsHop(). The members stay unchanged after construction; the write methods only change the
 * disk.
 */
#include "pack/Output.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/storage/Files.h"
#include "engine/storage/Md5.h"
#include "engine/storage/PackageInfo.h"

#include <nlohmann/json.hpp>

namespace dischost::pack {
namespace {

/// The host asks for this folder on every platform.
constexpr const char* kPlatform = "Android";

// One "name:digest" line per file. The map is sorted by name, so equal files give equal text, on
// which the digest in WritePackage() relies.
std::string FormatList(const FileSet& files)
{
    std::string text;
    for (const auto& [name, bytes] : files)
        text += fmt::format("{}:{}\n", name, Md5::Of(bytes));
    return text;
}

// Entries that `list` already has are overwritten, so lists must be merged from oldest to newest.
// A name with a colon would give three parts and is refused.
void MergeList(const std::string& path, FileList& list)
{
    const std::string text = Files::Read(path);
    for (const std::string_view line : SplitNonEmpty(text, "\r\n")) {
        const std::vector<std::string_view> parts = Split(line, ":");
        if (parts.size() != 2 || !Md5::IsDigest(parts[1]))
            Fail("{}: \"{}\" is not a name and an MD5", path, line);
        list[std::string(parts[0])] = parts[1];
    }
}

void WriteAll(const std::string& folder, const FileSet& files)
{
    Files::MakeFolders(folder);
    for (const auto& [name, bytes] : files)
        Files::Write(folder + "/" + name, bytes);
}

} // namespace

Output::Output(std::string folder, Version version) : folder_(std::move(folder)), version_(version)
{
    const std::string package = folder_ + "/package";
    if (Files::IsFolder(package)) {
        packaged_ = Version::Parse(PackageInfo::Read(package).version);
        hops_ = ReadHops(*packaged_);
        // With package 1.0.0 and hops 1.0.1 and 1.0.2, the newest is 1.0.2: that version is
        // refused again, and 1.0.3 is accepted.
        if (const Version newest = hops_.empty() ? *packaged_ : hops_.back(); version_ <= newest)
            Fail("version {} is not higher than {}, which {} holds", version_.Format(), newest.Format(), folder_);

        MergeList(fmt::format("{}/{}/fileList.txt", package, kPlatform), published_);
        for (const Version hop : hops_)
            MergeList(fmt::format("{}/{}/fileList.txt", LineFolder(hop), hop.Format()), published_);
    }
    // A new package writes a version file without hops, which would wipe out the chain that this
    // line's folder already has.
    if (!IsHop() && !ReadHops(version_).empty())
        Fail("{} holds hops, but {} is not the package that they update", LineFolder(version_), package);
}

void Output::WriteStages(const std::vector<PackedStage>& stages) const
{
    const std::string root = fmt::format("{}/server/Scene/{}", folder_, kPlatform);
    for (std::size_t number = 1; number <= stages.size(); ++number) {
        const PackedStage& stage = stages[number - 1];
        FileSet items;
        // Stored under its digest, a bundle that several stages or releases share is one file, and
        // a changed bundle gets a new name beside the old one.
        for (const auto& [name, bytes] : stage.bundles)
            items[Md5::Of(bytes)] = bytes;
        WriteAll(root + "/CommonItems", items);

        const std::string folder = fmt::format("{}/Tour{}", root, number);
        const FileSet manifest = {{fmt::format("tourManifest{}.txt", number), stage.manifest}};
        WriteAll(folder, manifest);
        // Written after the bundles and the manifest that it lists.
        Files::Write(fmt::format("{}/fileList{}.txt", folder, number),
                     FormatList(stage.bundles) + FormatList(manifest));
    }
}

// Needs IsHop() to be true, since it reads `packaged_`.
void Output::WriteHop(const FileSet& changed) const
{
    const std::string hop = LineFolder(version_) + "/" + version_.Format();
    // Clears what a failed run of the same version may have left.
    Files::RemoveFolder(hop);
    WriteAll(hop + "/AssetBundle", changed);
    Files::Write(hop + "/fileList.txt", FormatList(changed));
    std::vector<Version> hops = hops_;
    hops.push_back(version_);
    // Comes last: until the version file names the hop, nothing leads to its folder.
    WriteVersionFile(*packaged_, hops);
}

void Output::WritePackage(const FileSet& bundles, const std::string& productName) const
{
    // An empty chain reads back as no hops, so a run that fails after this line can be repeated
    // with the same version.
    WriteVersionFile(version_, {});

    const std::string package = folder_ + "/package";
    // The package is built in a folder of its own and takes its final name only when complete.
    const std::string fresh = folder_ + "/.package-new";
    const std::string content = fresh + "/" + kPlatform;
    // The host keeps its stage files in this list. It is copied but never updated, so "fileList.txt" leaves it out.
    const FileSet stageList = {{"sceneFileList.txt", ""}};
    const std::string list = FormatList(bundles);
    const PackageInfo info{version_.Format(), Md5::Of(version_.Format() + "\n" + list), productName};
    Files::RemoveFolder(fresh);
    WriteAll(content + "/AssetBundle", bundles);
    WriteAll(content + "/AssetBundle", stageList);
    WriteAll(content, {{"fileList.txt", list}, {"copyFileList.txt", list + FormatList(stageList)}});
    WriteAll(fresh, {{std::string(PackageInfo::kFileName), info.Format()}});

    // The older package is kept, because the hops of its line can only be continued from it.
    if (packaged_)
        Files::Rename(package, package + "-" + packaged_->Format());
    Files::Rename(fresh, package);
}

std::string Output::LineFolder(Version version) const
{
    return fmt::format("{}/server/{}/LV{}.{}", folder_, kPlatform, version.major, version.minor);
}

// Takes the part after "=" of each step, so "1.0.0=1.0.1" gives 1.0.1. A missing file means no
// hops, unless this release is to be a hop: then the package's line must already have its version
// file.
std::vector<Version> Output::ReadHops(Version version) const
{
    const std::string path = LineFolder(version) + "/version.txt";
    if (!IsHop() && !Files::IsFile(path))
        return {};
    const Json json = ParseJson(Files::Read(path), path);
    try {
        std::vector<Version> hops;
        for (const Json& item : json.at("jumpver"))
            hops.push_back(Version::Parse(Split(item.get_ref<const std::string&>(), "=").back()));
        return hops;
    } catch (const std::exception& e) {
        Fail("{}: {}", path, e.what());
    }
}

// Each step leads from the version before it: package 1.0.0 with hops 1.0.1 and 1.0.2 gives
// "1.0.0=1.0.1" and "1.0.1=1.0.2", with 1.0.2 as "hotver". Without hops the chain is empty and
// "hotver" equals "forcever".
void Output::WriteVersionFile(Version packaged, const std::vector<Version>& hops) const
{
    Json chain = Json::array();
    Version newest = packaged;
    for (const Version hop : hops)
        chain.push_back(std::exchange(newest, hop).Format() + "=" + hop.Format());
    const Json json = {{"forcever", packaged.Format()}, {"hotver", newest.Format()}, {"jumpver", chain}};
    WriteAll(LineFolder(packaged), {{"version.txt", json.dump(2) + "\n"}});
}

} // namespace dischost::pack
