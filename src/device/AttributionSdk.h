#pragma once

#include <functional>
#include <map>
#include <string>

namespace dischost {

/// Install attribution.
class AttributionSdk {
public:
    using Text = const std::string&;

    virtual ~AttributionSdk() = default;

    virtual void SetDebug(bool debug) = 0;
    /// `onConversionData` gets JSON text, and is empty when nobody wants that.
    virtual void Initialise(Text devKey, Text appId, std::function<void(Text)> onConversionData) = 0;
    virtual void Start() = 0;
    virtual void SetStopped(bool stopped) = 0;
    virtual bool IsStopped() const = 0;

    virtual void SendEvent(Text name, const std::map<std::string, std::string>& values) = 0;
    /// What the service knows this device by; empty if it does not.
    virtual std::string deviceId() const = 0;
};

} // namespace dischost
