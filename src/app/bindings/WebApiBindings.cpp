/*
 * Exposes login state and the HTTP request functions to Lua. BindWebApi registers LoginManager,
 * then the WebForm type and HttpRequestHelper. Requests go straight to the helper's functions,
 * with Defaults settling which arguments may be nil or left out. Two lambdas convert between
 * script and C++ shapes: one wraps form fields in a WebForm, the other packs loose values into a
 * WebResponse.
 */
#include "app/bindings/Areas.h"
#include "net/HttpRequestHelper.h"
#include "net/LoginManager.h"

namespace dischost {
namespace {

using Text = HttpRequestHelper::Text;

/// The script side of a form.
struct WebForm {
    // Scripts can't read the fields themselves; they see just the encoded bytes, through the data
    // property.
    WebFields fields;
};

void BindLogin(const Module& globals)
{
    // Tokens are reached through functions, while the login flags and email texts are static
    // fields that belong to no instance.
    globals.Static("LoginManager")
        .Function("GetBraskToken()", &LoginManager::GetBraskToken)
        .Function("SetBraskToken(token)", &LoginManager::SetBraskToken)
        .Function("GetFireBaseToken()", &LoginManager::GetFireBaseToken)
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
    // The form is encoded again at each read of data, so a script that needs the bytes repeatedly
    // should keep the result.
    globals.Path("Engine").Class<WebForm>("WebForm").ReadOnly(
        "data", [](WebForm& form) { return ByteArray{EncodeForm(form.fields)}; });

    // Every argument must be given but `bPost` and `clear`, and any text may be nil.
    using Helper = HttpRequestHelper;
    // Defaults line up with the last parameters. In CallBack the four entries cover path, status,
    // error and body: a nil path, error or body becomes empty text, status is required, and reqId
    // has no default. Leaving out bPost gives true, and leaving out clear gives false.
    globals.Static("HttpRequestHelper")
        .StaticField("NetworkErrorCode", &Helper::NetworkErrorCode)
        .Function("EngineRequire(url, method, args, reqId, bPost)", &Helper::EngineRequire,
                  Defaults("", "", "", kRequired, true))
        .Function("Engine_Require(url, method, args, reqId, bPost)", &Helper::Engine_Require,
                  Defaults("", "", "", kRequired, true))
        .Function("C_Require(url, method, args, callBack)", &Helper::C_Require, Defaults("", "", "", kRequired))
        .Function("IC_Require(url, method, args, callBack)", &Helper::IC_Require, Defaults("", "", "", kRequired))
        .Function("Post_FormRequire(url, method, args, reqEnum, reqId)", &Helper::Post_FormRequire,
                  Defaults("", "", "", kRequired, kRequired))
        .Function("IPost_FormRequire(url, method, args, reqEnum, reqId)", &Helper::IPost_FormRequire,
                  Defaults("", "", "", kRequired, kRequired))
        .Function(
            "generateFormByParams(args)", [](Text args) { return WebForm{Helper::generateFormByParams(args)}; },
            Defaults(IfNil("")))
        .Function("Require(url, method, args, reqId, bPost)", &Helper::Require, Defaults("", "", "", kRequired, true))
        .Function("FormRequire(url, method, args, reqId)", &Helper::FormRequire, Defaults("", "", "", kRequired))
        .Function("FormUploadSingleFile(url, method, keyName, fileName, filePath, reqId)",
                  &Helper::FormUploadSingleFile, Defaults("", "", "", "", "", kRequired))
        .Function(
            "CallBack(reqId, path, status, error, body)",
            [](int reqId, Text path, int status, Text error, Text body) {
                // The three loose values become one WebResponse in the order status, error, body.
                // Error and body share a type, so swapping them would still compile.
                Helper::CallBack(reqId, path, WebResponse{status, error, body});
            },
            Defaults(IfNil(""), kRequired, IfNil(""), IfNil("")))
        .Function("C_LogRequire(url, method, args, callBack, clear)", &Helper::C_LogRequire,
                  Defaults("", "", "", kRequired, false))
        .Function("UpdateBySecond()", &Helper::UpdateBySecond)
        .Function("Destroy()", &Helper::Destroy);
}

} // namespace

void BindWebApi(const Module& globals)
{
    BindLogin(globals);
    BindRequests(globals);
}

} // namespace dischost
