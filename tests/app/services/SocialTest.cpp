/*
 * Runs the Facebook scripts against a double that notes each request and keeps its callback. A
 * test makes a Lua call, checks the noted request, then gives the answer on another thread, as a
 * real SDK may, and compares what the scripts hear once the frames have gone on. A query that
 * leads to another one needs one answer for each step. The flags for being initialised and logged
 * in belong to the double, so a test sets them itself before it answers.
 */
#include "ServicesTest.h"
#include "core/PlayerPrefsManager.h"
#include "device/SocialSdk.h"
#include "engine/base/Clock.h"
#include "services/GoogleAdsListener.h"

#include <fmt/ranges.h>

namespace dischost {
namespace {

struct FakeSocial : SocialSdk, CallLog {
    // Atomic because a callback on another thread may lead to a read while the test's thread goes
    // on with the frames.
    std::atomic<bool> initialised = false, loggedIn = false;
    std::function<void()> onInitialised;
    std::function<void(bool)> onShown;
    // Shared by logins, queries and requests, so an unanswered one is lost when the next arrives.
    Callback pending;

    void Initialise(std::function<void()> done, std::function<void(bool)> shown) override
    {
        onInitialised = done;
        onShown = shown;
    }
    bool IsInitialised() const override { return initialised; }
    void ActivateApp() override { Note("activate"); }
    void FetchAppLink(std::function<void(Text)>) override { Note("link"); }
    void LogIn(const std::vector<std::string>& permissions, Callback done) override
    {
        Note("login:{}", fmt::join(permissions, ","));
        pending = done;
    }
    void LogOut() override { loggedIn = false; }
    std::optional<std::string> accessToken() const override
    {
        return loggedIn ? std::optional<std::string>("token") : std::nullopt;
    }
    void GraphGet(Text query, Callback done) override
    {
        Note("{}", query);
        pending = done;
    }
    void SendRequest(const AppRequest& request, Callback done) override
    {
        Note("{}:{}:{}", request.message, fmt::join(request.recipients, ","), fmt::join(request.filters, ","));
        pending = done;
    }
    void LogEvent(Text, std::optional<float>, const std::map<std::string, std::string>&) override
    {
        // An event that reaches the double throws, and the service must keep that from the script
        // that logged it.
        throw std::runtime_error("refused");
    }
    void LogPurchase(float amount) override { Note("purchase:{}", amount); }
};

struct Social : ServicesTest {
    std::shared_ptr<FakeSocial> sdk = Install<FakeSocial>(&Device::social);

    Social() { StartScripts(); }

    // Gives the answer to the waiting callback and returns what the scripts heard. With nothing
    // waiting, it only runs the frames.
    std::string Answer(const SocialAnswer& answer) const
    {
        // The slot is emptied on the test's thread before the other one starts, so a follow-up
        // request made by the callback is kept for the next Answer. The answer can be captured by
        // reference because the call waits for the thread to end.
        FromAnotherThread([&answer, done = std::exchange(sdk->pending, {})] {
            if (done)
                done(answer);
        });
        return Heard();
    }
};

TEST_F(Social, StartsAndLogsIn)
{
    // The SDK is not ready yet, so neither the login nor the purchase may be noted; the first Take
    // below shows only what initialising adds.
    Lua("FacebookManager.Login() LogHelper.LogFacebookPurchaseEvent(1) LogHelper.LogFacebookEvent('swallowed')");
    sdk->initialised = true;
    FromAnotherThread(sdk->onInitialised);
    EXPECT_EQ(sdk->Take(), "activate link");
    Lua("FacebookManager.Init()");
    EXPECT_EQ(sdk->Take(), "activate link");
    // The clock stops while the SDK covers the game and runs again afterwards. The order false,
    // true leaves it running for the rest of the test.
    for (const bool shown : {false, true}) {
        FromAnotherThread([&] { sdk->onShown(shown); });
        EXPECT_EQ(Global<Clock>().timeScale(), shown ? 1 : 0);
    }

    Lua("FacebookManager.Login()");
    EXPECT_EQ(sdk->Take(), "login:public_profile,email,user_friends");
    EXPECT_EQ(Answer({.cancelled = true}), "FacebookController.BindFaceBookFail()");
    Lua("FacebookManager.GetFacebookLoginInfo()");
    // Unlike a cancelled Login, a cancelled GetFacebookLoginInfo tells the scripts nothing.
    EXPECT_EQ(Answer({.cancelled = true}), "");
    Lua("FacebookManager.Login()");
    sdk->loggedIn = true;
    EXPECT_EQ(Answer({}), "FacebookController.BindFaceBook(token)");

    Lua("FacebookManager.GetFacebookLoginInfo() assert(not FacebookManager.getFBConnected())");
    // The call has left the account disconnected, so the flag is raised again before the login is
    // answered. The empty answer completes the login and is silent; the next one answers the query
    // for the name.
    sdk->loggedIn = true;
    EXPECT_EQ(Answer({}), "");
    EXPECT_EQ(Answer({.raw = R"({"name": "Ann"})"}), "FacebookController.GetFBInfoCallback(Ann,token)");
    Lua("FacebookManager.UpdateOnlineState(2) assert(heard[1] == 'FacebookController.ReportMyState(2,)')");
    Lua("FacebookManager.GetFaceBookInfo() assert(not FacebookManager.getFBConnected(), 'no account is bound')");
}

TEST_F(Social, AnswersKeepTheirPlaceAmongThoseOfOtherServices)
{
    sdk->initialised = sdk->loggedIn = true;
    Lua("FacebookManager.Login()");
    // Both services are called in turn on one thread. If each kept a queue of its own, the login
    // could come out before or after both advertisement calls instead of between them.
    FromAnotherThread([login = std::exchange(sdk->pending, {})] {
        GoogleAdsListener::HandleInterstitialLoaded();
        login({});
        GoogleAdsListener::HandleInterstitialClosed();
    });
    EXPECT_EQ(Heard(), "AdsController.HandleInterstitialLoaded() FacebookController.BindFaceBook(token) "
                       "AdsController.HandleInterstitialClosed()");
}

TEST_F(Social, ReadsTheProfileAndTheFriendsPageByPage)
{
    sdk->initialised = sdk->loggedIn = true;
    // An answer with an error is refused even though its body parses, and so is a body that is not
    // JSON. Neither may mark the profile as read.
    for (const SocialAnswer& bad : {SocialAnswer{.error = "offline", .raw = "{}"}, SocialAnswer{.raw = "<html>"}}) {
        Lua("LoginManager.BindedFacebook = 'yes' FacebookManager.GetFaceBookInfo()");
        EXPECT_EQ(Answer(bad), "");
    }
    Lua("assert(not FacebookManager.GotMyUserInfo) FacebookManager.GetFaceBookInfo()");
    // Drops the profile queries so far, so that the later Take shows only those for friends.
    sdk->Take();
    EXPECT_EQ(Answer({.raw = R"({"id": "1", "name": "Ann", "email": "a@b"})"}),
              "FacebookController.GetPlayerInfoCallback(token,a@b)");
    EXPECT_EQ(PlayerPrefsManager::GetString("FB_USER_ID"), "1");
    // A page with a next address is followed by a query for exactly that address, and the scripts
    // hear nothing until the last page is in.
    EXPECT_EQ(Answer({.raw = R"({"data": [{"id": "2"}, {"id": "3"}], "paging": {"next": "page2"}})"}), "");
    // A friend whose id is null or missing keeps its place with an empty id, so the ids read
    // "2,3,,,4" and both lists have five entries.
    EXPECT_EQ(Answer({.raw = R"({"data": [{"id": null}, {"name": "Bo"}, {"id": "4"}], "paging": {}})"}),
              "LFriendManager.postFriendInfo()");
    EXPECT_EQ(sdk->Take(), "/me/friends?fields=id,name,picture.width(128).height(128)&limit=100 page2");
    Lua(R"(local f = FacebookManager
           assert(table.concat(f.FriendsFacebookID, ",") == "2,3,,,4" and f.GotMyFriendsInfo and #f.fbFriendList == 5)
           assert(f.MyName == "Ann" and f.MyIconUrl == "" and LoginManager.FBEmailName == "a@b")
           assert(f.Friends == nil) f.Friends = {1} assert(#f.Friends == 1) f.Friends = nil assert(f.Friends == nil)
           f.GetPlayerInfo())");

    Answer({.raw = R"({"id": "1", "picture": {"data": {"url": "face"}}})"});
    // A page without friends ends the reading even though it names a next one, which would
    // otherwise be asked for again and again. The list from the first reading is replaced, so it
    // ends up empty.
    EXPECT_EQ(Answer({.raw = R"({"data": [], "paging": {"next": "page2"}})"}), "LFriendManager.postFriendInfo()");
    EXPECT_EQ(Answer({.raw = R"({"data": [], "paging": 5})"}), "");
    Lua("assert(FacebookManager.MyIconUrl == 'face' and #FacebookManager.FriendsFacebookID == 0)");
}

TEST_F(Social, ReportsTheRequestsThatWereSent)
{
    sdk->initialised = true;
    // Nothing may be sent without a login. A request noted here would show up in the Take of the
    // first row below.
    Lua("FacebookManager.InviteNonUsers('not logged in')");
    sdk->loggedIn = true;
    const SocialAnswer sent{.raw = "{}", .recipients = {"7", "8"}};
    // Requests are noted as message:recipients:filters. An invitation reports its recipients in
    // one call, even when there are none, while RequestAppUsers and SendBattleRequest make one
    // call for each. A cancelled, failed or wholly empty answer reports nothing. SendGameRequest
    // passes app_users as a recipient, where RequestAppUsers passes it as a filter.
    const struct {
        const char *call, *request;
        SocialAnswer answer;
        const char* heard;
    } cases[] = {
        {"InviteNonUsers('hi')", "hi::app_non_users", sent, "FacebookController.OnSendInviteSuccess({7,8})"},
        {"InviteNonUsers('hi')", "hi::app_non_users", {.raw = "{}"}, "FacebookController.OnSendInviteSuccess({})"},
        {"InviteNonUsers('hi')", "hi::app_non_users", {.cancelled = true, .raw = "{}"}, ""},
        {"InviteNonUsers('hi')", "hi::app_non_users", {.error = "no", .raw = "{}"}, ""},
        {"InviteNonUsers('hi')", "hi::app_non_users", {}, ""},
        {"RequestAppUsers('hi')", "hi::app_users", sent,
         "FacebookController.OnSendRequestSuccess(7) FacebookController.OnSendRequestSuccess(8)"},
        {"SendBattleRequest('7', 'hi')", "hi:7:", sent,
         "FacebookController.OnSendBattleRequestSuccess(7) FacebookController.OnSendBattleRequestSuccess(8)"},
        {"SendGiftRequest({'7', '8'}, 'hi')", "hi:7,8:", sent, ""},
        {"RequestSingleFriend('7', 'hi')", "hi:7:", sent, ""},
        {"SendGameRequest()", "test message:app_users:", sent, ""},
    };
    for (const auto& c : cases) {
        Lua(std::string("FacebookManager.") + c.call);
        EXPECT_EQ(sdk->Take(), c.request);
        EXPECT_EQ(Answer(c.answer), c.heard) << c.call;
    }
}

} // namespace

} // namespace dischost
