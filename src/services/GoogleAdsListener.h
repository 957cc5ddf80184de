#pragma once

#include "core/Singleton.h"
#include "device/AdvertSdk.h"

#include <atomic>
#include <optional>
#include <vector>

namespace dischost {

/// A pool of rewarded adverts, and one interstitial. The scripts hear of their events in `AdsController`, in order.
/// The handlers may run on any thread, and the rest only on the main one.
class GoogleAdsListener : public Singleton<GoogleAdsListener> {
public:
    using Text = const std::string&;

    std::atomic<bool> IsGoogleAdsInited = false;
    /// From the reward of an advert until that closes.
    std::atomic<bool> IsVideoRewarded = false;

    void Init();

    /// Adds an advert to the pool and starts loading it. An empty id adds none.
    void InitRewardedAds(Text unitId);
    void ClearRewardedAds() { adRewardedAds_.clear(); }
    /// Replaces those that are neither loaded nor loading, and returns the unit id of the foremost.
    std::optional<std::string> RequestRewardedVideo();
    bool IsVideoLoaded() const { return FirstLoaded(); }
    void ShowVideo() const;

    void RequestInterstitial(Text unitId);
    bool IsInterstitialLoaded() const { return adInterstitial_ && adInterstitial_->IsLoaded(); }
    void ShowInterstitial() const;

    static void HandleRewardedAdLoaded(Text unitId);
    static void HandleRewardedAdFailedToLoad(Text unitId);
    static void HandleRewardedAdOpening(Text unitId);
    static void HandleRewardedAdFailedToShow(Text) {}
    static void HandleUserEarnedReward(Text unitId);
    static void HandleRewardedAdClosed(Text unitId);
    static void HandleAdPaidEvent(Text unitId, std::int64_t value, Text currency, int precision);
    static void HandleRewardBasedVideoLeftApplication();

    static void HandleInterstitialLoaded();
    static void HandleInterstitialFailedToLoad();
    static void HandleInterstitialOpened();
    static void HandleInterstitialClosed();
    static void HandleInterstitialLeftApplication();

private:
    struct RewardedAd {
        std::string UnitID;
        /// Shared with the advert's events, which can outlast its place in the pool.
        std::shared_ptr<std::atomic<bool>> IsRequesting;
        std::unique_ptr<Advert> advert;
    };

    static RewardedAd LoadRewarded(Text unitId);
    Advert* FirstLoaded() const;

    std::vector<RewardedAd> adRewardedAds_;
    std::unique_ptr<Advert> adInterstitial_;
};

} // namespace dischost
