/*
 * Checks what the services do on the desktop, where device calls end in a journal file or in a
 * failure that the scripts hear some frames later. Most tests call Lua, then compare either the
 * noted script calls or the journal's lines. Reading the journal through the fixture empties it,
 * so a test first discards the entries of the launch and then sees just its own. The last two
 * tests cover the locale and the arithmetic on price texts.
 */
#include "ServicesTest.h"
#include "device/desktop/DesktopAndroid.h"
#include "device/desktop/Journal.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Bitmap.h"
#include "engine/storage/Files.h"
#include "services/NativeIAPUtils.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

/// The desktop's Android, but for an activity that knows the package "chat" and fails on "broken".
struct AndroidWithChat : AndroidBridge {
    // One object plays the activity, the package manager and the launch intent, so
    // getPackageManager and a successful lookup both return it. Other methods go to the desktop's
    // own activity, which keeps startActivity in the journal.
    struct FakeActivity : AndroidObject, std::enable_shared_from_this<FakeActivity> {
        AndroidValue Get(const std::string&) override { Fail("no such field"); }
        AndroidValue Call(const std::string& method, const std::vector<AndroidValue>& arguments) override
        {
            if (method == "getPackageManager")
                return shared_from_this();
            if (method != "getLaunchIntentForPackage")
                return DesktopAndroid().Activity().As<std::shared_ptr<AndroidObject>>()->Call(method, arguments);
            // The throw is an operand of the conditional, so the expression still has the
            // pointer's type. A package other than "chat" raises the error here.
            return arguments.at(0).As<std::string>() == "chat" ? shared_from_this()
                                                               : throw std::runtime_error("broken");
        }
    };

    AndroidValue Class(const std::string& name) override { return DesktopAndroid().Class(name); }
    AndroidValue New(const std::string& name) override { return DesktopAndroid().New(name); }
    AndroidValue Activity() override { return std::make_shared<FakeActivity>(); }
    AndroidValue PlayerView() override { return {}; }
};

struct Desktop : ServicesTest {
    // Built after the base constructor has launched the host, because the path depends on its data
    // folder.
    std::string journalPath = fmt::format("{}/{}", Global<Application>().dataFolder, Journal::kPath);

    /// The values of each line but its time. Empties the journal.
    std::vector<std::string> TakeJournal() const
    {
        std::vector<std::string> entries;
        // A missing journal reads as empty text and gives no entries.
        const std::string text = Files::TryRead(journalPath).value_or("");
        for (const std::string_view line : SplitNonEmpty(text, "\n")) {
            // A line that was cut off or split by a raw line break does not parse, and the
            // exception fails the test.
            Json entry = Json::parse(line);
            entry.erase("time");
            std::string& values = entries.emplace_back();
            // Quotes are stripped from the dumped values, nested ones included, so an object reads
            // as {Action:ACTION_SEND}.
            for (const Json& value : entry)
                values.append(values.empty() ? "" : " ").append(ReplaceAll(value.dump(), "\"", ""));
        }
        Files::Remove(journalPath);
        return entries;
    }
};

TEST_F(Desktop, AFirstLaunchLeavesGameStartInAJournalOfBoundedSize)
{
    StartScripts();
    EXPECT_THAT(TakeJournal(), ElementsAre("analytics event game_start {}"));
    EXPECT_FALSE(Eval<std::string>("SystemInfoHelper.getLanguage()").empty()) << "stored at the launch";

    // Each value is 200 bytes, half of them the byte 255, which is not valid UTF-8, and half line
    // breaks that would split an entry if written raw. The last event alone has a name of a
    // million bytes.
    Lua(R"(for i = 1, 1000 do LogHelper.LogFirebaseEvent("e", "k", ("\255\n"):rep(100)) end
           LogHelper.LogFirebaseEvent(("x"):rep(1e6)))");
    EXPECT_LE(Files::Read(journalPath).size(), Journal::kMaxFileSize);
    const std::vector<std::string> entries = TakeJournal();
    ASSERT_GT(entries.size(), 100u);
    // The oversized event still leaves a valid line, with true where the event's data would be.
    EXPECT_EQ(entries.back(), "analytics event true");
}

TEST_F(Desktop, NothingSucceedsAndTheScriptsHearSoLater)
{
    // Set before the scripts start, so that they run as on iOS from their first line.
    Global<Application>().platform = Platform::Ios;
    StartScripts();
    const std::pair<const char*, const char*> cases[] = {
        {"FacebookManager.Login()", "FacebookController.BindFaceBookFail()"},
        {"AppleSignInManager.init() AppleSignInManager.SignInWithApple('Login')", "AppleLoginManager.BindAppleFail()"},
        {"WebViewManager.Instance:loadAppleWebView(1, 'https://id.test/?state=secret', 'https://login.test/')",
         "AppleLoginManager.CancelLoginUseWebViewCallBack()"},
        {"GoogleAdsListener.Instance:InitRewardedAds('a')", "AdsController.HandleRewardBasedVideoFailedToLoad(a)"},
        {"GoogleAdsListener.Instance:RequestInterstitial('i')", "AdsController.HandleInterstitialFailedToLoad()"},
        {"NativeShare.Share('chat', 'hi', nil, nil, nil, 'text/plain', false, nil)",
         "FacebookController.WhatsAppCallback(false)"},
    };
    for (const auto& [call, heard] : cases) {
        // The assertion runs in the same chunk as the call, so a service that answered from inside
        // the call would fail here. The answer has to come in one of the frames that Heard runs.
        Lua(fmt::format("{} assert(#heard == 0)", call));
        EXPECT_EQ(Heard(), heard);
    }
    EXPECT_THAT(Files::Read(journalPath), Not(HasSubstr("secret")));

    // The handler replaces the noting stub and asks again on each failure. If failures came back
    // at once, the 100 tries would be used up within a single call; the limit of 100 keeps that
    // from recursing without end.
    Lua(R"(tries = 0
           function AdsController.HandleRewardBasedVideoFailedToLoad()
             tries = tries + 1
             if tries < 100 then GoogleAdsListener.Instance:RequestRewardedVideo() end
           end
           GoogleAdsListener.Instance:RequestRewardedVideo())");
    Frames(6);
    // Six frames may bring at most six failures, one per frame, and more than one shows that a
    // retry is answered too.
    Lua("assert(tries > 1 and tries <= 6, tries)");
}

TEST_F(Desktop, SharingBuildsTheIntentForAnInstalledApplication)
{
    Install<AndroidWithChat>(&Device::android);
    StartScripts();
    // Drops what the launch wrote, so the list below holds the shares alone.
    TakeJournal();
    Lua("NativeShare.Share('broken', 'body', '', '', 'subject', 'text/plain', false, '')");
    EXPECT_EQ(Heard(), "FacebookController.WhatsAppCallback(false)");
    // The failed lookup must leave no picture behind; the shares that succeed further down do
    // write it.
    EXPECT_FALSE(Files::IsFile(folder.path() + "/data/files/WhatsAppShare.jpg"));

    Lua(R"(NativeShare.Share("chat", "body", "", "u:1", "subject", "text/plain", false, "")
           NativeShare.Share("chat", "body", "/a.jpg", "u:1", "subject", "image/*", true, "Pick"))");
    EXPECT_EQ(Heard(), "FacebookController.WhatsAppCallback(true) FacebookController.WhatsAppCallback(true)");
    EXPECT_THAT(TakeJournal(),
                ElementsAre("android startActivity activity [{Action:ACTION_SEND,Type:text/plain,EXTRA_SUBJECT:subject,"
                            "EXTRA_TEXT:body,Package:chat,EXTRA_STREAM:u:1}]",
                            "android startActivity activity [{chooser:Pick,intent:{Action:ACTION_SEND,Type:image/*,"
                            "EXTRA_SUBJECT:subject,EXTRA_TEXT:body,Package:chat,EXTRA_STREAM:[file:///a.jpg]}}]"));
    EXPECT_GT(Bitmap::Decode(folder.Read("data/files/WhatsAppShare.jpg")).width(), 0);
}

TEST_F(Desktop, WhatWouldLeaveTheDeviceIsJournalled)
{
    StartScripts();
    TakeJournal();
    Global<Application>().productName = "Disc Park";
    // The first Stop comes before any Start and must leave no entry, so Stop, Start, Stop gives
    // one start and one stop. ShowHelpCenter is called with and without the list of tags; without
    // it the tags are empty.
    Lua(R"(NativeUtils.SendEmail("a@b", "title", "text")
           local notify = NotificationHelper.Instance
           notify:RegisterNotify(1, "title", "text", 60, true) notify:ClearAllNotifications()
           notify.Inited = false notify:ClearNotifys(5)
           local record = Singleton_ScreenRecord.Instance
           assert(record == ScreenRecord.Instance and not record:IsAvailable() and not notify:PackageInstalled("chat"))
           record:Stop() record:Start() record:Stop() AndroidPluginHelper.BackToHome()
           Utils.updateAndroidAutoExitConfig(true, false, 9)
           local help = Engine.SceneObject.New("help"):AddComponent(ZendeskManager)
           help:ShowHelpCenter("field", "info", "de", true) help:ShowHelpCenter("field", "info", {"vip"}, "fr", false)
           LogHelper.LogFacebookUnlockEvent("ace"))");
    // Checks the method's name and the end of the line and leaves the text between them open. The
    // blank in "autoExitApp " keeps it from matching autoExitAppHigher.
    const auto plugIn = [](const char* method, const char* arguments) {
        return testing::AllOf(HasSubstr(method), testing::EndsWith(arguments));
    };
    // Order and number must match exactly, so an extra entry fails as well. The one auto-exit call
    // with (true, false, 9) becomes three entries, one for each value.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("android startActivity activity "
                            "[{Action:ACTION_SENDTO,Data:mailto:a@b,EXTRA_SUBJECT:title,EXTRA_TEXT:text}]",
                            plugIn("ShowNotification", "[1,Disc Park,title,text,60,true]"),
                            plugIn("ClearNotification", "[2]"), plugIn("ClearNotification", "[1]"),
                            "android startScreenRecord activity []", "android StopScreenRecord activity []",
                            "android BackToHome activity []", plugIn("autoExitApp ", "[true]"),
                            plugIn("autoExitAppHigher", "[false]"), plugIn("setDurationTime", "[9]"),
                            "helpCenter show de field info [] 2", "helpCenter show fr field info [vip] 0",
                            "social event fb_mobile_achievement_unlocked 1.0 {fb_description:ace}"));

    Global<Keyboard>().height = 320;
    Lua("assert(Utils.GetKeyboardHeight() == 320 and Utils.GetAndroidPixelScreenHeight() == 1280)");
}

TEST_F(Desktop, LanguageAndCurrencyFollowTheLocale)
{
    StartScripts();
    const char* before = std::getenv("LC_ALL");
    // The old value is copied because setenv may invalidate the text that getenv returned. A
    // variable that was not set comes back empty, which the C library treats as unset.
    const ScopeExit restore([was = std::string(before ? before : "")] { setenv("LC_ALL", was.c_str(), 1); });
    for (const auto& [locale, expected] :
         {std::pair{"de_AT.UTF-8", "de EUR"}, {"ja_JP", "ja JPY"}, {"C.UTF-8", "en "}}) {
        setenv("LC_ALL", locale, 1);
        // The stored language changes only by this call, so it comes before the read. The C locale
        // gives "en" and no currency, hence the trailing blank in "en ".
        Lua("NativeIAPUtils.SetNativeLanguage()");
        EXPECT_EQ(
            Eval<std::string>(
                "SystemInfoHelper.getLanguage() .. ' ' .. GoogleOrlicIABNativeFunction.New():GetLocalCurrencyCode()"),
            expected);
    }
}

// The full price is the price divided by the discount: 4.99 / 0.5 = 9.98. A discount of 0 acts
// like 0.001, so 4.99 becomes 4990.00. Only the first number changes, as in "5 for 2".
TEST(GetOriPrice, KeepsTheFormOfThePrice)
{
    // The separators decide how a number is read: the comma in "$1,200" groups thousands, while in
    // "4,99 €" it marks decimals. The result keeps the grouping, including the Indian 12,00,005
    // and the no-break space. "Rp 1.599.000" groups with points, so its new decimals follow a
    // comma. A price without digits, or a NaN discount, comes back unchanged.
    const struct {
        const char* price;
        float discount;
        const char* full;
    } cases[] = {
        {"$4.99", 0.5f, "$9.98"},
        {"4.99 USD", 0.5f, "9.98 USD"},
        {"$4.99", 0, "$4990.00"},
        {"5 for 2", 0.5f, "10.00 for 2"},
        {"$1,200", 0.5f, "$2,400.00"},
        {"4,99 €", 0.5f, "9,98 €"},
        {"1.200,50 €", 0.5f, "2.401,00 €"},
        {"1\u00a0200,50 ₽", 0.5f, "2\u00a0401,00 ₽"},
        {"Rp 1.599.000", 0.1f, "Rp 15.990.000,00"},
        {"₹1,20,000.50", 0.1f, "₹12,00,005.00"},
        {"$4.99", NAN, "$4.99"},
        {"abc", 0.5f, "abc"},
        {"", 0.5f, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NativeIAPUtils::GetOriPrice(c.price, c.discount), c.full);
}

} // namespace

} // namespace dischost
