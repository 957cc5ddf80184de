/*
 * Resolves references to assets. Find sends a built-in reference to Builtin, which decodes files
 * compiled into the program and keeps them in builtins_, and any other to the first mounted source
 * of the bundle's name. Loading may come back into Find for further references, so loading_ holds
 * the chain of those still under way.
 */
#include "engine/assets/AssetLibrary.h"

#include "engine/assets/AssetTypes.h"
#include "engine/assets/BuiltinFiles.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"

namespace dischost {

void AssetLibrary::Mount(AssetSource& source)
{
    std::erase_if(sources_, [](const auto& mounted) { return !mounted; });
    // The newest goes to the front, since Find stops at the first source of a matching name, even
    // if that one lacks the asset.
    sources_.emplace(sources_.begin(), source);
}

std::shared_ptr<Asset> AssetLibrary::Find(const AssetReference& reference)
{
    constexpr std::size_t kMaxChain = 64;
    if (loading_.size() == kMaxChain || !loading_.insert(reference).second)
        Fail("the references of \"{}\" lead round in a circle or too far", reference.path);
    // Made only after the insert succeeded: a refused repeat must leave the entry of the outer
    // call, which erases it itself.
    const ScopeExit loaded([&] { loading_.erase(reference); });

    if (reference.isBuiltin)
        return Builtin(reference.path);
    const std::string bundle = reference.bundle();
    for (const Handle<AssetSource>& source : sources_)
        if (source && source->name() == bundle)
            return source->Load(reference.asset());
    return nullptr;
}

std::string AssetLibrary::WhyAbsent(const AssetReference& reference) const
{
    if (reference.isBuiltin)
        return "there is no such built-in file";
    const std::string bundle = reference.bundle();
    for (const Handle<AssetSource>& source : sources_)
        if (source && source->name() == bundle)
            return fmt::format("the bundle \"{}\" holds no asset \"{}\"", bundle, reference.asset());
    // A bundle is named by its index, not by its file, which may be named otherwise.
    for (const Handle<AssetSource>& source : sources_)
        if (source && ToLower(LastPathPart(source->file())) == bundle)
            return fmt::format("the file {} holds the bundle \"{}\", as its index names it, not \"{}\"", source->file(),
                               source->name(), bundle);
    return fmt::format("no bundle \"{}\" is open", bundle);
}

std::shared_ptr<Asset> AssetLibrary::Builtin(std::string_view path)
{
    if (const auto loaded = builtins_.find(path); loaded != builtins_.end() && IsLive(loaded->second))
        return loaded->second;
    for (const BuiltinFile& file : BuiltinFiles()) {
        // The suffix is cut at the last dot, so a file "a/b.txt" answers to "a/b".
        if (file.path.substr(0, file.path.rfind('.')) != path)
            continue;
        // A file of unknown type is passed over and the search goes on. Load runs before the entry
        // is made, so one that throws leaves none behind.
        if (const AssetType* type = Global<AssetTypes>().OfFile(file.path))
            return builtins_[std::string(path)] = type->Load(LastPathPart(path), file.bytes);
    }
    return nullptr;
}

void AssetLibrary::ReleaseUnused()
{
    // Releasing a material may be what frees a texture in another bundle.
    for (bool released = true; released;) {
        released = false;
        // The operator |= does not short-circuit, so each pass asks every live source; the passes
        // end once one releases nothing.
        for (const Handle<AssetSource>& source : sources_)
            released |= source && source->ReleaseUnused();
    }
}

} // namespace dischost
