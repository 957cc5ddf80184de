/*
 * Gives scripts access to content: asset bundles, the resource loader, per-stage downloads,
 * compression and the UICheckHotfix panel. Bundle goes under Engine, while the managers, the
 * compression helper and the panel go straight into the global module. Where a C++ signature does
 * not suit a script, a small lambda adapts it, for example by unwrapping the bytes of a ByteArray
 * or by filling a Lua table instead of a C++ map.
 */
#include "app/UICheckHotfix.h"
#include "app/bindings/Areas.h"
#include "app/bindings/ParseIntoTable.h"
#include "content/CompressHelper.h"
#include "content/ResourcesManager.h"
#include "content/SceneHotfixManager.h"
#include "engine/animation/KeyframeClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

namespace dischost {
namespace {

// Moves the bytes out, decrypts them and stores the result in the same ByteArray. The returned
// pointer is the one passed in, so a script that still holds the array sees the decrypted bytes
// there too. A null array comes back as null.
std::shared_ptr<ByteArray> DecryptInPlace(std::shared_ptr<ByteArray> array)
{
    if (array)
        array->bytes = ResourcesManager::DecryptText(std::move(array->bytes));
    return array;
}

void BindBundles(const Module& engine)
{
    // LoadAll is a template, so the binding has to fix its type: Asset. Unload() without an
    // argument passes withAssets as false.
    engine.Class<Bundle, Object>("Bundle")
        .ReadOnly("assetNames", &Bundle::assetNames)
        .Method("Load(name)", [](Bundle& bundle, std::string_view name) { return bundle.Load(name); })
        .Method("LoadAll()", &Bundle::LoadAll<Asset>)
        .Method("Unload(withAssets)", &Bundle::Unload, Defaults(false));
}

void BindResources(const Module& globals)
{
    using R = ResourcesManager;
    // The loader calls are bound as functions of the class and need no object; OnResourceLoadError
    // is the one method. DecryptText is bound twice: a ByteArray is changed in place and returned,
    // while a string is taken by value and yields a new ByteArray. onLoadAssetBundleError() gives
    // a reference to a single hook, so the getter returns a copy of it, and an assignment replaces
    // the earlier hook instead of adding to it.
    globals.Class<R>("ResourcesManager")
        .Constructor<>()
        .Instance()
        .Function("LoadManifest(callback)", &R::LoadManifest)
        .Function("GetAssetBundle(bundleName)", &R::GetAssetBundle)
        .Function("LoadSceneAssetBundle(sceneName, tourId)", &R::LoadSceneAssetBundle, Defaults(0))
        .Function("DecryptText(bytes)", &DecryptInPlace)
        .Function("DecryptText(bytes)", [](std::string bytes) { return ByteArray{R::DecryptText(std::move(bytes))}; })
        .Function("GetLocalDataContent(name)", &R::GetLocalDataContent)
        .Function("ClearLocalDataContent()", &R::ClearLocalDataContent)
        .Function("GetTexture(texturePath)", &R::GetTexture)
        .Function("GetSprite(texturePath)", &R::GetSprite)
        .Function("GetAnimationClip(animPath)", &R::GetAnimationClip)
        .Function("GetAudioClip(audioPath)", &R::GetAudioClip)
        .Function("GetFont(fontName)", &R::GetFont)
        .Function("GetObjectNotUninit(path)", &R::GetObjectNotUninit)
        .Function("GetAssetByPath(path)", &R::GetAssetByPath)
        .Function("GetMaterial(materialPath)", &R::GetMaterial)
        .Function("GetGameObjectByPath(path)", &R::GetGameObjectByPath)
        .Function("GetObjectByPath(path)", &R::GetObjectByPath)
        .Function("LoadAsset(assetName)", &R::LoadAsset)
        .Function("LoadObject(assetName)", &R::LoadObject)
        .Function("InitializeObject(asset)", &R::InitializeObject)
        .Function("GetUISprite(atlasName, spriteName)", &R::GetUISprite)
        .Function("LoadAssetAsync(assetName, callBack)", &R::LoadAssetAsync)
        .Function("getGameObjectInParentByPath(path, parent)", &R::getGameObjectInParentByPath)
        .Function("getGameObjectInParentByName(name, parent)", &R::getGameObjectInParentByName)
        .Function("UnloadAssetBundle(name, flag)", &R::UnloadAssetBundle, Defaults(false))
        .Function("UnloadAllBundle()", &R::UnloadAllBundle)
        .Function("UnloadUnusedAssets()", &R::UnloadUnusedAssets)
        .Function("Dispose()", &R::Dispose)
        .Function("LoadWebTexture(url, action, cache)", &R::LoadWebTexture, Defaults(false))
        .Function("LoadWebSprite(url, action, cache)", &R::LoadWebSprite, Defaults(false))
        .Method("OnResourceLoadError()", &R::OnResourceLoadError)
        .StaticProperty(
            "onLoadAssetBundleError", []() -> Action { return R::onLoadAssetBundleError(); },
            [](Action hook) { R::onLoadAssetBundleError() = std::move(hook); });
}

void BindStages(const Module& globals)
{
    using M = SceneHotfixManager;
    // Unlike the functions of ResourcesManager, these are bound as methods, so a script calls them
    // on an object, usually the one that Instance() provides. That holds for ParseFileList and
    // ReplaceLocalRes too: they are static in C++, which is why their lambdas take the manager and
    // ignore it.
    globals.Enum<SceneHotfixState>("SceneHotfixState");
    globals.Path("System").Callback("Action_SceneHotfixState");
    globals.Class<M>("SceneHotfixManager")
        .Constructor<>()
        .Instance()
        .Method("PullAllFileList(callBack)", &M::PullAllFileList)
        .Method("Update()", &M::Update)
        .Method("Dispose()", &M::Dispose)
        .Method("FirstCheck(stageID, callBack)", &M::FirstCheck)
        .Method("Check(stageID, callBack)", &M::Check)
        .Method("StartDownload(stageID, callBack)", &M::StartDownload)
        .Method("StartDownloadSilence(stageID, callBack)", &M::StartDownloadSilence)
        .Method("StopSilenceDownload()", &M::StopSilenceDownload)
        .Method("StopAll(stageID)", &M::StopAll)
        .Method("getDownloadingStageID()", &M::getDownloadingStageID)
        .Method("IsDownloading(stageID)", &M::IsDownloading)
        .Method("IsSilenceDownloading(stageID)", &M::IsSilenceDownloading)
        .Method("IsChecking(stageID)", &M::IsChecking)
        .Method("GetProgress(stageID)", &M::GetProgress)
        .Method("GetFileMD5(fileName)", &M::GetFileMD5)
        .Method("CheckSceneFile(fileName)", &M::CheckSceneFile)
        .Method("ParseFileList(content, dic)",
                [](M&, std::string_view content, const LuaTableRef& dic) {
                    // Takes the parser as a template argument and fills the table that the script
                    // passed in; nothing is returned. The overload below does the same for a
                    // TextMap that lives on the C++ side.
                    ParseIntoTable<&M::ParseFileList>(content, dic);
                })
        .Method("ParseFileList(content, dic)",
                [](M&, std::string_view content, std::shared_ptr<TextMap> dic) {
                    // A null map is turned into a script error before the dereference below.
                    if (!dic)
                        Fail("expected a map of texts to fill");
                    M::ParseFileList(content, *dic);
                })
        .Method(
            "ReplaceLocalRes(path, fileName, data, retryCount)",
            [](M&, const std::string& path, const std::string& fileName, const ByteArray& data, int retryCount) {
                // Passes on the raw bytes of the ByteArray. retryCount is 0 when the script leaves
                // it out.
                return M::ReplaceLocalRes(path, fileName, data.bytes, retryCount);
            },
            Defaults(0));
}

// Binds one set of six functions for one format. The format is a template parameter, so the
// lambdas can use it as a constant without capturing anything. The prefix is only text in front of
// the names: "GZip" + "CompressBytes(bytes)" becomes GZipCompressBytes. Nothing ties the prefix to
// the format, so the caller has to pass a matching pair.
template <CompressHelper::Format format>
void BindCompression(const Module& globals, const std::string& prefix)
{
    using C = CompressHelper;
    using Text = const std::string&;
    // Named again by each instantiation, so both formats add their functions to the same
    // CompressHelper. Compressed data travels as a ByteArray even when it began as a string;
    // DecompressString gives back a plain string, and DecompressBytes a ByteArray.
    globals.Static("CompressHelper")
        .Function(prefix + "CompressBytes(bytes)",
                  [](const ByteArray& in) { return ByteArray{C::Compress(format, in.bytes)}; })
        .Function(prefix + "DecompressBytes(compressed)",
                  [](const ByteArray& in) { return ByteArray{C::Decompress(format, in.bytes)}; })
        .Function(prefix + "CompressString(text)", [](Text text) { return ByteArray{C::Compress(format, text)}; })
        .Function(prefix + "DecompressString(compressed)",
                  [](const ByteArray& in) { return C::Decompress(format, in.bytes); })
        .Function(prefix + "CompressAndWriteStringToFile(folder, file, text)",
                  [](Text folder, Text file, Text text) { C::CompressToFile(format, folder, file, text); })
        .Function(prefix + "UnCompressFileAtPath(folder, file)",
                  [](Text folder, Text file) { return C::DecompressFile(format, folder, file); });
}

// Instance can be read but not assigned from a script. The parts of the panel are plain fields, so
// a script can both read and replace them. The quoted names are what scripts look up, so changing
// one breaks the scripts that use it.
void BindPanel(const Module& globals)
{
    globals.Class<UICheckHotfix, Component>("UICheckHotfix")
        .Function("CreatePanel()", &UICheckHotfix::CreatePanel)
        .StaticReadOnly("Instance", &UICheckHotfix::Instance)
        .Field("armatureView", &UICheckHotfix::armatureView)
        .Field("hintText", &UICheckHotfix::hintText)
        .Field("dotText", &UICheckHotfix::dotText)
        .Field("progressBar", &UICheckHotfix::progressBar)
        .Field("selectBG", &UICheckHotfix::selectBG)
        .Field("Img_Selected", &UICheckHotfix::Img_Selected)
        .Field("inputHost", &UICheckHotfix::inputHost)
        .Field("inputPost", &UICheckHotfix::inputPost)
        .Method("OnClick(object)", &UICheckHotfix::OnClick)
        .Method("CheckHotfix()", &UICheckHotfix::CheckHotfix)
        .Method("CheckLogin()", &UICheckHotfix::CheckLogin)
        .Method("LoadLogin()", &UICheckHotfix::LoadLogin)
        .Method("ForceClearAll()", &UICheckHotfix::ForceClearAll)
        .Method("SelectServer()", &UICheckHotfix::SelectServer)
        .Method("OnDetroy()", &UICheckHotfix::OnDetroy);
}

} // namespace

void BindContent(const Module& globals)
{
    BindBundles(globals.Path("Engine"));
    BindResources(globals);
    BindStages(globals);
    // Two calls, one per format, bind twelve functions in all. A further format would need a call
    // of its own with a prefix not yet used, or its names would clash with these.
    BindCompression<CompressHelper::Format::Deflate>(globals, "Deflate");
    BindCompression<CompressHelper::Format::GZip>(globals, "GZip");
    BindPanel(globals);
}

} // namespace dischost
