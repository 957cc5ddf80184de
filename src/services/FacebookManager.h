#pragma once

#include "device/SocialSdk.h"
#include "engine/base/Json.h"
#include "script/LuaRef.h"

namespace dischost {

class Texture;

/// The social login, the player's profile and friends, and requests to them: `Global<FacebookManager>()`. The scripts
/// hear the results in `FacebookController` and `LFriendManager`. Main thread only: every answer is brought there.
class FacebookManager {
public:
    using Text = const std::string&;
    using Ids = std::vector<std::string>;

    bool GotMyUserInfo = false;
    bool GotMyFriendsInfo = false;
    std::string MyFBID;
    std::string MyName;
    std::string MyIconUrl;
    /// Of the last login. It belongs in no log.
    std::string FacebookToken;
    /// The friends gathered so far; never null.
    std::shared_ptr<Ids> fbFriendList = std::make_shared<Ids>();
    /// The same once the list has been complete.
    std::optional<Ids> FriendsFacebookID;

    /// These two are the scripts' own.
    std::shared_ptr<std::vector<LuaValue>> Friends;
    std::shared_ptr<std::map<std::string, std::shared_ptr<Texture>>> FriendImages =
        std::make_shared<decltype(FriendImages)::element_type>();

    void Init();
    static bool getFBConnected();
    void FBInfoReset() { GotMyUserInfo = GotMyFriendsInfo = false; }

    void Login();
    void Logout();
    void reLogin();
    /// Logs in afresh, to report the account's name instead of binding it.
    void GetFacebookLoginInfo();
    void GetFacebookDisplayName();

    /// Reads the profile and then the friends, or logs out when no account is bound.
    void GetFaceBookInfo();
    void GetPlayerInfo();
    /// From the page at `next`, or from the first, to the last.
    void GetFacebookFriends(Text next);

    /// These five need a user who is logged in.
    static void InviteNonUsers(Text message);
    static void RequestAppUsers(Text message);
    static void RequestSingleFriend(Text userId, Text message);
    static void SendGiftRequest(const Ids& userIds, Text message);
    static void SendBattleRequest(Text userId, Text message);
    /// A fixed request for trying the service out.
    static void SendGameRequest();

    static void UpdateOnlineState(int state);

private:
    /// `handler` gets the answer unless it is an error or unreadable.
    void Query(Text query, void (FacebookManager::*handler)(const Json&));

    void AuthCallback(const std::optional<std::string>& token);
    void FacebookNameCallback(const Json& profile);
    void GetPlayerInfoCallback(const Json& profile);
    void FriendInfoCallback(const Json& page);
    void CompleteFriendList();

    bool isGetFacebookInfo_ = false;
    /// Stays set, so that later fetches report after every page.
    bool isGetAllFriendsInfo_ = false;
};

} // namespace dischost
