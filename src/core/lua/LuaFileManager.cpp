/*
 * Builds the one Lua state from the script bundles and starts the scripts in it. Init drops
 * whatever an earlier start left, fills luaFiles_ from the listed bundles, publishes the new
 * state, prepares it and then runs the scripts. The state gets its script texts through ReadFile,
 * so luaFiles_ has to be filled before the first script runs. Damaged content only sets the repair
 * flag, while a throw from any later step leaves HasInit false, so that Init can be called again.
 */
#include "core/lua/LuaFileManager.h"

#include "core/PlayerPrefsManager.h"
#include "core/Utils.h"
#include "core/lua/LuaOpreate.h"
#include "engine/assets/Bundle.h"
#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "script/LuaLooper.h"
#include "script/pb/LuaPb.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}

namespace dischost {
namespace {

/// Only the content's list says which files are the content's: another script bundle in the folder, such as one left
/// by an older version or put there by other means, is not read.
std::vector<std::string> ScriptBundlesListed(const std::string& fileList)
{
    std::map<std::string, std::string> listed;
    Utils::ParseFileList(Files::Read(fileList), listed);
    std::vector<std::string> names;
    // The map is ordered by name, so the bundles load in that order, not in the order of the list.
    for (const auto& [name, md5] : listed)
        if (name.ends_with(".luabundle"))
            names.push_back(name);
    return names;
}

std::string LookupName(std::string_view fileName)
{
    // Both suffixes are removed wherever they occur: "UI/Main.lua.txt" becomes "main".
    return ReplaceAll(ReplaceAll(ToLower(LastPathPart(fileName)), ".lua", ""), ".txt", "");
}

void RequestRepair()
{
    // Saved at once, so the request outlasts a start that fails later on.
    PlayerPrefsManager::SetInt(PlayerPrefsManager::ASSETS_FILE_DIRTY, 1);
    PlayerPrefsManager::Save();
}

void RunScripts(LuaState& state)
{
    const LuaValue result = state.DoFile("LuaInitFiles");
    const auto* list = result.If<LuaTableRef>();
    if (!list)
        Fail("LuaInitFiles must return a list of scripts");
    // A script may add to the list, so its length is read each time.
    for (int i = 1; i <= list->Length(); ++i)
        state.DoFile(LuaOpreate::TextOf(list->Get(i)));

    // Looked up only now, since the listed scripts are what defines it.
    const LuaFunctionRef main = state.Function("Main");
    if (!main)
        Fail("the scripts define no function Main");
    main.Call();
}

} // namespace

LuaTableRef LuaFileManager::Require(std::string_view module)
{
    LuaState* state = Instance().luaState();
    return state ? state->Require(module) : LuaTableRef();
}

bool LuaFileManager::HasScripts(const std::string& fileList)
{
    try {
        return !ScriptBundlesListed(fileList).empty();
    } catch (const std::exception&) {
        // A list that cannot be read counts as one without scripts.
        return false;
    }
}

void LuaFileManager::Init(Component& launcher, const std::string& folder, const std::string& fileList)
{
    // The flag is set only when HasInit is false. A nested call finds it already set and returns
    // before the ScopeExit below exists, so it cannot clear the outer call's flag.
    if (HasInit || std::exchange(starting_, true))
        return;
    const ScopeExit finish([this] { starting_ = false; });

    // A start that failed leaves its state behind.
    DestroyLuaState();
    // Held here too, since the scripts can bring about a restart before this returns.
    const auto state = std::make_shared<LuaState>([this](std::string_view name) { return ReadFile(name); });
    LoadBundles(folder, fileList);
    // Published before the scripts run, because the host code they call reaches the state through
    // luaState().
    luaState_ = state;
    Prepare(*state, launcher);
    RunScripts(*state);
    // If a script destroyed or replaced the state meanwhile, this start does not count and HasInit
    // stays false.
    HasInit = luaState_ == state;
}

std::optional<std::string> LuaFileManager::ReadFile(std::string_view fileName) const
{
    const auto found = luaFiles_.find(LookupName(fileName));
    // A bundled script hides a base script of the same name.
    return found != luaFiles_.end() ? found->second : LuaState::ReadBaseScript(fileName);
}

void LuaFileManager::DestroyLuaState()
{
    // The looper was given the state in Prepare, so it goes before the state does.
    if (looper_)
        looper_->DestroyNow();
    luaState_.reset();
    luaFiles_.clear();
}

void LuaFileManager::OnScopeEnd()
{
    luaState_.reset();
}

void LuaFileManager::LoadBundles(const std::string& folder, const std::string& fileList)
{
    Log::Warning("###################start load assetbundle lua files");
    const double start = Global<Clock>().realTime();
    std::vector<std::string> names;
    // After a failure the names stay empty, the loop does nothing and only base scripts remain.
    if (!Log::Failures([&] { names = ScriptBundlesListed(fileList); }))
        RequestRepair();
    for (const std::string& name : names) {
        std::shared_ptr<Bundle> bundle;
        if (!Log::Failures([&] { bundle = Bundle::Open(folder + "/" + name); })) {
            RequestRepair();
            // A bundle that does not open ends the loading, whereas one with a bad asset, below,
            // does not keep the next from being read.
            break;
        }
        if (!LoadScripts(*bundle))
            RequestRepair();
        bundle->Unload(true);
    }
    Log::Info("lua files count:{} cost:ms {:.0f}", luaFiles_.size(), (Global<Clock>().realTime() - start) * 1000);
    Log::Info("init assetbundle lua files end-----------------");
}

/// False at the first asset that is no text.
bool LuaFileManager::LoadScripts(Bundle& bundle)
{
    for (const std::string& assetName : bundle.assetNames()) {
        std::shared_ptr<TextAsset> script;
        const auto load = [&] {
            if (!(script = bundle.Load<TextAsset>(assetName)))
                Fail("{} in {} is no script", assetName, bundle.name());
        };
        // Scripts already taken from this bundle stay in luaFiles_.
        if (!Log::Failures(load))
            return false;
        const std::string name = ReplaceAll(LookupName(assetName), ".bytes", "");
        // Names are compared across all bundles: "a/Main.lua.bytes" and "b/main.txt" are both
        // "main", and the second one throws out of Init.
        if (!luaFiles_.emplace(name, Global<Settings>().Xor(script->bytes())).second)
            Fail("lua name {} already exist!", name);
    }
    return true;
}

void LuaFileManager::Prepare(LuaState& state, Component& launcher)
{
    // Modules and bindings have to be there before RunScripts, whose scripts may use them at load.
    state.OpenModule("pb", luaopen_pb);
    state.OpenModule("cjson", luaopen_cjson);
    state.OpenModule("cjson.safe", luaopen_cjson_safe);
    bind(state);
    state.SetTaskHost(launcher);
    state.Start();

    auto& looper = launcher.sceneObject().AddComponent<LuaLooper>();
    looper.SetState(state);
    looper_ = looper;
}

} // namespace dischost
