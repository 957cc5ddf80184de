#include "app/bindings/Areas.h"
#include "net/HttpRequestHelper.h"
#include "net/LoginManager.h"

namespace dischost {
namespace {

using Text = HttpRequestHelper::Text;

/// The script side of a form.
struct WebForm {
    WebFields fields;
};

void BindLogin(const Module& globals)
{
    globals.Static("LoginManager")
        .Function("GetBraskToken", &LoginManager::GetBraskToken)
        .Function("SetBraskToken", &LoginManager::SetBraskToken, Defaults(""))
        .Function("GetFireBaseToken", &LoginManager::GetFireBaseToken)
        .StaticField("BraskTokenDisabled", &LoginManager::BraskTokenDisabled)
        .StaticField("HasGuest", &LoginManager::HasGuest)
        .StaticField("BindedFacebook", &LoginManager::BindedFacebook)
        .StaticField("BindedEmail", &LoginManager::BindedEmail)
        .StaticField("BindedApple", &LoginManager::BindedApple)
        .StaticField("FBEmailName", &LoginManager::FBEmailName)
        .StaticField("LoginEmailName", &LoginManager::LoginEmailName)
        .StaticField("LoginEmailVerifyCode", &LoginManager::LoginEmailVerifyCode);
}

void BindRequests(const Module& globals)
{
    globals.Path("Engine").Class<WebForm>("WebForm").ReadOnly(
        "data", [](WebForm& form) { return ByteArray{EncodeForm(form.fields)}; });

    // Any text may be nil. A default of nil is none, so the numbers between them must still be given.
    using Helper = HttpRequestHelper;
    constexpr auto none = nullptr;
    globals.Static("HttpRequestHelper")
        .StaticField("NetworkErrorCode", &Helper::NetworkErrorCode)
        .Function("EngineRequire", &Helper::EngineRequire, Defaults("", "", "", none, true))
        .Function("Engine_Require", &Helper::Engine_Require, Defaults("", "", "", none, true))
        .Function("C_Require", &Helper::C_Require, Defaults("", "", "", none))
        .Function("IC_Require", &Helper::IC_Require, Defaults("", "", "", none))
        .Function("Post_FormRequire", &Helper::Post_FormRequire, Defaults("", "", "", none, none))
        .Function("IPost_FormRequire", &Helper::IPost_FormRequire, Defaults("", "", "", none, none))
        .Function(
            "generateFormByParams", [](Text args) { return WebForm{Helper::generateFormByParams(args)}; }, Defaults(""))
        .Function("Require", &Helper::Require, Defaults("", "", "", none, true))
        .Function("FormRequire", &Helper::FormRequire, Defaults("", "", "", none))
        .Function("FormUploadSingleFile", &Helper::FormUploadSingleFile, Defaults("", "", "", "", "", none))
        .Function(
            "CallBack",
            [](int reqId, Text path, int status, Text error, Text body) {
                Helper::CallBack(reqId, path, WebResponse{status, error, body});
            },
            Defaults("", 200, "", ""))
        .Function("C_LogRequire", &Helper::C_LogRequire, Defaults("", "", "", none, false))
        .Function("UpdateBySecond", &Helper::UpdateBySecond)
        .Function("Destroy", &Helper::Destroy);
}

} // namespace

void BindWebApi(const Module& globals)
{
    BindLogin(globals);
    BindRequests(globals);
}

} // namespace dischost
