#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace dischost {

/// What happens to one advert. Those that its kind does not have are empty.
struct AdvertEvents {
    std::function<void()> loaded;
    std::function<void()> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;

    // Rewarded adverts
    std::function<void()> failedToShow;
    std::function<void()> earnedReward;
    std::function<void(std::int64_t value, const std::string& currency, int precision)> paid;

    // Interstitials
    std::function<void()> leavingApplication;
};

/// Dropping it does not end a load or a showing: their events still come.
class Advert {
public:
    virtual ~Advert() = default;

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdvertSdk {
public:
    /// Whether each of the advert networks is ready, by name.
    using Adapters = std::map<std::string, bool>;

    virtual ~AdvertSdk() = default;

    virtual void SetIosPauseOnBackground(bool pause) = 0;
    virtual void Initialise(std::function<void(const Adapters&)> done) = 0;

    virtual std::unique_ptr<Advert> CreateRewarded(const std::string& unitId, AdvertEvents events) = 0;
    virtual std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId, AdvertEvents events) = 0;
};

} // namespace dischost
