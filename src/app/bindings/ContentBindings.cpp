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

std::shared_ptr<ByteArray> DecryptInPlace(std::shared_ptr<ByteArray> array)
{
    if (array)
        array->bytes = ResourcesManager::DecryptText(std::move(array->bytes));
    return array;
}

void BindBundles(const Module& engine)
{
    engine.Class<Bundle, Object>("Bundle")
        .ReadOnly("assetNames", &Bundle::assetNames)
        .Method("Load", [](Bundle& bundle, std::string_view name) { return bundle.Load(name); })
        .Method("LoadAll", &Bundle::LoadAll<Asset>)
        .Method("Unload", &Bundle::Unload, Defaults(false));
}

void BindResources(const Module& globals)
{
    using R = ResourcesManager;
    globals.Class<R>("ResourcesManager")
        .Constructor<>()
        .Instance()
        .Function("LoadManifest", &R::LoadManifest)
        .Function("GetAssetBundle", &R::GetAssetBundle, Defaults(""))
        .Function("LoadSceneAssetBundle", &R::LoadSceneAssetBundle, Defaults(0))
        .Function("DecryptText", &DecryptInPlace)
        .Function("DecryptText", [](std::string bytes) { return ByteArray{R::DecryptText(std::move(bytes))}; })
        .Function("GetLocalDataContent", &R::GetLocalDataContent)
        .Function("ClearLocalDataContent", &R::ClearLocalDataContent)
        .Function("GetTexture", &R::GetTexture)
        .Function("GetSprite", &R::GetSprite)
        .Function("GetAnimationClip", &R::GetAnimationClip)
        .Function("GetAudioClip", &R::GetAudioClip)
        .Function("GetFont", &R::GetFont)
        .Function("GetObjectNotUninit", &R::GetObjectNotUninit)
        .Function("GetAssetByPath", &R::GetAssetByPath)
        .Function("GetMaterial", &R::GetMaterial)
        .Function("GetGameObjectByPath", &R::GetGameObjectByPath)
        .Function("GetObjectByPath", &R::GetObjectByPath)
        .Function("LoadAsset", &R::LoadAsset)
        .Function("LoadObject", &R::LoadObject)
        .Function("InitializeObject", &R::InitializeObject)
        .Function("GetUISprite", &R::GetUISprite)
        .Function("LoadAssetAsync", &R::LoadAssetAsync)
        .Function("getGameObjectInParentByPath", &R::getGameObjectInParentByPath)
        .Function("getGameObjectInParentByName", &R::getGameObjectInParentByName)
        .Function("UnloadAssetBundle", &R::UnloadAssetBundle, Defaults(false))
        .Function("UnloadAllBundle", &R::UnloadAllBundle)
        .Function("UnloadUnusedAssets", &R::UnloadUnusedAssets)
        .Function("Dispose", &R::Dispose)
        .Function("LoadWebTexture", &R::LoadWebTexture, Defaults(false))
        .Function("LoadWebSprite", &R::LoadWebSprite, Defaults(false))
        .Method("OnResourceLoadError", &R::OnResourceLoadError)
        .StaticProperty(
            "onLoadAssetBundleError", []() -> Action { return R::onLoadAssetBundleError(); },
            [](Action hook) { R::onLoadAssetBundleError() = std::move(hook); });
}

void BindStages(const Module& globals)
{
    using M = SceneHotfixManager;
    globals.Enum<SceneHotfixState>("SceneHotfixState");
    globals.Path("System").Callback("Action_SceneHotfixState");
    globals.Class<M>("SceneHotfixManager")
        .Constructor<>()
        .Instance()
        .Method("PullAllFileList", &M::PullAllFileList)
        .Method("Update", &M::Update)
        .Method("Dispose", &M::Dispose)
        .Method("FirstCheck", &M::FirstCheck)
        .Method("Check", &M::Check)
        .Method("StartDownload", &M::StartDownload)
        .Method("StartDownloadSilence", &M::StartDownloadSilence)
        .Method("StopSilenceDownload", &M::StopSilenceDownload)
        .Method("StopAll", &M::StopAll)
        .Method("getDownloadingStageID", &M::getDownloadingStageID)
        .Method("IsDownloading", &M::IsDownloading)
        .Method("IsSilenceDownloading", &M::IsSilenceDownloading)
        .Method("IsChecking", &M::IsChecking)
        .Method("GetProgress", &M::GetProgress)
        .Method("GetFileMD5", &M::GetFileMD5)
        .Method("CheckSceneFile", &M::CheckSceneFile)
        .Method("ParseFileList", [](M&, std::string_view content, const LuaTableRef& dic) { ParseIntoTable<&M::ParseFileList>(content, dic); })
        .Method("ParseFileList", [](M&, std::string_view content, std::shared_ptr<TextMap> dic) {
            if (!dic)
                Fail("expected a map of texts to fill");
            M::ParseFileList(content, *dic);
        })
        .Method(
            "ReplaceLocalRes",
            [](M&, const std::string& path, const std::string& fileName, const ByteArray& data, int retryCount) {
                return M::ReplaceLocalRes(path, fileName, data.bytes, retryCount);
            },
            Defaults(0));
}

template <CompressHelper::Format format>
void BindCompression(const Module& globals, const std::string& prefix)
{
    using C = CompressHelper;
    using Text = const std::string&;
    globals.Static("CompressHelper")
        .Function(prefix + "CompressBytes", [](const ByteArray& in) { return ByteArray{C::Compress(format, in.bytes)}; })
        .Function(prefix + "DecompressBytes",
                  [](const ByteArray& in) { return ByteArray{C::Decompress(format, in.bytes)}; })
        .Function(prefix + "CompressString", [](Text text) { return ByteArray{C::Compress(format, text)}; })
        .Function(prefix + "DecompressString", [](const ByteArray& in) { return C::Decompress(format, in.bytes); })
        .Function(
            prefix + "CompressAndWriteStringToFile",
            [](Text folder, Text file, Text text) { C::CompressToFile(format, folder, file, text); },
            Defaults("", "", ""))
        .Function(
            prefix + "UnCompressFileAtPath",
            [](Text folder, Text file) { return C::DecompressFile(format, folder, file); }, Defaults("", ""));
}

void BindPanel(const Module& globals)
{
    globals.Class<UICheckHotfix, Component>("UICheckHotfix")
        .Function("CreatePanel", &UICheckHotfix::CreatePanel)
        .StaticReadOnly("Instance", &UICheckHotfix::Instance)
        .Field("hintText", &UICheckHotfix::hintText)
        .Field("dotText", &UICheckHotfix::dotText)
        .Field("progressBar", &UICheckHotfix::progressBar)
        .Field("selectBG", &UICheckHotfix::selectBG)
        .Field("Img_Selected", &UICheckHotfix::Img_Selected)
        .Field("inputHost", &UICheckHotfix::inputHost)
        .Field("inputPost", &UICheckHotfix::inputPost)
        .Method("OnClick", &UICheckHotfix::OnClick)
        .Method("CheckHotfix", &UICheckHotfix::CheckHotfix)
        .Method("CheckLogin", &UICheckHotfix::CheckLogin)
        .Method("LoadLogin", &UICheckHotfix::LoadLogin)
        .Method("ForceClearAll", &UICheckHotfix::ForceClearAll)
        .Method("SelectServer", &UICheckHotfix::SelectServer)
        .Method("OnDetroy", &UICheckHotfix::OnDetroy);
}

} // namespace

void BindContent(const Module& globals)
{
    BindBundles(globals.Path("Engine"));
    BindResources(globals);
    BindStages(globals);
    BindCompression<CompressHelper::Format::Deflate>(globals, "Deflate");
    BindCompression<CompressHelper::Format::GZip>(globals, "GZip");
    BindPanel(globals);
}

} // namespace dischost
