/*
 * Registers the messaging, attribution, social, sign-in, web view and advert services with the
 * script environment. BindServices hands one Module to a helper per service, and each helper opens
 * a class or a static table there and chains its members onto it. Where a native signature fits
 * the script's call, the binding names the function directly; elsewhere a small lambda drops,
 * converts or wraps arguments before it forwards the call. No state is kept here: fields and
 * properties read and write the managers' own members, so scripts and native code see the same
 * values.
 */
#include "app/bindings/Areas.h"
#include "engine/render/Texture.h"
#include "services/AppleSignInManager.h"
#include "services/AppsFlyerTrackerCallbacks.h"
#include "services/FacebookManager.h"
#include "services/FirebaseManager.h"
#include "services/GoogleAdsListener.h"
#include "services/WebViewManager.h"

namespace dischost {
namespace {

using Text = const std::string&;

// The lambdas take the instance because a script calls these as methods, then go to static
// functions of the manager without using it. Whatever a script passes to OnMessageReceived is
// dropped, and the manager gets an empty message in its place.
void BindMessaging(const Module& globals)
{
    using Manager = FirebaseManager;
    // Both OnTokenReceived overloads take two arguments, so the type of the second one tells them
    // apart: a text is the token itself, while a table is read for its "Token" entry. A call with
    // "abc" and a call with {Token = "abc"} therefore both reach the manager as "abc".
    // WaitForTokenReceived moves the returned task into a shared_ptr, which keeps it alive for as
    // long as a script holds the result.
    globals.Class<Manager>("FirebaseManager")
        .Constructor<>()
        .Instance()
        .Method("InitFirebaseMessage()", &Manager::InitFirebaseMessage)
        .Method("RemoveFirebaseMessage()", &Manager::RemoveFirebaseMessage)
        .Method("OnMessageReceived(sender, event)",
                [](Manager&, LuaValue, LuaValue) { Manager::OnMessageReceived({}); })
        .Method("OnTokenReceived(sender, token)",
                [](Manager&, LuaValue, Text token) { Manager::OnTokenReceived(token); })
        .Method(
            "OnTokenReceived(sender, event)",
            [](Manager&, LuaValue, LuaTableRef event) { Manager::OnTokenReceived(event.Get<std::string>("Token")); })
        .Method("WaitForTokenReceived(token)",
                [](Manager&, Text token) { return std::make_shared<Task>(Manager::WaitForTokenReceived(token)); })
        .Function("InitFirebasePurchase()", &Manager::InitFirebasePurchase);
}

// Of the service's answers, a successful conversion is the one passed on to the tracker. The
// others are bound to lambdas with empty bodies, so that a call by name still finds a method and
// does nothing.
void BindAttribution(const Module& globals)
{
    using Tracker = AppsFlyerTrackerCallbacks;
    // The service's answers take no action. Each carries one text, which may be nil.
    const auto ignore = [](Tracker&, Text) {};
    // A const std::string& cannot stand for nil, so nil has to become a text before the lambda is
    // entered: onAppOpenAttribution(nil) arrives as "". The four methods that carry a text share
    // this object.
    const Defaults text(IfNil(""));
    // The fields isDebug and getConversionData belong to each component, while StartFinished and
    // instance live in Tracker::Statics and are shared by all of them. StopAppsflyerSDK is static
    // in the tracker too, hence the lambda that discards the instance.
    globals.Class<Tracker, Component>("AppsFlyerTrackerCallbacks")
        .Function("Init()", &Tracker::Init)
        .Method("StopAppsflyerSDK(isStop)", [](Tracker&, bool isStop) { Tracker::StopAppsflyerSDK(isStop); })
        .Method(
            "onConversionDataSuccess(conversion)",
            [](Tracker&, Text conversion) { Tracker::onConversionDataSuccess(conversion); }, text)
        .Method("onConversionDataFail(error)", ignore, text)
        .Method("onAppOpenAttribution(result)", ignore, text)
        .Method("onAppOpenAttributionFailure(error)", ignore, text)
        .Method("checkAttributionUploadState()", [](Tracker&) {})
        .Field("isDebug", &Tracker::isDebug)
        .Field("getConversionData", &Tracker::getConversionData)
        .StaticField("StartFinished", &Tracker::Statics::StartFinished)
        .StaticField("instance", &Tracker::Statics::instance);
}

// Unlike the classes around it, this manager is bound as a static table: scripts call its
// functions without an instance and have nothing to construct.
void BindSocial(const Module& globals)
{
    using Manager = FacebookManager;
    // Login results such as MyFBID and GotMyUserInfo are read-only to scripts, whereas the token
    // and the friend lists can be assigned. GetFacebookFriends turns a nil `next` into an empty
    // text. ResetFacebookFriends has an empty body, so calling it leaves the friend lists as they
    // are.
    globals.Static("FacebookManager")
        .Function("Init()", &Manager::Init)
        .Function("getFBConnected()", &Manager::getFBConnected)
        .Function("FBInfoReset()", &Manager::FBInfoReset)
        .Function("Login()", &Manager::Login)
        .Function("GetFacebookLoginInfo()", &Manager::GetFacebookLoginInfo)
        .Function("Logout()", &Manager::Logout)
        .Function("reLogin()", &Manager::reLogin)
        .Function("GetFacebookDisplayName()", &Manager::GetFacebookDisplayName)
        .Function("GetFaceBookInfo()", &Manager::GetFaceBookInfo)
        .Function("GetPlayerInfo()", &Manager::GetPlayerInfo)
        .Function("GetFacebookFriends(next)", &Manager::GetFacebookFriends, Defaults(IfNil("")))
        .Function("ResetFacebookFriends()", [] {})
        .Function("InviteNonUsers(message)", &Manager::InviteNonUsers)
        .Function("RequestAppUsers(message)", &Manager::RequestAppUsers)
        .Function("RequestSingleFriend(userId, message)", &Manager::RequestSingleFriend)
        .Function("SendGiftRequest(userIds, message)", &Manager::SendGiftRequest)
        .Function("SendBattleRequest(userId, message)", &Manager::SendBattleRequest)
        .Function("SendGameRequest()", &Manager::SendGameRequest)
        .Function("UpdateOnlineState(state)", &Manager::UpdateOnlineState)
        .StaticField("FriendsFacebookID", &Manager::FriendsFacebookID)
        .StaticField("fbFriendList", &Manager::fbFriendList)
        .StaticField("FacebookToken", &Manager::FacebookToken)
        .StaticProperty("Friends", &Manager::Friends,
                        [](std::optional<decltype(Manager::Friends)> friends) {
                            // The setter takes an optional so that a script may assign nil, which
                            // ends up as a null list here. With the bare type of Friends as the
                            // parameter, that case would depend on how the type itself converts
                            // from nil.
                            Global<Manager>().Friends = friends.value_or(nullptr);
                        })
        .StaticField("FriendImages", &Manager::FriendImages)
        .StaticReadOnly("GotMyUserInfo", &Manager::GotMyUserInfo)
        .StaticReadOnly("GotMyFriendsInfo", &Manager::GotMyFriendsInfo)
        .StaticReadOnly("MyFBID", &Manager::MyFBID)
        .StaticReadOnly("MyName", &Manager::MyName)
        .StaticReadOnly("MyIconUrl", &Manager::MyIconUrl);
}

void BindAppleSignIn(const Module& globals)
{
    using Manager = AppleSignInManager;
    // No members are added, so the class gives the service a type name under Engine while the
    // calls themselves go through AppleSignInManager.
    globals.Path("Engine").Class<AppleSignInService>("AppleSignInService");
    // Both sign-in functions take a `step` and are bound directly, without the integer conversion
    // that loadAppleWebView makes for its own step. AppleUserIdKey is converted to std::string, so
    // the script's constant is a text whatever type the manager declares it with.
    globals.Static("AppleSignInManager")
        .Function("init()", &Manager::init)
        .Function("appleSignInUpdate()", &Manager::appleSignInUpdate)
        .Function("SignInWithApple(step)", &Manager::SignInWithApple)
        .Function("AttemptQuickLogin(step)", &Manager::AttemptQuickLogin)
        .Function("CheckCredentialStatusForUserId(userId)", &Manager::CheckCredentialStatusForUserId)
        .StaticField("_signInService", &Manager::_signInService)
        .StaticField("apple_auth", &Manager::apple_auth)
        .Constant("AppleUserIdKey", std::string(Manager::AppleUserIdKey));
}

// The enum and the web view's class are registered ahead of the manager whose members use them.
void BindWebSignIn(const Module& globals)
{
    using Manager = WebViewManager;
    globals.Path("Engine").Enum<StepType>("StepType");
    globals.Path("Engine").Class<WebViewObject, Component>("WebViewObject");
    // Manager::Instance() yields something that can be assigned to, so the same call serves the
    // getter and the setter of "Instance". _WebView() is likewise an accessor, and the lambda
    // returns the address of its result: a script works on the manager's own web view and not on a
    // copy, and must not use it after that object is gone.
    globals.Class<Manager, Component>("WebViewManager")
        .StaticProperty(
            "Instance", [] { return Manager::Instance(); }, [](Manager* manager) { Manager::Instance() = manager; })
        .Field("Step", &Manager::Step)
        .Field("isOpenWebView", &Manager::isOpenWebView)
        .Field("buttonTexture", &Manager::buttonTexture)
        .ReadOnly("_WebView", [](Manager& manager) { return &manager._WebView(); })
        .Method("loadAppleWebView(step, url, backUrl)",
                [](Manager& manager, int step, Text url, Text backUrl) {
                    // Scripts pass the step as a plain integer, and the cast is what turns it into
                    // the StepType that the manager expects.
                    manager.loadAppleWebView(static_cast<StepType>(step), url, backUrl);
                })
        .Method("loadURL(url)", &Manager::loadURL)
        .Method("CloseWebView()", &Manager::CloseWebView)
        .Method("readurl(url)", [](Manager&, Text url) { return Manager::readurl(url); });
}

/// Raised by a script, an advert's event has the unit id for its sender, and whatever else is passed is ignored.
template <void (*Handler)(Text)>
void RaiseRewarded(GoogleAdsListener&, Text unitId, LuaValues)
{
    // The handler is a template argument and not a captured value, so each event gets a plain
    // function of its own whose address can be given to Method.
    Handler(unitId);
}

// The counterpart for events without a unit id. The sender falls into LuaValues with the rest, so
// any number of arguments is accepted, including none.
template <void (*Handler)()>
void Raise(GoogleAdsListener&, LuaValues)
{
    Handler();
}

// Besides requesting and showing adverts, scripts can raise the listener's events themselves,
// through the same static handlers that are named here as template arguments.
void BindAdverts(const Module& globals)
{
    using Ads = GoogleAdsListener;
    // The two flags are read with load() inside lambdas, so a script receives a plain bool and not
    // the flag object. IsVideoRewarded can also be written, which lets a script reset it;
    // IsGoogleAdsInited cannot.
    globals.Class<Ads>("GoogleAdsListener")
        .Instance()
        .ReadOnly("IsGoogleAdsInited", [](Ads& ads) { return ads.IsGoogleAdsInited.load(); })
        .Property(
            "IsVideoRewarded", [](Ads& ads) { return ads.IsVideoRewarded.load(); },
            [](Ads& ads, bool rewarded) { ads.IsVideoRewarded = rewarded; })
        .Method("Init()", &Ads::Init)
        .Method("InitRewardedAds(unitId)", &Ads::InitRewardedAds)
        .Method("ClearRewardedAds()", &Ads::ClearRewardedAds)
        .Method("RequestRewardedVideo()", &Ads::RequestRewardedVideo)
        .Method("ShowVideo()", &Ads::ShowVideo)
        .Method("IsVideoLoaded()", &Ads::IsVideoLoaded)
        .Method("RequestInterstitial(unitId)", &Ads::RequestInterstitial)
        .Method("IsInterstitialLoaded()", &Ads::IsInterstitialLoaded)
        .Method("ShowInterstitial()", &Ads::ShowInterstitial)
        .Method("HandleRewardedAdLoaded(unitId, ...)", &RaiseRewarded<Ads::HandleRewardedAdLoaded>)
        .Method("HandleRewardedAdFailedToLoad(unitId, ...)", &RaiseRewarded<Ads::HandleRewardedAdFailedToLoad>)
        .Method("HandleRewardedAdOpening(unitId, ...)", &RaiseRewarded<Ads::HandleRewardedAdOpening>)
        .Method("HandleRewardedAdFailedToShow(unitId, ...)", &RaiseRewarded<Ads::HandleRewardedAdFailedToShow>)
        .Method("HandleRewardedAdClosed(unitId, ...)", &RaiseRewarded<Ads::HandleRewardedAdClosed>)
        .Method("HandleUserEarnedReward(unitId, ...)", &RaiseRewarded<Ads::HandleUserEarnedReward>)
        .Method("HandleAdPaidEvent(unitId, value, currency, precision)",
                [](Ads&, Text unitId, std::int64_t value, Text currency, int precision) {
                    // A paid event has four typed arguments that all matter, so it has its own
                    // lambda and does not use RaiseRewarded, which would keep the unit id and lose
                    // the value, currency and precision.
                    Ads::HandleAdPaidEvent(unitId, value, currency, precision);
                })
        .Method("HandleRewardBasedVideoLeftApplication(...)", &Raise<Ads::HandleRewardBasedVideoLeftApplication>)
        .Method("HandleInterstitialLoaded(...)", &Raise<Ads::HandleInterstitialLoaded>)
        .Method("HandleInterstitialFailedToLoad(...)", &Raise<Ads::HandleInterstitialFailedToLoad>)
        .Method("HandleInterstitialOpened(...)", &Raise<Ads::HandleInterstitialOpened>)
        .Method("HandleInterstitialClosed(...)", &Raise<Ads::HandleInterstitialClosed>)
        .Method("HandleInterstitialLeftApplication(...)", &Raise<Ads::HandleInterstitialLeftApplication>);
}

} // namespace

// The helpers register separate names and pass nothing to one another. Since the scripting
// reference lists classes in their order of registration, moving a call here moves its classes
// there.
void BindServices(const Module& globals)
{
    BindMessaging(globals);
    BindAttribution(globals);
    BindSocial(globals);
    BindAppleSignIn(globals);
    BindWebSignIn(globals);
    BindAdverts(globals);
}

} // namespace dischost
