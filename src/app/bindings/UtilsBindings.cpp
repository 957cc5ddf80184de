/*
 * Exposes the Utils helpers to Lua, together with the TextEncoding enum and the TimeFormat record.
 * BindUtils registers the enum, lets BindFiles add the file functions to the Utils class, then
 * opens the same class again for the rest. Most entries point straight at a C++ function. Where
 * the script's arguments don't fit, an adapter stands between: Append and ListFiles copy native
 * results into a list the script owns, and lambdas supply a fixed encoding or replace nil.
 */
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
    // The index must be absolute, because it is used again after the text is pushed: a relative -1
    // would by then name the text itself.
    lua_State* L = list.state;
    const bool isTable = lua_istable(L, list.index);
    LiveList* live = detail::ToObject<LiveList>(L, list.index);
    // One of the two kinds must match before anything is pushed. Past this check live is
    // dereferenced without another test whenever isTable is false.
    if (!isTable && !live)
        Fail("expected a list to fill");
    PushValue(L, text);
    // Lua sequences start at 1, so a table of three entries has length 3 and the text goes to
    // index 4. lua_rawseti pops the text, which is why this branch returns without a lua_pop.
    if (isTable)
        return lua_rawseti(L, list.index, static_cast<int>(lua_objlen(L, list.index)) + 1);
    // A live list counts from 0, so with three entries the insert position is 3, just past the
    // last. Insert reads the text from the stack top, and the pop afterwards restores the stack.
    live->Insert(live->Count(), {L, lua_gettop(L)});
    lua_pop(L, 1);
}

// Adapts a native lister, given as the template argument, to a list that belongs to the script.
// Entries already in the list stay, and new ones follow them. The same list is returned, so a
// script can use the result or its own variable.
template <auto List>
Slot ListFiles(const std::string& path, Slot fileList, const Utils::Texts& filterExts)
{
    // The native call finishes before the script's list is touched, so a throw there leaves the
    // list as it was. If no files are found, Append is not called and fileList is never checked.
    Utils::Texts files;
    List(path, files, filterExts);
    for (const std::string& file : files)
        Append(fileList, file);
    return fileList;
}

void BindFiles(ClassBinder<Utils> utils)
{
    // Any text or list may be nil, but must be given.
    const Defaults noFilter(IfNil(Utils::Texts{}));
    // ParseFileList is registered twice under one signature: the first form fills a plain table,
    // the second a TextMap the script already holds, reading nil content as empty text. In the
    // Defaults, a plain "" before a required argument can only stand in for nil, since a later
    // argument has to follow it. A last argument needs IfNil to say the same.
    utils.Function("GenerateMD5File(filePath)", &Utils::GenerateMD5File)
        .Function("ParseFileList(content, dic)", &ParseIntoTable<&Utils::ParseFileList>, Defaults("", kRequired))
        .Function("ParseFileList(content, dic)",
                  [](std::optional<std::string_view> content, std::shared_ptr<TextMap> dic) {
                      Utils::ParseFileList(content.value_or(""), *dic);
                  })
        .Function("GetCurAllFiles(path, fileList, filterExts)", &ListFiles<&Utils::GetCurAllFiles>, noFilter)
        .Function("GetAllFiles(path, fileList, filterExts)", &ListFiles<&Utils::GetAllFiles>, noFilter)
        .Function("CopyAllFiles(sourcePath, destPath)", &Utils::CopyAllFiles)
        .Function("CopyFolder(sourcePath, destPath, index)", &Utils::CopyFolder)
        .Function("CopyFullFolder(sPath, dPath)", &Utils::CopyFullFolder)
        .Function("CopyFullFolder1(sPath, dPath)", &Utils::CopyFullFolder1)
        .Function("ReadTextFile(fileName, callBack)", &Utils::ReadTextFile, Defaults("", kRequired))
        .Function("ReadTextFileInDirectory(fileName, dirName, callBack)", &Utils::ReadTextFileInDirectory,
                  Defaults("", "", kRequired))
        .Function("WriteTextFile(fileName, content)", &Utils::WriteTextFile, Defaults("", IfNil("")))
        .Function("WriteTextFileInDirectory(fileName, dirName, content)", &Utils::WriteTextFileInDirectory,
                  Defaults("", "", IfNil("")))
        .Function("CreateOrOpenFile(path, info)", &Utils::CreateOrOpenFile)
        .Function("DeleteRecordFile(time, path)", &Utils::DeleteRecordFile);
}

void Invoke(const std::function<void(int)>& callBack, int param)
{
    // Calling an empty std::function would throw std::bad_function_call, so the test comes first
    // and reports the problem in its own words.
    if (!callBack)
        Fail("there is no function to call");
    callBack(param);
}

} // namespace

void BindUtils(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    // Base64Encode takes this enum as its first argument in the two-argument form. The
    // one-argument form fixes it to UTF8.
    engine.Enum<TextEncoding>("TextEncoding");
    BindFiles(globals.Class<Utils>("Utils"));
    // This names the same class that BindFiles just filled, so both chains must add to one
    // script-side Utils; neither may replace the other.
    globals.Class<Utils>("Utils")
        .Function("ForceHotUpdate()", &Utils::ForceHotUpdate)
        .Function("ForceCleanCache()", &Utils::ForceCleanCache)
        .Function("GetPlatform()", &Utils::GetPlatform)
        .Function("GetKeyboardHeight()", &Utils::GetKeyboardHeight)
        .Function("GetAndroidPixelScreenHeight()", &Utils::GetAndroidPixelScreenHeight)
        .Function("updateAndroidAutoExitConfig(autoExit, autoHigher, duration)", &Utils::updateAndroidAutoExitConfig)
        .Function("StopAppsflyerSDK(isStop)", &AppsFlyerTrackerCallbacks::StopAppsflyerSDK)
        .Function("GetTimeStamp(bflag)", &Utils::GetTimeStamp, Defaults(true))
        .Function("GetCurrentMillisSecond()", &Utils::GetCurrentMillisSecond)
        .Function("GetTimeFormat(totalSec)", &Utils::GetTimeFormat)
        .Function("Base64Encode(source)",
                  [](std::string_view source) { return Utils::Base64Encode(TextEncoding::UTF8, source); })
        .Function("Base64Encode(encodeType, source)", &Utils::Base64Encode)
        .Function("StringToColor(colorStr)", &Utils::StringToColor, Defaults(IfNil("")))
        .Function("ConvertMsg2JsonStr(list)", &Utils::ConvertMsg2JsonStr)
        .Function("CheckNumberValid(num)", &Utils::CheckNumberValid)
        .Function("Invoke(callBack, param)", &Invoke)
        // Despite their names, these two leave the text as it is.
        .Function("Encryption(express)", [](std::string express) { return ByteArray{std::move(express)}; })
        .Function("Decrypt(ciphertext)", [](std::optional<std::string> ciphertext) { return ciphertext; })
        .Function("PlayParticleSystemsInChildren(obj)", &Utils::PlayParticleSystemsInChildren)
        .Function("StopParticleSystemsInChildren(obj)", &Utils::StopParticleSystemsInChildren)
        .Function("ClearTrail(obj)", &Utils::ClearTrail)
        .Function("GetRenderersInChildren(obj)", &Utils::GetRenderersInChildren)
        .Function("SetAnimationSpeed(ani, speed)", &Utils::SetAnimationSpeed)
        // Only an editor would show the ray.
        .Function("DrawRay(ray)", [](const Ray&) {});
    // Here "Utils" is a path, not a class name, which puts the record at Utils.TimeFormat for
    // scripts.
    globals.Path("Utils")
        .Class<Utils::TimeFormat>("TimeFormat")
        .Field("day", &Utils::TimeFormat::day)
        .Field("hour", &Utils::TimeFormat::hour)
        .Field("min", &Utils::TimeFormat::min)
        .Field("sec", &Utils::TimeFormat::sec);
}

} // namespace dischost
