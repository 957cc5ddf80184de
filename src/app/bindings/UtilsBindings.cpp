#include "app/bindings/Areas.h"
#include "app/bindings/ParseIntoTable.h"
#include "core/Utils.h"
#include "engine/animation/KeyframeAnimation.h"
#include "engine/base/Error.h"
#include "engine/render/Renderer.h"
#include "services/AppsFlyerTrackerCallbacks.h"

namespace dischost {
namespace {

/// A list that the scripts want filled may be a plain table or a live one.
void Append(Slot list, const std::string& text)
{
    lua_State* L = list.state;
    const bool isTable = lua_istable(L, list.index);
    LiveList* live = detail::ToObject<LiveList>(L, list.index);
    if (!isTable && !live)
        Fail("expected a list to fill");
    PushValue(L, text);
    if (isTable)
        return lua_rawseti(L, list.index, static_cast<int>(lua_objlen(L, list.index)) + 1);
    live->Insert(live->Count(), {L, lua_gettop(L)});
    lua_pop(L, 1);
}

template <auto List>
Slot ListFiles(const std::string& path, Slot fileList, const Utils::Texts& filterExts)
{
    Utils::Texts files;
    List(path, files, filterExts);
    for (const std::string& file : files)
        Append(fileList, file);
    return fileList;
}

void BindFiles(ClassBinder<Utils> utils)
{
    const Defaults noFilter(Utils::Texts{});
    utils.Function("GenerateMD5File", &Utils::GenerateMD5File)
        .Function("ParseFileList", &ParseIntoTable<&Utils::ParseFileList>, Defaults("", nullptr))
        .Function("ParseFileList",
                  [](std::optional<std::string_view> content, std::shared_ptr<TextMap> dic) {
                      Utils::ParseFileList(content.value_or(""), *dic);
                  })
        .Function("GetCurAllFiles", &ListFiles<&Utils::GetCurAllFiles>, noFilter)
        .Function("GetAllFiles", &ListFiles<&Utils::GetAllFiles>, noFilter)
        .Function("CopyAllFiles", &Utils::CopyAllFiles)
        .Function("CopyFolder", &Utils::CopyFolder)
        .Function("CopyFullFolder", &Utils::CopyFullFolder)
        .Function("CopyFullFolder1", &Utils::CopyFullFolder1)
        .Function("ReadTextFile", &Utils::ReadTextFile, Defaults("", nullptr))
        .Function("ReadTextFileInDirectory", &Utils::ReadTextFileInDirectory, Defaults("", "", nullptr))
        .Function("WriteTextFile", &Utils::WriteTextFile, Defaults("", ""))
        .Function("WriteTextFileInDirectory", &Utils::WriteTextFileInDirectory, Defaults("", "", ""))
        .Function("CreateOrOpenFile", &Utils::CreateOrOpenFile)
        .Function("DeleteRecordFile", &Utils::DeleteRecordFile);
}

void Invoke(const std::function<void(int)>& callBack, int param)
{
    if (!callBack)
        Fail("there is no function to call");
    callBack(param);
}

} // namespace

void BindUtils(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    engine.Enum<TextEncoding>("TextEncoding");
    BindFiles(globals.Class<Utils>("Utils"));
    globals.Class<Utils>("Utils")
        .Function("ForceHotUpdate", &Utils::ForceHotUpdate)
        .Function("ForceCleanCache", &Utils::ForceCleanCache)
        .Function("GetPlatform", &Utils::GetPlatform)
        .Function("GetKeyboardHeight", &Utils::GetKeyboardHeight)
        .Function("GetAndroidPixelScreenHeight", &Utils::GetAndroidPixelScreenHeight)
        .Function("updateAndroidAutoExitConfig", &Utils::updateAndroidAutoExitConfig)
        .Function("StopAppsflyerSDK", &AppsFlyerTrackerCallbacks::StopAppsflyerSDK)
        .Function("GetTimeStamp", &Utils::GetTimeStamp, Defaults(true))
        .Function("GetCurrentMillisSecond", &Utils::GetCurrentMillisSecond)
        .Function("GetTimeFormat", &Utils::GetTimeFormat)
        .Function("Base64Encode", [](std::string_view text) { return Utils::Base64Encode(TextEncoding::UTF8, text); })
        .Function("Base64Encode", &Utils::Base64Encode)
        .Function("StringToColor", &Utils::StringToColor, Defaults(""))
        .Function("ConvertMsg2JsonStr", &Utils::ConvertMsg2JsonStr)
        .Function("CheckNumberValid", &Utils::CheckNumberValid)
        .Function("Invoke", &Invoke)
        // Despite their names, these two leave the text as it is.
        .Function("Encryption", [](std::string text) { return ByteArray{std::move(text)}; })
        .Function("Decrypt", [](std::optional<std::string> text) { return text; })
        .Function("PlayParticleSystemsInChildren", &Utils::PlayParticleSystemsInChildren)
        .Function("StopParticleSystemsInChildren", &Utils::StopParticleSystemsInChildren)
        .Function("ClearTrail", &Utils::ClearTrail)
        .Function("GetRenderersInChildren", &Utils::GetRenderersInChildren)
        .Function("SetAnimationSpeed", &Utils::SetAnimationSpeed)
        // Only an editor would show the ray.
        .Function("DrawRay", [](const Ray&) {});
    globals.Path("Utils")
        .Class<Utils::TimeFormat>("TimeFormat")
        .Field("day", &Utils::TimeFormat::day)
        .Field("hour", &Utils::TimeFormat::hour)
        .Field("min", &Utils::TimeFormat::min)
        .Field("sec", &Utils::TimeFormat::sec);
}

} // namespace dischost
