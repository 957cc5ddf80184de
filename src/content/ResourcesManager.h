#pragma once

#include "core/ActionQueue.h"
#include "core/Singleton.h"
#include "engine/assets/Bundle.h"

namespace dischost {

class AudioClip;
class Font;
class KeyframeClip;
class Material;
class SceneObject;
class Sprite;
class Texture;

/// Loads content from the writable data folder, and keeps the bundles open. Main thread only.
///
/// Only what follows the last "/" of a path counts: it names both a bundle and the asset in it. An asset that its
/// bundle lacks gives null. A bundle that cannot be opened throws, unless it says otherwise here.
class ResourcesManager : public Singleton<ResourcesManager> {
public:
    template <class T>
    using Ref = std::shared_ptr<T>;
    using Text = std::string_view;
    using DependencyMap = std::map<std::string, std::vector<std::string>, std::less<>>;

    // Bundles

    /// Loads the list of what each bundle needs. `callback` runs at once if it is there already. If it cannot be read,
    /// `OnResourceLoadError` runs instead.
    static void LoadManifest(Action callback);

    /// Cached under its lower-case name. Null when it cannot be opened; that is reported once for each name, and a
    /// stage's file is then fetched again by the next download.
    static Ref<Bundle> GetAssetBundle(Text bundleName);

    /// Opens the bundles of a scene of the main content, or of the stage `tourId`. Throws when the manifest is not
    /// loaded, or no stage manifest names the scene.
    static void LoadSceneAssetBundle(const std::string& sceneName, int tourId = 0);
    /// Merges the lines "bundle:needed,needed" of a stage manifest into `dic`.
    static void ParseDepenTextList(Text content, DependencyMap& dic);

    /// `name` is the cache's key, in its letter case. With `flag` the assets loaded from it are destroyed too.
    static void UnloadAssetBundle(Text name, bool flag = false);
    /// The loaded assets stay.
    static void UnloadAllBundle();
    static void UnloadUnusedAssets();
    /// Unloads all bundles, and forgets the manifests, atlases and configuration texts. Web images stay.
    static void Dispose();

    // Configuration texts

    /// Scrambles or unscrambles.
    static std::string DecryptText(std::string bytes);
    /// Throws when there is no such text.
    static std::string GetLocalDataContent(const std::string& name);
    static void ClearLocalDataContent();

    // Assets, without the bundles that they need

    static Ref<Texture> GetTexture(Text texturePath);
    static Ref<Sprite> GetSprite(Text texturePath);
    static Ref<Asset> GetObjectNotUninit(Text path);
    /// These three give null for a bundle that cannot be opened.
    static Ref<KeyframeClip> GetAnimationClip(Text animPath);
    static Ref<AudioClip> GetAudioClip(Text audioPath);
    static Ref<Font> GetFont(Text fontName);

    /// The sprites of an atlas are loaded on its first use, and kept until `Dispose`.
    static Ref<Sprite> GetUISprite(const std::string& atlasName, Text spriteName);

    // Assets, after the bundles that they need. All of these throw until the manifest is loaded.

    static Ref<Asset> GetAssetByPath(Text path);
    /// Here the whole text is the name.
    static Ref<Asset> LoadObject(Text assetName);

    /// These give a copy, or null for an asset of another type. One that the bundle lacks throws.
    static Ref<Material> GetMaterial(Text materialPath);
    static SceneObject* GetGameObjectByPath(Text path);
    static SceneObject* LoadAsset(Text assetName) { return GetGameObjectByPath(assetName); }
    static Ref<Object> GetObjectByPath(Text path);

    /// Over several frames, and with the name in its own letter case. `callBack` is not called when the bundle cannot
    /// be read.
    static void LoadAssetAsync(Text assetName, std::function<void(Ref<Asset>)> callBack);

    // Pictures from the web. Each request has an id, which is returned and later passed to `action`; after a failure
    // `action` is not called. With `cache`, a picture that has been downloaded before is passed at once.

    static int LoadWebTexture(std::string url, std::function<void(Ref<Texture>, int)> action, bool cache = false);
    static int LoadWebSprite(std::string url, std::function<void(Ref<Sprite>, int)> action, bool cache = false);

    // Scene objects

    /// A copy of a template or scene object; null for anything else.
    static SceneObject* InitializeObject(Object* asset);
    /// The first of `parent` and its active descendants that has the name.
    static SceneObject* getGameObjectInParentByName(Text name, SceneObject* parent);
    /// The descendant at `path`, or failing that the first with its last name.
    static SceneObject* getGameObjectInParentByPath(Text path, SceneObject* parent);

    // Damage

    /// Runs when a stage's manifest cannot be read.
    static Action& onLoadAssetBundleError();
    /// In the next drain of the main-thread queue: asks for a repair at the next launch, and tells the user to quit.
    void OnResourceLoadError();
};

} // namespace dischost
