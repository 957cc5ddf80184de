/*
 * Checks from inside Lua that the names scripts rely on are in the binding table. The lists hold
 * dotted paths parted by white space; ForEach hands each path to a small Lua check, which looks it
 * up with At and puts the path in its message when something is wrong. Host classes must be there
 * at once, lazy ones only after `require`. The last test goes further and calls registry and web
 * members with real arguments.
 */
#include "support/script/ScriptTest.h"

namespace dischost {
namespace {

/// The host's own classes, under the paths where the game's scripts look for them.
constexpr const char* kHostClasses = R"(
CLanguageManager CGlobalDataManager SceneLoadManager ResourcesManager UIEventManager HttpRequestHelper
GameManager LuaOpreate LuaAssist SystemInfoHelper PlayerPrefsManager FacebookManager LoginManager UIDragManager
SceneHotfixManager SceneHotfixState BoxAnimationControll Utils AppsFlyerTrackerCallbacks UICheckHotfix
MemorryControl PromptManager GoogleAdsListener AndroidPluginHelper ZendeskManager WebViewManager
AppleSignInManager ParticleMove NewParticleMove LogHelper FPS PageJumpBlog BetterOutline OutlineEx ScreenRecord
DebugHelper NotificationHelper NativeShare LinkImageText GradientColor PhotonMessage FrameAnimation
VirtualCameraHelper NativeUtils VSUtils VSUIEventManager GoogleOrlicIABNativeFunction NativeIAPUtils
AnchorPresets PivotPresets DebugUtils FirebaseManager IphoneXScreenFit DrawCurve GreenMapFillPolygon
SunLightPoint CompressHelper UIDepthControl UIArmatureView FollowUI AdaptiveSize ScrollGrid PageView
InputFieldClick TcpClientHelper KCPManager OutlineGlow PreRenderColor TcpBattleClientHelper PhyDataManager
ColorMask CameraMathUtils CameraSplines CameraDunkCloseData KwelTcpClient KwelSocketDisconnectReason
KwelKcpClient KwelKcpParams NetworkHelper TargetMarkVerticesHelper GuideLineColorHelper CustomEventTrigger
Singleton_PageJumpBlog Singleton_ScreenRecord ThirdTools.Gradient FSM.StateType FSM.StateBase FSM.StateMachine
SPhysics.GreenLine DiscPhy.Core.PhyConst DiscPhy.Core.ServerStaticData Qorin.Networking.ProtocolFactory
)";

// Each of these is a function and not a class table: given a Lua function, it returns a function.
// That is why they are listed apart from the classes and get a check of their own.
constexpr const char* kHostCallbacks = R"(
UIEventManager.VoidDelegate UIEventManager.TouchDelegate UIEventManager.DefaultDelegate UIDragManager.DragDelegate
VSUIEventManager.VSVoidDelegate System.Action_SceneHotfixState
)";

/// The engine's rarely used classes, which a script opens with `require`.
constexpr const char* kLazyClasses = R"(
Engine.MeshRenderer Engine.BoxCollider Engine.MeshCollider Engine.SphereCollider Engine.CapsuleCollider
Engine.KeyframeClip Engine.KeyframeState Engine.KeyframeAnimation Engine.RenderTexture
)";

struct Table : ScriptTest {
    Table()
    {
        // Walks from _G one part at a time, so FSM.StateType reads _G.FSM and then its StateType.
        // rawget passes over metatables; a plain index could set off an __index handler and so
        // change the very thing being observed. A missing parent gives nil, not an error.
        Lua(R"(function At(path)
            local value = _G
            for part in path:gmatch("[^.]+") do
                if type(value) ~= "table" then return nil end
                value = rawget(value, part)
            end
            return value
        end)");
    }

    /// Runs `check(path)` for each name of the list and gives how many there were.
    int ForEach(const char* names, const char* check)
    {
        // The list travels as a global, so its line breaks need no quoting in the Lua source
        // below.
        lua.globals().Set("names", std::string(names));
        // `check` is pasted in as a function expression and called with each path. Callers compare
        // the count with a fixed number, so a list that splits into too few names fails as well;
        // change both together.
        return Eval<int>(fmt::format(
            "(function() local n = 0; for path in names:gmatch('%S+') do n = n + 1; ({})(path) end; return n end)()",
            check));
    }
};

TEST_F(Table, AScriptFindsEveryHostClassAndCallbackConstructorFirstThing)
{
    EXPECT_EQ(ForEach(kHostClasses, R"(function(path)
        local class = At(path)
        assert(type(class) == "table" and getmetatable(class) ~= nil, path .. " is missing")
    end)"),
              92);
    EXPECT_EQ(ForEach(kHostCallbacks, R"(function(path)
        local make = At(path)
        assert(type(make) == "function" and type(make(print)) == "function", path .. " is missing")
    end)"),
              6);
}

TEST_F(Table, ALazyClassIsThereOnlyOnceRequired)
{
    // An object can be used through its base class while its own class is still closed: neither
    // getting the renderer nor setting its sorting order may open Engine.MeshRenderer.
    Lua(R"(local cube = Engine.SceneObject.NewPrimitive(Engine.Primitive.Cube)
        local renderer = LuaAssist.GetFirstMeshRenderer(cube)
        renderer.sortingOrder = 3
        assert(renderer == cube:GetComponent(Engine.Renderer) and renderer.sortingOrder == 3 and not At("Engine.MeshRenderer")))");
    // The second `require` must give the same table, which also has to appear under its path.
    EXPECT_EQ(ForEach(kLazyClasses, R"(function(path)
        assert(At(path) == nil, path .. " is there before it is required")
        local class = require(path)
        assert(type(class) == "table" and At(path) == class and require(path) == class, path)
    end)"),
              9);
    EXPECT_THAT(LuaError("require 'Engine.CharacterController'"), HasSubstr("not found"));
}

/// The members that take what the links make: the scripts reach them, and get what the links would.
TEST_F(Table, TheRegistryAndTheWebLayerOfferWhatTheLinksUse)
{
    // The two body bytes are read low byte first: 7 + 1 * 256 = 263, the value expected for
    // "hole". Number 1201 was never registered, so it gives nil, and CreateCSProto does not see
    // what AddLuaProto registered.
    Lua(R"(local F = Qorin.Networking.ProtocolFactory.Instance
        F:AddLuaProto(1200, [[{"Table": [{"Name": "ID"}, {"Name": "hole", "Type": 8}]}]])
        local body = Engine.ByteArray.New(2)
        body[1], body[2] = 7, 1
        local message = F:CreateProto(1200, body)
        assert(message.ID == 1200 and message.Data:find([["hole": *263]]), message.Data)
        assert(F:CreateLuaProto(1200, body).ID == 1200 and F:CreateProto(1201, body) == nil)
        assert(F:CreateCSProto(1200, body) == nil)
        answers = {}
        WebServerUtils = {CallBack = function(text, id) answers[#answers + 1] = id .. " " .. text end}
        -- Only a request in flight is answered.
        HttpRequestHelper.CallBack(4, "/scores", 200, "", "{}")
        assert(#answers == 0))");
    EXPECT_THAT(LuaError("Qorin.Networking.ProtocolFactory.Instance:GetBytes(nil)"), HasSubstr("GetBytes"));
}

} // namespace
} // namespace dischost
