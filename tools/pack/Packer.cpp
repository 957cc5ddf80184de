/*
 * Builds a release from a source folder and hands it to Output. Pack() checks the version, reads
 * the source, and packs the main bundles and each stage in memory before the first write. The
 * digests that Output has published decide what a hop leaves out and which script bundles have to
 * be emptied.
 */
#include "pack/Packer.h"

#include "engine/assets/BundleManifest.h"
#include "engine/base/Error.h"
#include "engine/storage/Files.h"
#include "engine/storage/Md5.h"
#include "engine/web/Url.h"
#include "pack/Dependencies.h"
#include "pack/Output.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace dischost {
namespace {

using namespace pack;

std::vector<std::string> ContentRoots(const PackOptions& options)
{
    if (options.roots.empty())
        return {FileUrl(Files::Absolute(options.out + "/server"))};
    std::vector<std::string> roots = options.roots;
    for (std::string& root : roots) {
        // Drops trailing slashes. For a root of slashes alone, the search gives npos, and npos + 1
        // is 0, so the whole text goes.
        root.erase(root.find_last_not_of('/') + 1);
        RequireSecure(root, "the content root");
    }
    return roots;
}

FileSet PackMain(const BundleSet& main)
{
    // Without the bundles that need nothing, the manifest is in fewer hops.
    auto dependencies = DependenciesOf(main, {});
    std::erase_if(dependencies, [](const auto& entry) { return entry.second.empty(); });
    const std::string name(BundleManifest::kBundleFile);
    const BundleFile::Entry manifest{std::string(BundleManifest::kAssetName), std::string(BundleManifest::kType),
                                     "assets/manifest.json", nlohmann::json(dependencies).dump(2)};

    // The manifest travels as a bundle of its own among the others, so DropUnchanged() can leave
    // it out of a hop as well.
    FileSet files = {{name, BundleFile{name, {manifest}}.Format()}};
    for (const auto& [bundleName, bundle] : main)
        files[bundleName] = bundle.file.Format();
    return files;
}

/// The host looks a stage's scene up by the very name that a script gives, so the lists keep the source's letter case.
PackedStage PackStage(const BundleSet& stage, const BundleSet& main)
{
    PackedStage packed;
    // Maps each bundle of the stage to the digest that WriteStages() uses as its file name. It has
    // to be complete before the next loop, because a bundle may need any other of the stage.
    FileList storedAs;
    for (const auto& [name, bundle] : stage)
        storedAs[name] = Md5::Of(packed.bundles[bundle.title] = bundle.file.Format());
    for (auto& [name, needs] : DependenciesOf(stage, main)) {
        // Needs within the stage become digests, while those in the main set keep their names. A
        // bundle that needs nothing still gets a line, with nothing after the colon.
        for (std::string& need : needs)
            if (storedAs.contains(need))
                need = storedAs.at(need);
        packed.manifest += fmt::format("{}:{}\n", stage.at(name).title, fmt::join(needs, ","));
    }
    return packed;
}

/// A host never deletes a bundle and reads every script bundle it has, so one that is gone must be sent empty.
void EmptyRemovedScriptBundles(FileSet& files, const FileList& published)
{
    for (const auto& [name, md5] : published)
        if (name.ends_with(kScriptBundleSuffix) && !files.contains(name))
            files[name] = BundleFile{name}.Format();
}

void DropUnchanged(FileSet& files, const FileList& published)
{
    // A bundle stays if its name is new or its digest differs from the newest published one.
    std::erase_if(files, [&](const auto& file) {
        const auto old = published.find(file.first);
        return old != published.end() && old->second == Md5::Of(file.second);
    });
}

} // namespace

PackResult Pack(const PackOptions& options)
{
    const Output output(options.out, Version::Parse(options.version));
    const Source source = Source::Read(options.source, ContentRoots(options));
    FileSet files = PackMain(source.main);
    // Runs before DropUnchanged(), so a script bundle that an earlier hop already emptied is not
    // sent again.
    EmptyRemovedScriptBundles(files, output.published());
    std::vector<PackedStage> stages;
    for (const BundleSet& stage : source.stages)
        stages.push_back(PackStage(stage, source.main));

    // The stages go first, because the hop or package written next is what makes the release
    // visible.
    output.WriteStages(stages);
    if (output.IsHop()) {
        DropUnchanged(files, output.published());
        output.WriteHop(files);
    } else {
        output.WritePackage(files, options.productName);
    }
    // After a hop, `files` holds only what changed, so the count can be 0. The manifest's bundle
    // and emptied script bundles count too.
    return {output.IsHop(), static_cast<int>(files.size())};
}

} // namespace dischost
