#include "pack/Source.h"

#include "content/formats/ClientConfig.h"
#include "content/formats/FileList.h"
#include "engine/assets/AssetTypes.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/storage/Files.h"
#include "engine/storage/Md5.h"
#include "engine/storage/Settings.h"
#include "engine/web/Url.h"
#include "pack/Atlas.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace dischost::pack {
namespace {

constexpr std::string_view kAtlasSuffix = ".atlas";
constexpr int kMaxStage = 9999;

std::vector<std::string> Visible(const std::string& folder, std::vector<std::string> names)
{
    std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
    for (std::string& name : names)
        name = folder + "/" + name;
    return names;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    return Visible(folder, Files::List(folder));
}

std::vector<std::string> FoldersIn(const std::string& folder)
{
    return Visible(folder, Files::ListFolders(folder));
}

std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> paths = FilesIn(folder);
    for (const std::string& inner : FoldersIn(folder))
        for (std::string& path : FilesBelow(inner))
            paths.push_back(std::move(path));
    return paths;
}

std::string NameWithout(std::size_t suffixLength, std::string_view path)
{
    const std::string_view name = LastPathPart(path);
    return std::string(name.substr(0, name.size() - suffixLength));
}

/// A bundle's name stands in lists that are split at these characters, and is a file beside the host's own.
void CheckName(const std::string& name, const std::string& origin, bool holdsScripts)
{
    if (!Files::IsPlainName(name) || name.find_first_of(":,?#%") != std::string::npos || Trim(name) != name)
        Fail("{}: a bundle cannot be called \"{}\"", origin, name);
    // The dependency manifest is the packer's own.
    if (name == "assetbundle" || IsHostsOwnName(name) || name.ends_with(kScriptBundleSuffix) != holdsScripts)
        Fail("{}: the bundle name \"{}\" is reserved", origin, name);
}

[[noreturn]] void FailDuplicate(std::string_view what, std::string_view name, std::string_view a, std::string_view b)
{
    Fail("duplicate {} name \"{}\": {} and {}", what, name, a, b);
}

SourceBundle& AddBundle(BundleSet& set, const std::string& title, const std::string& origin, bool holdsScripts = false)
{
    const std::string name = ToLower(title);
    CheckName(name, origin, holdsScripts);
    const auto [bundle, isNew] = set.emplace(name, SourceBundle{origin, title, {name}});
    if (!isNew)
        FailDuplicate("bundle", name, bundle->second.origin, origin);
    return bundle->second;
}

void AddScrambled(SourceBundle& bundle, const std::string& name, std::string text)
{
    bundle.file.entries.push_back({name, "text", "assets/" + name, Global<Settings>().Xor(std::move(text))});
}

class ScriptReader {
public:
    explicit ScriptReader(BundleSet& set) : set_(set) {}

    void Read(const std::string& folder)
    {
        if (!Files::IsFolder(folder))
            Fail("{} is missing", folder);
        ReadBundle(folder, FilesIn(folder));
        for (const std::string& inner : FoldersIn(folder))
            ReadBundle(inner, FilesBelow(inner));
    }

private:
    void ReadBundle(const std::string& folder, std::vector<std::string> paths)
    {
        std::erase_if(paths, [](const std::string& path) { return !IsScript(path); });
        if (paths.empty())
            return;
        SourceBundle& bundle = AddBundle(set_, NameWithout(0, folder).append(kScriptBundleSuffix), folder, true);
        for (const std::string& path : paths) {
            std::string text = Files::Read(path);
            CheckUnique(path);
            CheckCompiles(path, text);
            AddScrambled(bundle, path.substr(folder.size() + 1), std::move(text));
        }
    }

    static bool IsScript(const std::string& path)
    {
        const std::string lower = ToLower(path);
        if (lower.ends_with(".lua") || lower.ends_with(".lua.txt") || lower.ends_with(".lua.bytes"))
            return true;
        Log::Warning("{} is left out: it is not a script", path);
        return false;
    }

    /// The host knows a script by its file name alone.
    void CheckUnique(const std::string& path)
    {
        std::string name = ToLower(LastPathPart(path));
        for (const char* suffix : {".lua", ".txt", ".bytes"})
            name = ReplaceAll(name, suffix, "");
        if (const auto [first, isNew] = pathOfName_.emplace(name, path); !isNew)
            FailDuplicate("script", name, first->second, path);
    }

    void CheckCompiles(const std::string& path, const std::string& text)
    {
        const std::string chunk = "@" + NameWithout(0, path);
        // The host loads source text only.
        if (text.starts_with(LUA_SIGNATURE[0]))
            Fail("{} is compiled: scripts are packed as source", path);
        if (luaL_loadbufferx(lua_.get(), text.data(), text.size(), chunk.c_str(), "t") != 0)
            Fail("{} does not compile: {}", path, lua_tostring(lua_.get(), -1));
        lua_settop(lua_.get(), 0);
    }

    BundleSet& set_;
    std::map<std::string, std::string> pathOfName_;
    std::unique_ptr<lua_State, decltype(&lua_close)> lua_{luaL_newstate(), lua_close};
};

/// Null, with a warning, for a file of no known type.
const AssetType* TypeOf(const std::string& path)
{
    const AssetType* type = Global<AssetTypes>().OfFile(path);
    if (!type)
        Log::Warning("{} is left out: no asset type has its suffix", path);
    return type;
}

std::string AssetName(const std::string& path, const AssetType& type)
{
    const auto ends = [lower = ToLower(path)](std::string_view suffix) { return lower.ends_with(suffix); };
    return NameWithout(std::find_if(type.suffixes.begin(), type.suffixes.end(), ends)->size(), path);
}

void AddAsset(SourceBundle& bundle, const std::string& path, const AssetType& type)
{
    BundleFile::Entry entry{AssetName(path, type), std::string(type.name), "assets/" + NameWithout(0, path),
                            Files::Read(path)};
    if (type.isJson)
        for (AssetReference& reference : AssetReference::AllIn(ParseJson(entry.bytes, path)))
            bundle.references.emplace(std::move(reference), path);
    bundle.file.entries.push_back(std::move(entry));
}

void ReadAtlas(BundleSet& set, const std::string& folder)
{
    SourceBundle& bundle = AddBundle(set, NameWithout(kAtlasSuffix.size(), folder), folder);
    std::map<std::string, std::string> pathOfName;
    for (const std::string& path : FilesBelow(folder)) {
        if (const AssetType* type = TypeOf(path)) {
            AddAsset(bundle, path, *type);
            // A sprite file describes the picture of its name.
            if (type->name == "sprite")
                continue;
            if (const auto [first, isNew] = pathOfName.emplace(ToLower(AssetName(path, *type)), path); !isNew)
                FailDuplicate("sprite", first->first, first->second, path);
        }
    }
    MergeIntoSheet(bundle.file, folder);
}

void ReadAssets(BundleSet& set, const std::string& folder)
{
    for (const std::string& path : FilesIn(folder))
        if (const AssetType* type = TypeOf(path))
            AddAsset(AddBundle(set, AssetName(path, *type), path), path, *type);
    for (const std::string& inner : FoldersIn(folder))
        (ToLower(inner).ends_with(kAtlasSuffix) ? ReadAtlas : ReadAssets)(set, inner);
}

/// The host reads the content roots from this text alone, whatever the suffix of its file.
void CheckClientConfig(const std::string& text, const std::string& path)
{
    const Json config = ParseJson(text, path);
    for (const char* list : ClientConfig::kRootLists) {
        try {
            ClientConfig::Roots(config, list);
        } catch (const std::exception& e) {
            Fail("{}: {}", path, e.what());
        }
    }
}

void ReadConfig(BundleSet& set, const std::string& folder, const std::map<std::string, Json>& defaults)
{
    for (const std::string& path : FilesBelow(folder)) {
        std::string text = Files::Read(path);
        const std::string_view file = LastPathPart(path);
        const std::string name(file.substr(0, file.rfind('.')));
        if (ToLower(name) == "clientconfig")
            CheckClientConfig(text, path);
        else if (ToLower(path).ends_with(".json"))
            ParseJson(text, path);
        AddScrambled(AddBundle(set, name, path), name, std::move(text));
    }
    for (const auto& [name, json] : defaults)
        if (!set.contains(ToLower(name)))
            AddScrambled(AddBundle(set, name, "the generated " + name), name, json.dump());
}

std::vector<BundleSet> ReadStages(const std::string& folder)
{
    std::vector<BundleSet> stages;
    for (const std::string& inner : FoldersIn(folder)) {
        const int number = ParseInt(LastPathPart(inner)).value_or(0);
        if (number < 1 || number > kMaxStage || std::to_string(number) != LastPathPart(inner))
            Fail("{}: a stage's folder is named by its number, from 1 to {}", inner, kMaxStage);
        stages.resize(std::max(stages.size(), static_cast<std::size_t>(number)));
        ReadAssets(stages[static_cast<std::size_t>(number) - 1], inner);
    }
    return stages;
}

/// The host keeps one table of all stage files by name, so stages can share a name only for the very same content.
void CheckStageNames(const Source& source)
{
    std::map<std::string, const SourceBundle*> seen;
    for (const BundleSet& stage : source.stages) {
        for (const auto& [name, bundle] : stage) {
            if (source.main.contains(name))
                FailDuplicate("bundle", name, source.main.at(name).origin, bundle.origin);
            if (const SourceBundle* first = seen.emplace(name, &bundle).first->second; first->file != bundle.file)
                FailDuplicate("bundle", name, first->origin, bundle.origin);
        }
    }
}

} // namespace

Source Source::Read(const std::string& folder, const std::vector<std::string>& roots)
{
    Source source;
    source.stages = ReadStages(folder + "/stages");
    ReadConfig(source.main, folder + "/config",
               {{"ClientConfig", {{"hotfixURL", roots}, {"hotfixURL_dev", roots}, {"hotfixURL_test", roots}}},
                {"GlobalConfig", {{"max_stage", source.stages.size()}}}});
    ScriptReader(source.main).Read(folder + "/scripts");
    ReadAssets(source.main, folder + "/assets");
    ReadAssets(source.main, folder + "/scenes");
    CheckStageNames(source);
    return source;
}

} // namespace dischost::pack
