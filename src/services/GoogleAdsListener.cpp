/*
 * Loads rewarded adverts into a pool and shows the first that is ready, beside a single
 * interstitial. Each pool entry has a flag that is up while its advert loads, and
 * `RequestRewardedVideo` reads it together with `IsLoaded` to find the entries to replace. The
 * SDK's events reach static handlers, which queue script calls instead of running them in place. A
 * reward is remembered in a flag until the advert's close event reports it.
 */
#include "services/GoogleAdsListener.h"

#include "device/Device.h"
#include "engine/base/Log.h"
#include "services/Bridge.h"

#include <fmt/ranges.h>

namespace dischost {

void GoogleAdsListener::Init()
{
    AdvertSdk& sdk = *Global<Device>().adverts;
    sdk.SetIosPauseOnBackground(true);
    sdk.Initialise([this](const AdvertSdk::Adapters& adapters) {
        Log::Info("GoogleAdsListener.InitAdMobSDK -> {}", adapters);
        for (const auto& [name, ready] : adapters)
            Log::Info("GoogleAdsListener.InitAdMobSDK -> Adapter: {} {}", name,
                      ready ? "is initialized." : "not ready.");
        // Turns true once the SDK reports back, even if some adapter is not ready.
        IsGoogleAdsInited = true;
        Log::Info("GoogleAdsListener.InitAdMobSDK Done!!!");
    });
}

GoogleAdsListener::RewardedAd GoogleAdsListener::LoadRewarded(Text unitId)
{
    // Set before the load starts, because its end may be reported before the call returns.
    const auto requesting = std::make_shared<std::atomic<bool>>(true);
    const auto endLoad = [=](void (*handler)(Text)) {
        return [=] {
            *requesting = false;
            // Runs after the flag has dropped, so a script that answers a failure with
            // `RequestRewardedVideo` finds this entry replaceable.
            handler(unitId);
        };
    };
    // The callbacks outlive this call, so `endLoad` and `bind_front` each keep a copy of the id
    // instead of the reference.
    std::unique_ptr<Advert> advert = Global<Device>().adverts->CreateRewarded(
        unitId, {
                    .loaded = endLoad(HandleRewardedAdLoaded),
                    .failedToLoad = endLoad(HandleRewardedAdFailedToLoad),
                    .opening = std::bind_front(HandleRewardedAdOpening, unitId),
                    .closed = std::bind_front(HandleRewardedAdClosed, unitId),
                    .failedToShow = std::bind_front(HandleRewardedAdFailedToShow, unitId),
                    .earnedReward = std::bind_front(HandleUserEarnedReward, unitId),
                    .paid = std::bind_front(HandleAdPaidEvent, unitId),
                });
    advert->Load();
    return {unitId, requesting, std::move(advert)};
}

void GoogleAdsListener::InitRewardedAds(Text unitId)
{
    if (!unitId.empty())
        adRewardedAds_.push_back(LoadRewarded(unitId));
}

std::optional<std::string> GoogleAdsListener::RequestRewardedVideo()
{
    std::optional<std::string> replaced;
    // Goes from back to front, so that the last id written to `replaced` is the foremost. With A
    // loaded and B and C neither loaded nor loading, C is replaced, then B, and B's id is
    // returned.
    for (auto ad = adRewardedAds_.rbegin(); ad != adRewardedAds_.rend(); ++ad) {
        if (*ad->IsRequesting || ad->advert->IsLoaded())
            continue;
        // Copied out before the entry is overwritten. The new entry brings its own flag, so a late
        // event of the old advert can't clear it.
        replaced = ad->UnitID;
        *ad = LoadRewarded(*replaced);
    }
    return replaced;
}

Advert* GoogleAdsListener::FirstLoaded() const
{
    // The order of adding is the order of preference. The pointer is good only until the entry is
    // replaced or the pool cleared.
    for (const RewardedAd& ad : adRewardedAds_)
        if (ad.advert->IsLoaded())
            return ad.advert.get();
    return nullptr;
}

void GoogleAdsListener::ShowVideo() const
{
    if (Advert* advert = FirstLoaded())
        advert->Show();
}

void GoogleAdsListener::RequestInterstitial(Text unitId)
{
    if (unitId.empty())
        return;
    AdvertEvents events{
        .loaded = HandleInterstitialLoaded,
        .failedToLoad = HandleInterstitialFailedToLoad,
        .opening = HandleInterstitialOpened,
        .closed = HandleInterstitialClosed,
        .leavingApplication = HandleInterstitialLeftApplication,
    };
    // Drops the previous interstitial, even one that has loaded and was never shown.
    adInterstitial_ = Global<Device>().adverts->CreateInterstitial(unitId, std::move(events));
    adInterstitial_->Load();
}

void GoogleAdsListener::ShowInterstitial() const
{
    // Checks only that one was requested; whether it has loaded is what `IsInterstitialLoaded`
    // tells.
    if (adInterstitial_)
        adInterstitial_->Show();
}

void GoogleAdsListener::HandleUserEarnedReward(Text unitId)
{
    Instance().IsVideoRewarded = true;
    QueueCall("AdsController.HandleRewardBasedVideoRewarded", unitId);
}

void GoogleAdsListener::HandleRewardedAdClosed(Text unitId)
{
    // Reads and clears in one step: a close after a reward passes true, and the next close without
    // one passes false. The value is fixed now, not when the queue runs, so a later reward can't
    // alter it.
    QueueCall("AdsController.HandleRewardBasedVideoClosed", Instance().IsVideoRewarded.exchange(false), unitId);
}

void GoogleAdsListener::HandleAdPaidEvent(Text unitId, std::int64_t value, Text currency, int precision)
{
    // The amount goes as digits, 12500 as "12500", so that its precision doesn't hang on the
    // scripts' number type.
    QueueCall("AdsController.HandleAdPaidEvent", std::to_string(value), currency, precision, unitId);
}

void GoogleAdsListener::HandleRewardedAdLoaded(Text unitId)
{
    // `QueueCall` takes its arguments by value, so the id is copied before the event's reference
    // ends.
    QueueCall("AdsController.HandleRewardBasedVideoLoaded", unitId);
}

void GoogleAdsListener::HandleRewardedAdFailedToLoad(Text unitId)
{
    QueueCall("AdsController.HandleRewardBasedVideoFailedToLoad", unitId);
}

void GoogleAdsListener::HandleRewardedAdOpening(Text unitId)
{
    QueueCall("AdsController.HandleRewardBasedVideoOpened", unitId);
}

void GoogleAdsListener::HandleRewardBasedVideoLeftApplication()
{
    QueueCall("AdsController.HandleRewardBasedVideoLeftApplication");
}

void GoogleAdsListener::HandleInterstitialLoaded()
{
    QueueCall("AdsController.HandleInterstitialLoaded");
}

void GoogleAdsListener::HandleInterstitialFailedToLoad()
{
    // Nothing here tries again; another attempt takes a new `RequestInterstitial`.
    QueueCall("AdsController.HandleInterstitialFailedToLoad");
}

void GoogleAdsListener::HandleInterstitialOpened()
{
    QueueCall("AdsController.HandleInterstitialOpened");
}

void GoogleAdsListener::HandleInterstitialClosed()
{
    // The closed advert stays in `adInterstitial_` until the next request replaces it.
    QueueCall("AdsController.HandleInterstitialClosed");
}

void GoogleAdsListener::HandleInterstitialLeftApplication()
{
    QueueCall("AdsController.HandleInterstitialLeftApplication");
}

} // namespace dischost
