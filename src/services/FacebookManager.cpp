/*
 * Runs the social login and passes its outcome to the scripts. A login ends in `AuthCallback`,
 * which either binds the token or asks for the display name, depending on a flag that is set
 * before the login. The profile query leads on to the friends query, which follows the link from
 * page to page and gathers ids until the last page publishes them. The SDK's answers are queued
 * for the main thread before they touch the manager's fields. Logins and requests do nothing until
 * the SDK is initialised.
 */
#include "services/FacebookManager.h"

#include "core/PlayerPrefsManager.h"
#include "device/Device.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "net/LoginManager.h"
#include "services/Bridge.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

using Ids = FacebookManager::Ids;

SocialSdk& Sdk()
{
    return *Global<Device>().social;
}

bool IsReady()
{
    return Sdk().IsInitialised() && Sdk().accessToken();
}

void Activate()
{
    if (!Sdk().IsInitialised())
        return;
    Sdk().ActivateApp();
    // The game has no use for the link, but the service learns from the fetch that it was followed.
    Sdk().FetchAppLink([](const std::string&) {});
}

void OnHideEngine(bool isGameShown)
{
    // Queued, because the time scale belongs to the main thread. Coming back sets it to 1,
    // whatever it was before.
    OnMainThread([isGameShown] { Global<Clock>().SetTimeScale(isGameShown ? 1 : 0); });
}

void SendRequest(AppRequest request, std::function<void(const Ids&)> onSent = {})
{
    if (!IsReady())
        return;
    request.maxRecipients = 0;
    Sdk().SendRequest(request, [onSent](const SocialAnswer& answer) {
        // An error, a cancelled dialog or an empty answer ends here without a word to the scripts.
        if (onSent && answer.error.empty() && !answer.cancelled && !answer.raw.empty())
            OnMainThread([onSent, recipients = answer.recipients] { onSent(recipients); });
    });
}

auto CallForEach(const char* function)
{
    // Makes one script call per recipient, where `InviteNonUsers` hands over the whole list in
    // one.
    return [function](const Ids& recipients) {
        for (const std::string& id : recipients)
            LuaFileManager::Call(function, id);
    };
}

} // namespace

void FacebookManager::Init()
{
    // On a repeated call the SDK is already up, so only the activation is done again.
    if (Sdk().IsInitialised())
        Activate();
    else
        Sdk().Initialise([] { OnMainThread(Activate); }, OnHideEngine);
}

bool FacebookManager::getFBConnected()
{
    return Sdk().accessToken().has_value();
}

void FacebookManager::Login()
{
    SocialSdk& sdk = Sdk();
    if (!sdk.IsInitialised())
        return;
    // The answer itself is not looked at: whether the SDK holds a token afterwards decides between
    // success and failure. The token is read here and travels with the queued call.
    sdk.LogIn({"public_profile", "email", "user_friends"}, [this, &sdk](const SocialAnswer&) {
        OnMainThread([this, token = sdk.accessToken()] { AuthCallback(token); });
    });
}

void FacebookManager::Logout()
{
    FBInfoReset();
    if (getFBConnected())
        Sdk().LogOut();
}

void FacebookManager::reLogin()
{
    Logout();
    Login();
}

void FacebookManager::GetFacebookLoginInfo()
{
    // Has to be set before the login starts, as `AuthCallback` reads it to tell the two uses
    // apart.
    isGetFacebookInfo_ = true;
    reLogin();
}

void FacebookManager::AuthCallback(const std::optional<std::string>& token)
{
    if (token)
        FacebookToken = *token;
    // The exchange clears the request whether or not there is a token, so that the next ordinary
    // login binds again. Without a token, a login made for the name alone ends silently.
    if (std::exchange(isGetFacebookInfo_, false)) {
        if (token)
            GetFacebookDisplayName();
    } else if (token) {
        LuaFileManager::Call("FacebookController.BindFaceBook", *token);
    } else {
        LuaFileManager::CallIfDefined("FacebookController.BindFaceBookFail");
    }
}

void FacebookManager::Query(Text query, void (FacebookManager::*handler)(const Json&))
{
    // The text is parsed inside the SDK's callback, and only the finished object moves to the main
    // thread. An error ends the chain: the handler never runs, and no script is told.
    Sdk().GraphGet(query, [this, handler](const SocialAnswer& answer) {
        if (!answer.error.empty())
            return;
        if (Json object = ParseAnswer(answer.raw); object.is_object())
            OnMainThread([this, handler, object = std::move(object)] { (this->*handler)(object); });
        else
            Log::Warning("FacebookManager: an answer is no JSON object");
    });
}

void FacebookManager::GetFacebookDisplayName()
{
    Query("/me?fields=id,name,picture.width(120).height(120)", &FacebookManager::FacebookNameCallback);
}

void FacebookManager::FacebookNameCallback(const Json& profile)
{
    LuaFileManager::Call("FacebookController.GetFBInfoCallback", TextOf(MemberOf(profile, "name")), FacebookToken);
}

void FacebookManager::GetFaceBookInfo()
{
    FBInfoReset();
    // With an account bound but nobody logged in, nothing is fetched and both flags stay down.
    if (LoginManager::Instance().BindedFacebook.empty())
        Logout();
    else if (getFBConnected())
        GetPlayerInfo();
}

void FacebookManager::GetPlayerInfo()
{
    Query("/me?fields=id,name,email,picture.width(120).height(120)", &FacebookManager::GetPlayerInfoCallback);
}

void FacebookManager::GetPlayerInfoCallback(const Json& profile)
{
    // Kept optional, so that the scripts can tell a missing address from an empty one;
    // `LoginManager` gets "" for both.
    const std::optional<std::string> email = TextOf(MemberOf(profile, "email"));
    GotMyUserInfo = true;
    MyName = TextOf(MemberOf(profile, "name")).value_or("");
    MyFBID = TextOf(MemberOf(profile, "id")).value_or("");
    LoginManager::Instance().FBEmailName = email.value_or("");
    // Any of the three steps may be missing. `MemberOf` gives null for a null object, so a profile
    // without a picture ends as "".
    MyIconUrl = TextOf(MemberOf(MemberOf(MemberOf(profile, "picture"), "data"), "url")).value_or("");
    PlayerPrefsManager::SetString(PlayerPrefsManager::FB_USER_ID, MyFBID);
    // Emptied before the first page is asked for, because every page appends; a second fetch would
    // otherwise list each friend twice.
    fbFriendList->clear();

    GetFacebookFriends("");
    LuaFileManager::Call("FacebookController.GetPlayerInfoCallback", Sdk().accessToken(), email);
}

void FacebookManager::GetFacebookFriends(Text next)
{
    // An empty `next` stands for the first page; otherwise it is the link that the previous page
    // gave.
    if (IsReady())
        Query(next.empty() ? "/me/friends?fields=id,name,picture.width(128).height(128)&limit=100" : next,
              &FacebookManager::FriendInfoCallback);
}

void FacebookManager::FriendInfoCallback(const Json& page)
{
    // One id for every entry, so that the list keeps the page's order and count; an entry without one gives "".
    for (const Json& entry : MemberOf(page, "data"))
        fbFriendList->push_back(TextOf(MemberOf(entry, "id")).value_or(""));

    // A page without "paging" counts as the last one, since the null leads to an empty `next`
    // below. One whose "paging" is no object ends the fetch without a report.
    const Json& paging = MemberOf(page, "paging");
    if (page.contains("paging") && !paging.is_object())
        return;
    // If 250 friends came as pages of 100, 100 and 50, the first two would carry a link and fetch
    // on, and the third would set the flag.
    if (const std::string next = TextOf(MemberOf(paging, "next")).value_or(""); next.empty())
        isGetAllFriendsInfo_ = true;
    else
        GetFacebookFriends(next);
    CompleteFriendList();
}

void FacebookManager::CompleteFriendList()
{
    if (!isGetAllFriendsInfo_)
        return;
    // A copy, so that clearing the gathered list for the next fetch leaves the published one
    // alone.
    FriendsFacebookID = *fbFriendList;
    GotMyFriendsInfo = true;
    LuaFileManager::Call("LFriendManager.postFriendInfo");
}

void FacebookManager::InviteNonUsers(Text message)
{
    SendRequest({.message = message, .filters = {"app_non_users"}}, [](const Ids& recipients) {
        LuaFileManager::Call("FacebookController.OnSendInviteSuccess", recipients);
    });
}

void FacebookManager::RequestAppUsers(Text message)
{
    SendRequest({.message = message, .filters = {"app_users"}}, CallForEach("FacebookController.OnSendRequestSuccess"));
}

void FacebookManager::RequestSingleFriend(Text userId, Text message)
{
    SendGiftRequest({userId}, message);
}

void FacebookManager::SendGiftRequest(const Ids& userIds, Text message)
{
    // No `onSent` is given, so the scripts hear nothing of these requests, nor of those from
    // `RequestSingleFriend`.
    SendRequest({.message = message, .recipients = userIds});
}

void FacebookManager::SendBattleRequest(Text userId, Text message)
{
    SendRequest({.message = message, .recipients = {userId}},
                CallForEach("FacebookController.OnSendBattleRequestSuccess"));
}

void FacebookManager::SendGameRequest()
{
    if (Sdk().IsInitialised())
        Sdk().SendRequest({.message = "test message",
                           .recipients = {"app_users"},
                           .actionType = "send",
                           .data = "test data",
                           .title = "test title"},
                          {});
}

void FacebookManager::UpdateOnlineState(int state)
{
    LuaFileManager::Call("FacebookController.ReportMyState", state, std::string());
}

} // namespace dischost
