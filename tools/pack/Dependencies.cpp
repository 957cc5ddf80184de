/*
 * Works out which bundles each bundle needs, in an order that has the needed ones first.
 * DependenciesOf() starts a fresh Walk for each bundle of the set; the walk goes depth first
 * through the references and asks Holder() which bundle has the asset.
 */
#include "pack/Dependencies.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Text.h"

#include <algorithm>

namespace dischost::pack {
namespace {

struct Walk {
    const BundleSet& set;
    const BundleSet& shared;
    std::set<const SourceBundle*> visited;
    std::vector<std::string> order;

    // Looks in `set` first. If the bundle there lacks the asset, the search goes on in `shared`.
    const SourceBundle* Holder(const AssetReference& reference) const
    {
        const auto isIt = [name = ToLower(reference.asset())](const auto& entry) {
            return ToLower(entry.name) == name;
        };
        for (const BundleSet* bundles : {&set, &shared})
            if (const auto found = bundles->find(reference.bundle()); found != bundles->end())
                if (std::ranges::any_of(found->second.file.entries, isIt))
                    return &found->second;
        return nullptr;
    }

    void Visit(const SourceBundle& bundle)
    {
        // Marked before its references are followed, so a cycle ends: from A, with A and B needing
        // each other, the order becomes B, A.
        if (!visited.insert(&bundle).second)
            return;
        for (const auto& [reference, path] : bundle.references) {
            // An unknown built-in asset falls through and is reported as dangling, like an asset
            // that no bundle holds.
            if (reference.isBuiltin && Global<AssetLibrary>().Builtin(reference.path))
                continue;
            const SourceBundle* holder = reference.isBuiltin ? nullptr : Holder(reference);
            if (!holder)
                Fail("{}: dangling reference to \"{}\"", path, reference.path);
            Visit(*holder);
        }
        order.push_back(bundle.file.name);
    }
};

} // namespace

std::map<std::string, std::vector<std::string>> DependenciesOf(const BundleSet& set, const BundleSet& shared)
{
    std::map<std::string, std::vector<std::string>> dependencies;
    for (const auto& [name, bundle] : set) {
        Walk walk{set, shared};
        walk.Visit(bundle);
        // The starting bundle is added after all that it needs, so it is the last, and it is no
        // dependency of itself.
        walk.order.pop_back();
        dependencies[name] = std::move(walk.order);
    }
    return dependencies;
}

} // namespace dischost::pack
