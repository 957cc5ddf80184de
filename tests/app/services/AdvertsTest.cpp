/*
 * Checks how the advert listener passes events between an advert SDK and the Lua scripts, with a
 * fake SDK in place of the device's. Calls from the scripts are noted by the fake and read with
 * Take(); events are fired by the test, mostly from another thread, and the script calls they
 * cause are read with Heard(). The fake keeps the state of an advert by its unit id, so a test can
 * change it while the listener holds the advert itself.
 */
#include "ServicesTest.h"
#include "device/AdvertSdk.h"

namespace dischost {
namespace {

struct FakeAdverts : AdvertSdk, CallLog {
    // The flag is atomic because tests set it from another thread while the scripts may ask for
    // it.
    struct Unit {
        AdvertEvents events;
        std::atomic<bool> loaded = false;
    };

    struct Handle : Advert {
        FakeAdverts& sdk;
        std::string id;

        Handle(FakeAdverts& owner, std::string unitId) : sdk(owner), id(std::move(unitId)) {}
        bool IsLoaded() const override { return sdk.units.at(id).loaded; }
        void Show() override { sdk.Note("show:{}", id); }
        // The unit "instant" fails inside Load itself, so the listener must cope with an event
        // that arrives before the call has returned.
        void Load() override
        {
            sdk.Note("load:{}", id);
            if (id == "instant")
                sdk.units.at(id).events.failedToLoad();
        }
    };

    std::map<std::string, Unit> units;
    std::function<void(const Adapters&)> onInitialised;

    void SetIosPauseOnBackground(bool) override {}
    void Initialise(std::function<void(const Adapters&)> done) override { onInitialised = done; }
    std::unique_ptr<Advert> CreateRewarded(const std::string& unitId, AdvertEvents events) override
    {
        // Asking for the same id again replaces the events but keeps the loaded flag.
        units[unitId].events = events;
        return std::make_unique<Handle>(*this, unitId);
    }
    std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId, AdvertEvents events) override
    {
        return CreateRewarded(unitId, events);
    }
};

struct Adverts : ServicesTest {
    // Installed by a member initialiser, so the fake is in place before the constructor starts the
    // scripts.
    std::shared_ptr<FakeAdverts> sdk = Install<FakeAdverts>(&Device::adverts);

    Adverts()
    {
        StartScripts();
        Lua("ads = GoogleAdsListener.Instance ads:Init()");
    }
};

TEST_F(Adverts, OnlyIdleAdvertsAreReloaded)
{
    FromAnotherThread([&] { sdk->onInitialised({{"network", false}}); });
    EXPECT_THAT(log.text(), HasSubstr("Adapter: network not ready."));
    // The empty unit id is skipped, and ShowVideo does nothing while no advert is loaded.
    Lua(R"(for _, unit in ipairs {"a", "", "b", "c", "instant"} do ads:InitRewardedAds(unit) end
           assert(ads.IsGoogleAdsInited and not ads:IsVideoLoaded()) ads:ShowVideo())");
    EXPECT_EQ(sdk->Take(), "load:a load:b load:c load:instant");
    FromAnotherThread([&] {
        sdk->units.at("a").events.failedToLoad();
        sdk->units.at("b").loaded = true;
        sdk->units.at("b").events.loaded();
    });
    EXPECT_EQ(Heard(),
              "AdsController.HandleRewardBasedVideoFailedToLoad(instant) "
              "AdsController.HandleRewardBasedVideoFailedToLoad(a) AdsController.HandleRewardBasedVideoLoaded(b)");
    sdk->units.at("c").loaded = true;
    // Just the two that failed are loaded again, in the order of their failures, and the last of
    // them is returned. ShowVideo takes b, the first that is loaded.
    Lua("assert(ads:RequestRewardedVideo() == 'a') ads:ShowVideo() ads:ClearRewardedAds()");
    EXPECT_EQ(sdk->Take(), "load:instant load:a show:b");
    Lua("assert(ads:RequestRewardedVideo() == nil and not ads:IsVideoLoaded())");
}

TEST_F(Adverts, EventsReachTheScriptsInOrder)
{
    // The rewarded advert is cleared before its events fire, and they must still reach the
    // scripts.
    Lua("ads:InitRewardedAds('a') ads:ClearRewardedAds() ads:RequestInterstitial('i') ads:ShowInterstitial()");
    EXPECT_EQ(sdk->Take(), "load:a load:i show:i");
    FromAnotherThread([&events = sdk->units.at("a").events] {
        for (const auto& event :
             {events.opening, events.earnedReward, events.closed, events.failedToShow, events.closed})
            event();
        // The amount is 2^53 + 1, which a double cannot hold, so it has to stay an integer on its
        // way to Lua.
        events.paid(9007199254740993, "USD", 3);
    });
    // The first close reports true because a reward came before it, the second false. The failed
    // show between them causes no call.
    EXPECT_EQ(Heard(),
              "AdsController.HandleRewardBasedVideoOpened(a) AdsController.HandleRewardBasedVideoRewarded(a) "
              "AdsController.HandleRewardBasedVideoClosed(true,a) AdsController.HandleRewardBasedVideoClosed(false,a) "
              "AdsController.HandleAdPaidEvent(9007199254740993,USD,3,a)");

    FromAnotherThread([&events = sdk->units.at("i").events] {
        for (const auto& event :
             {events.failedToLoad, events.loaded, events.opening, events.leavingApplication, events.closed})
            event();
    });
    Lua("ads:HandleRewardBasedVideoLeftApplication(nil, nil)");
    EXPECT_EQ(Heard(),
              "AdsController.HandleInterstitialFailedToLoad() AdsController.HandleInterstitialLoaded() "
              "AdsController.HandleInterstitialOpened() AdsController.HandleInterstitialLeftApplication() "
              "AdsController.HandleInterstitialClosed() AdsController.HandleRewardBasedVideoLeftApplication()");
}

} // namespace

} // namespace dischost
