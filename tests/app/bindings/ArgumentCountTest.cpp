#include "support/script/ScriptTest.h"

namespace dischost {
namespace {

/// Leaving out an argument is an error unless the member has a default for it; passing nil is another call, which a
/// member that takes nil accepts.
struct ArgumentCount : ScriptTest {
    ArgumentCount()
    {
        Lua(R"(f = function() end
               local holder = Engine.SceneObject.New("holder")
               web = holder:AddComponent(WebViewManager)
               tracker = holder:AddComponent(AppsFlyerTrackerCallbacks)
               button = Engine.SceneObject.New("button"):AddComponent(Engine.Button))");
    }
};

TEST_F(ArgumentCount, ALeftOutArgumentIsNamedAsMissing)
{
    const struct {
        const char *member, *call;
        int missing;
    } cases[] = {
        {"NativeShare.Share", "NativeShare.Share('p', 'b', '', '', 's', 'text/plain', false)", 8},
        {"NativeShare.ShareAndroid", "NativeShare.ShareAndroid(nil, nil, nil, nil)", 5},
        {"NativeShare.DectectInstalled_Android", "NativeShare.DectectInstalled_Android()", 1},
        {"NativeUtils.SendEmail", "NativeUtils.SendEmail('a@b.c', 'title')", 3},
        {"AppleSignInManager.SignInWithApple", "AppleSignInManager.SignInWithApple()", 1},
        {"AppleSignInManager.CheckCredentialStatusForUserId", "AppleSignInManager.CheckCredentialStatusForUserId()", 1},
        {"WebViewManager.loadAppleWebView", "web:loadAppleWebView(1, 'https://sign.in')", 3},
        {"AppsFlyerTrackerCallbacks.onAppOpenAttribution", "tracker:onAppOpenAttribution()", 1},
        {"GoogleAdsListener.InitRewardedAds", "GoogleAdsListener.Instance:InitRewardedAds()", 1},
        {"LogHelper.LogFirebaseEvent", "LogHelper.LogFirebaseEvent('name', 'parameter')", 3},
        {"LogHelper.LogStringEvent", "LogHelper.LogStringEvent()", 1},
        {"PageJumpBlog.OnPush", "PageJumpBlog.Instance:OnPush('Home')", 2},
        {"Utils.ReadTextFile", "Utils.ReadTextFile('a.txt')", 2},
        {"Utils.WriteTextFile", "Utils.WriteTextFile('a.txt')", 2},
        {"Utils.StringToColor", "Utils.StringToColor()", 1},
        {"LuaOpreate.getInt", "LuaOpreate.getInt({})", 2},
        {"SystemInfoHelper.saveDeviceCode", "SystemInfoHelper.saveDeviceCode()", 1},
        {"DebugHelper.log", "DebugHelper.log()", 1},
        {"HttpRequestHelper.C_Require", "HttpRequestHelper.C_Require('http://127.0.0.1:1', 'm', '')", 4},
        {"HttpRequestHelper.CallBack", "HttpRequestHelper.CallBack(1, '/p', 200, '')", 5},
        {"KCPManager.CloseConnection", "KCPManager.CloseConnection()", 1},
        {"TcpClientHelper.CreateConnection", "TcpClientHelper.CreateConnection('127.0.0.1', 1, f, f, f)", 6},
        {"TimeSpan.New", "System.TimeSpan.New(1, 2)", 3},
    };
    for (const auto& c : cases) {
        const std::string error = LuaError(c.call);
        EXPECT_THAT(error, HasSubstr(fmt::format("{}: bad argument {} (expected ", c.member, c.missing))) << c.call;
        EXPECT_THAT(error, HasSubstr(", got nothing)")) << c.call;
    }
}

TEST_F(ArgumentCount, NilIsTakenWhereAllowedAndTheDefaultsWhereGiven)
{
    const struct {
        const char *expression, *value;
    } cases[] = {
        {"NativeShare.DectectInstalled_Android(nil)", "false"},
        {"NetworkHelper.IsHostIsAnIPAddress(nil)", "false"},
        {"Utils.StringToColor(nil) == Color.New(0, 0, 0, 0)", "true"},
        {"LuaOpreate.getInt(nil, nil)", "0"},
        {"PageJumpBlog.New():OnPop('Home', nil)", "nil"},
        {"KCPManager.CloseConnection(nil)", "nil"},
        {"PlayerPrefsManager.GetInt('absent') + PlayerPrefsManager.GetFloat('absent')", "0"},
        {"PlayerPrefsManager.GetString('absent') == ''", "true"},
        {"PhotonMessage.Create(3).Count", "0"},
        {"System.TimeSpan.New(1, 2, 3, 4).TotalSeconds", "93784"},
        {"(function(n) button.onClick:AddListener(function() n = n + 1 end) button.onClick:Invoke() return n end)(0)",
         "1"},
        {"math.abs(Utils.GetTimeStamp() - Utils.GetTimeStamp(true)) <= 1", "true"},
        {"(function(t) return LuaOpreate.TableToString(t) == LuaOpreate.TableToString(t, 1) and "
         "LuaOpreate.TableToString(t) ~= LuaOpreate.TableToString(t, 2) end)({a = {}})",
         "true"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval<std::string>(fmt::format("tostring(({}))", c.expression)), c.value) << c.expression;
}

} // namespace
} // namespace dischost
