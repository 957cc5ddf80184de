/*
 * Opens bundles from the data folder, caches them in one global `Loaded` record and takes assets
 * out of them by name. The manifest has to be loaded first for the lookups that open needed
 * bundles, as they throw without it; the plain lookups go straight to `GetAssetBundle`. Stage
 * scenes take their dependencies from text manifests merged into the same record. Synchronous
 * calls turn a bundle that does not open into a report and a null, which `RequireBundle` turns
 * into an exception. The coroutines keep what is in flight in `Loading`, which `Dispose` leaves
 * alone.
 */
#include "content/ResourcesManager.h"

#include "content/Common.h"
#include "content/PathConst.h"
#include "content/SceneHotfixManager.h"
#include "content/WebImages.h"
#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "core/Locker.h"
#include "core/PlayerPrefsManager.h"
#include "engine/animation/KeyframeClip.h"
#include "engine/assets/BundleLoad.h"
#include "engine/assets/BundleManifest.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/canvas/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "services/LogHelper.h"

namespace dischost {
namespace {

using std::shared_ptr;
using std::string_view;

// The transparent comparison lets `find` take a `string_view` without building a string.
template <class Value>
using ByName = std::map<std::string, Value, std::less<>>;

/// What `Dispose` drops.
struct Loaded {
    // Keys are lower-case when `GetAssetBundle` adds them, and in the caller's letter case when
    // `GetAssetBundleAsync` does.
    ByName<shared_ptr<Bundle>> bundles;
    shared_ptr<BundleManifest> manifest;
    ResourcesManager::DependencyMap stageDependencies;
    ByName<std::vector<shared_ptr<Sprite>>> atlases;
    // Unscrambled texts, under the name in the letter case that was asked for.
    ByName<std::string> texts;
    std::set<std::string> reportedBundles;
};

// Being apart from `Loaded`, this outlives `Dispose`: a name that a coroutine has locked stays
// locked until that coroutine ends.
struct Loading {
    Locker<std::string> bundles;
    TaskHandle manifest;
    Action onManifest;
    Action onError;
};

// Compares the name exactly, so callers lower its case first where that matters. An entry that is
// no longer live counts as absent; the caller then opens the bundle again and writes over it.
shared_ptr<Bundle> CachedBundle(string_view name)
{
    const auto& bundles = Global<Loaded>().bundles;
    const auto found = bundles.find(name);
    return found != bundles.end() && IsLive(found->second) ? found->second : nullptr;
}

/// Names come from scripts and from the server's manifests.
std::string BundlePath(const std::string& name)
{
    if (!Files::IsPlainName(name))
        Fail("\"{}\" is not the name of a bundle", name);
    return PathConst::InDataFolder(name);
}

void ReportBrokenBundle(const std::string& name, const std::string& reason)
{
    // `insert` gives false for a name that is in the set. A bundle that is asked for every frame
    // is thus logged and marked once, until `Dispose` empties the set.
    if (!Global<Loaded>().reportedBundles.insert(name).second)
        return;
    Log::Warning("{}", reason);
    LogHelper::LogFixLogOnBigQuery("Resources", "GetAssetBundle\n" + reason, name);
    // The name is compared with the stored MD5 values, so a bundle that no stage lists leaves that
    // map as it is.
    SceneHotfixManager::Instance().CheckSceneFile(name);
}

// For callers that cannot go on without the bundle. An empty name throws too, since
// `GetAssetBundle` gives null for it.
shared_ptr<Bundle> RequireBundle(string_view name)
{
    shared_ptr<Bundle> bundle = ResourcesManager::GetAssetBundle(name);
    if (!bundle)
        Fail("the bundle \"{}\" cannot be opened", name);
    return bundle;
}

// Throws before the manifest is loaded, so that an unknown list is not taken for an empty one.
std::vector<std::string> DependenciesOf(string_view bundle)
{
    const shared_ptr<BundleManifest>& manifest = Global<Loaded>().manifest;
    if (!manifest)
        Fail("\"{}\" cannot be loaded before the dependency manifest", bundle);
    return manifest->DependenciesOf(bundle);
}

// The results are dropped on purpose: the cache keeps the bundles open, and one that does not open
// is reported while the rest still get their turn.
void OpenAll(const std::vector<std::string>& bundles)
{
    for (const std::string& name : bundles)
        ResourcesManager::GetAssetBundle(name);
}

// The path "icons/Coin" gives the name "Coin": the bundle is opened as "coin", but the asset in it
// is looked up as "Coin".
template <class T>
shared_ptr<T> LoadAlone(string_view path)
{
    const string_view name = LastPathPart(path);
    return RequireBundle(name)->Load<T>(name);
}

// The first lookup is the test for the bundle; the one in `LoadAlone` then finds it in the cache.
template <class T>
shared_ptr<T> LoadIfThere(string_view path)
{
    return ResourcesManager::GetAssetBundle(LastPathPart(path)) ? LoadAlone<T>(path) : nullptr;
}

// The needed bundles are opened before the asset is loaded. An empty name gives null, but only
// past the check that the manifest is there.
shared_ptr<Asset> LoadWithDependencies(string_view name)
{
    OpenAll(DependenciesOf(name));
    return name.empty() ? nullptr : RequireBundle(name)->Load(name);
}

/// A copy of the asset, if that is an `Original`.
template <class Original>
shared_ptr<Object> LoadCopy(string_view path)
{
    const string_view name = LastPathPart(path);
    const shared_ptr<Asset> asset = LoadWithDependencies(name);
    if (!asset && !name.empty())
        Fail("the bundle \"{}\" holds no asset of its name", name);
    const shared_ptr<Original> original = AssetCast<Original>(asset);
    return original ? Instantiate(*original) : nullptr;
}

// Merges into what earlier stages left, so a bundle named again gets its new list. When the file
// cannot be read, the earlier entries stay and the hook runs; it is called through a copy, so it
// may replace itself.
void ReadStageManifest(int stage)
{
    const std::string path = PathConst::InDataFolder(PathConst::sceneManifest(stage));
    if (const std::optional<std::string> text = Files::TryRead(path))
        ResourcesManager::ParseDepenTextList(*text, Global<Loaded>().stageDependencies);
    else if (const Action hook = Global<Loading>().onError)
        hook();
}

void OpenStageScene(const std::string& sceneName)
{
    const ResourcesManager::DependencyMap& known = Global<Loaded>().stageDependencies;
    const auto found = known.find(sceneName);
    if (found == known.end())
        Fail("no stage manifest names the scene \"{}\"", sceneName);
    OpenAll(found->second);
    // The scene's own file is stored under its MD5, so the name is translated before the bundle is
    // opened. A scene that the local list does not name is passed over.
    if (const std::optional<std::string> md5 = SceneHotfixManager::Instance().GetFileMD5(sceneName))
        ResourcesManager::GetAssetBundle(*md5);
}

shared_ptr<BundleManifest> TakeManifest(const BundleLoad& carrier)
{
    if (!carrier.result())
        Fail("{}", carrier.error());
    auto manifest = carrier.result()->Load<BundleManifest>(BundleManifest::kAssetName);
    // With false, the manifest just loaded outlives its bundle. The call stands before the check
    // below, so that the bundle is closed even when it holds no manifest.
    carrier.result()->Unload(false);
    if (!manifest)
        Fail("the bundle \"{}\" holds no manifest", BundleManifest::kBundleFile);
    return manifest;
}

Task ReadManifest()
{
    BundleLoad carrier(PathConst::InDataFolder(BundleManifest::kBundleFile));
    co_await carrier;
    // Taken out of its slot first, so that a callback which calls `LoadManifest` again can store a
    // new one there without it being lost.
    const Action callback = std::exchange(Global<Loading>().onManifest, {});
    // The callback may drop the manifest and ask for it again.
    Global<Loading>().manifest = {};
    // An exception from `TakeManifest` becomes false here. The callback is then dropped, and the
    // user hears of the failure through `OnResourceLoadError`.
    if (!Log::Failures([&] { Global<Loaded>().manifest = TakeManifest(carrier); }))
        ResourcesManager::Instance().OnResourceLoadError();
    else if (callback)
        callback();
}

/// Leaves the bundle in the cache, if it can be read.
Task GetAssetBundleAsync(std::string name)
{
    Locker<std::string>& inFlight = Global<Loading>().bundles;
    // A second request for a name waits frame by frame while the first reads the file, instead of
    // opening it twice.
    while (inFlight.IsLock(name) && !CachedBundle(name))
        co_await NextFrame{};
    // Asked again after the wait. If the first request failed, the cache is still without the
    // bundle and this one tries the file itself.
    if (name.empty() || CachedBundle(name))
        co_return;

    inFlight.Lock(name);
    // Lives in the coroutine's frame, so the name is unlocked also when `BundlePath` throws or the
    // frame is destroyed during the wait. Otherwise later requests for it would wait on.
    const ScopeExit release([&] { inFlight.UnLock(name); });
    BundleLoad load(BundlePath(name));
    co_await load;
    // A synchronous `GetAssetBundle` may have opened the same bundle during the wait. Its entry is
    // then kept, so that the cache agrees with the pointers already handed out.
    if (!load.result())
        Log::Warning("{}", load.error());
    else if (!CachedBundle(name))
        Global<Loaded>().bundles[name] = load.result();
}

// Opens the bundles one after another. A needed one that cannot be read is logged and passed over;
// the asset's own decides whether the callback runs.
Task LoadBundleAssetAsync(std::string name, std::function<void(shared_ptr<Asset>)> callBack)
{
    std::vector<std::string> bundles = DependenciesOf(name);
    bundles.push_back(name);
    for (const std::string& needed : bundles) {
        Task open = GetAssetBundleAsync(needed);
        co_await open;
    }
    // This pointer keeps the bundle object alive while `load` works on it, even if the cache drops
    // it meanwhile.
    const shared_ptr<Bundle> bundle = CachedBundle(name);
    if (!bundle)
        co_return;

    AssetLoad load(*bundle, name);
    co_await load;
    if (!load.error().empty())
        Log::Error("{}", load.error());
    if (callBack)
        callBack(load.result());
}

} // namespace

void ResourcesManager::LoadManifest(Action callback)
{
    if (Global<Loaded>().manifest)
        return callback ? callback() : void();
    Loading& loading = Global<Loading>();
    // While the coroutine runs, another call just replaces the callback, and the last one given is
    // the one that runs.
    loading.onManifest = std::move(callback);
    if (loading.manifest.IsDone())
        loading.manifest = CoroutineManager::StartCoroutine(ReadManifest());
}

shared_ptr<Bundle> ResourcesManager::GetAssetBundle(Text bundleName)
{
    // The lower-case name serves as key and as file name: "UI_Main" opens and caches "ui_main".
    const std::string name = ToLower(bundleName);
    // An empty name gives null quietly, without a report.
    if (shared_ptr<Bundle> cached = CachedBundle(name); cached || name.empty())
        return cached;
    try {
        // The right side of an assignment is evaluated first, so a failed `Open` leaves no empty
        // entry behind.
        return Global<Loaded>().bundles[name] = Bundle::Open(BundlePath(name));
    } catch (const std::exception& e) {
        ReportBrokenBundle(name, e.what());
        return nullptr;
    }
}

void ResourcesManager::LoadSceneAssetBundle(const std::string& sceneName, int tourId)
{
    if (sceneName == "main")
        return;
    if (tourId != 0)
        ReadStageManifest(tourId);
    // An empty name together with a stage number merges that stage's manifest and opens nothing.
    if (sceneName.empty())
        return;
    if (tourId != 0)
        return OpenStageScene(sceneName);
    // Main content takes its dependencies from the bundle manifest, and its scene is opened under
    // its own name, not an MD5.
    OpenAll(DependenciesOf(sceneName));
    GetAssetBundle(sceneName);
}

// The line "lobby:tree,,rock" gives "lobby" the list tree, rock. A line without a colon is
// skipped, what follows a second colon is ignored, and a later line for the same bundle replaces
// the earlier list.
void ResourcesManager::ParseDepenTextList(Text content, DependencyMap& dic)
{
    for (const string_view line : SplitNonEmpty(content, "\r\n")) {
        if (const auto parts = Split(line, ":"); parts.size() >= 2) {
            const auto needed = SplitNonEmpty(parts[1], ",");
            dic[std::string(parts[0])] = std::vector<std::string>(needed.begin(), needed.end());
        }
    }
}

void ResourcesManager::UnloadAssetBundle(Text name, bool flag)
{
    if (const shared_ptr<Bundle> bundle = CachedBundle(name)) {
        // The entry goes first, so the cache does not offer a bundle that is being unloaded; the
        // local pointer keeps it alive for the call below.
        Global<Loaded>().bundles.erase(std::string(name));
        bundle->Unload(flag);
    }
}

void ResourcesManager::UnloadAllBundle()
{
    // The cache is empty before the first `Unload`, and the loop walks the map taken out of it, so
    // changes to the cache cannot disturb the iteration.
    for (const auto& [name, bundle] : std::exchange(Global<Loaded>().bundles, {}))
        bundle->Unload(false);
}

void ResourcesManager::UnloadUnusedAssets()
{
    Global<AssetLibrary>().ReleaseUnused();
}

void ResourcesManager::Dispose()
{
    // Has to come first: replacing the record drops the pointers without calling `Unload`.
    UnloadAllBundle();
    Global<Loaded>() = {};
}

std::string ResourcesManager::DecryptText(std::string bytes)
{
    return Global<Settings>().Xor(std::move(bytes));
}

std::string ResourcesManager::GetLocalDataContent(const std::string& name)
{
    ByName<std::string>& texts = Global<Loaded>().texts;
    if (const auto cached = texts.find(name); cached != texts.end())
        return cached->second;
    const shared_ptr<TextAsset> asset = RequireBundle(name)->Load<TextAsset>(name);
    if (!asset)
        Fail("the bundle \"{}\" holds no text of its name", name);
    std::string text = DecryptText(asset->bytes());
    // The cache knows the bundle by its lower-case name. `text` is a string of its own by now, so
    // the asset can be destroyed with the bundle.
    UnloadAssetBundle(ToLower(name), true);
    // An empty text is not kept, and the next call reads the bundle again.
    if (!text.empty())
        texts[name] = text;
    return text;
}

void ResourcesManager::ClearLocalDataContent()
{
    Global<Loaded>().texts.clear();
}

shared_ptr<Texture> ResourcesManager::GetTexture(Text texturePath)
{
    return LoadAlone<Texture>(texturePath);
}

shared_ptr<Sprite> ResourcesManager::GetSprite(Text texturePath)
{
    return LoadAlone<Sprite>(texturePath);
}

shared_ptr<Asset> ResourcesManager::GetObjectNotUninit(Text path)
{
    return LoadAlone<Asset>(path);
}

shared_ptr<KeyframeClip> ResourcesManager::GetAnimationClip(Text animPath)
{
    return LoadIfThere<KeyframeClip>(animPath);
}

shared_ptr<AudioClip> ResourcesManager::GetAudioClip(Text audioPath)
{
    return LoadIfThere<AudioClip>(audioPath);
}

shared_ptr<Font> ResourcesManager::GetFont(Text fontName)
{
    return LoadIfThere<Font>(fontName);
}

shared_ptr<Sprite> ResourcesManager::GetUISprite(const std::string& atlasName, Text spriteName)
{
    auto& atlases = Global<Loaded>().atlases;
    // The sprites are loaded before `emplace` runs, so an atlas that cannot be opened leaves no
    // entry and the next call tries again.
    if (!atlases.contains(atlasName))
        atlases.emplace(atlasName, RequireBundle(atlasName)->LoadAll<Sprite>());
    for (const shared_ptr<Sprite>& sprite : atlases[atlasName])
        if (IsLive(sprite) && sprite->name() == spriteName)
            return sprite;
    return nullptr;
}

shared_ptr<Asset> ResourcesManager::GetAssetByPath(Text path)
{
    OpenAll(DependenciesOf(LastPathPart(path)));
    return LoadAlone<Asset>(path);
}

shared_ptr<Asset> ResourcesManager::LoadObject(Text assetName)
{
    shared_ptr<Asset> asset = LoadWithDependencies(assetName);
    if (!asset && !assetName.empty())
        Log::Warning("the bundle \"{}\" holds no asset of its name", ToLower(assetName));
    return asset;
}

shared_ptr<Material> ResourcesManager::GetMaterial(Text materialPath)
{
    // `LoadCopy` lets only a `Material` through, and the cast relies on its copy being of the same
    // type.
    return std::static_pointer_cast<Material>(LoadCopy<Material>(materialPath));
}

SceneObject* ResourcesManager::GetGameObjectByPath(Text path)
{
    return static_cast<SceneObject*>(LoadCopy<Template>(path).get());
}

shared_ptr<Object> ResourcesManager::GetObjectByPath(Text path)
{
    return LoadCopy<Asset>(path);
}

void ResourcesManager::LoadAssetAsync(Text assetName, std::function<void(Ref<Asset>)> callBack)
{
    // The name is copied into a string because the coroutine can outlive the text that the
    // caller's view points to.
    CoroutineManager::StartCoroutine(LoadBundleAssetAsync(std::string(LastPathPart(assetName)), std::move(callBack)));
}

int ResourcesManager::LoadWebTexture(std::string url, std::function<void(Ref<Texture>, int)> action, bool cache)
{
    return Global<WebImages>().Load(std::move(url), std::move(action), cache);
}

int ResourcesManager::LoadWebSprite(std::string url, std::function<void(Ref<Sprite>, int)> action, bool cache)
{
    // This wrapper is not empty even when `action` is, so it has to test `action` itself.
    const auto asSprite = [action = std::move(action)](Ref<Texture> texture, int id) {
        if (action)
            action(std::make_shared<Sprite>(std::move(texture)), id);
    };
    return LoadWebTexture(std::move(url), asSprite, cache);
}

SceneObject* ResourcesManager::InitializeObject(Object* asset)
{
    // A `dynamic_cast` of a null pointer gives null, so a null asset also leaves here and is not
    // dereferenced below.
    if (!dynamic_cast<Template*>(asset) && !dynamic_cast<SceneObject*>(asset))
        return nullptr;
    return static_cast<SceneObject*>(Instantiate(*asset).get());
}

SceneObject* ResourcesManager::getGameObjectInParentByName(Text name, SceneObject* parent)
{
    if (!parent || parent->name() == name)
        return parent;
    for (SceneObject* object : parent->Subtree())
        if (object->name() == name)
            return object;
    return nullptr;
}

SceneObject* ResourcesManager::getGameObjectInParentByPath(Text path, SceneObject* parent)
{
    // If nothing lies at "door/Handle", the fallback searches the whole subtree for "Handle", and
    // `parent` itself counts too.
    const Transform* child = parent ? parent->transform().Find(path) : nullptr;
    return child ? &child->sceneObject() : getGameObjectInParentByName(LastPathPart(path), parent);
}

Action& ResourcesManager::onLoadAssetBundleError()
{
    return Global<Loading>().onError;
}

void ResourcesManager::OnResourceLoadError()
{
    // The flag is saved before the message is shown, so it is kept even if the user quits right
    // there.
    GameManager::Instance().AddActionDoInMainThread([] {
        PlayerPrefsManager::SetInt(PlayerPrefsManager::ASSETS_FILE_DIRTY, 1);
        PlayerPrefsManager::Save();
        Common::ShowError("Resource failed to load.");
    });
}

} // namespace dischost
