#pragma once

#include "engine/base/Global.h"

#include <memory>

namespace dischost {

class AdvertSdk;
class AnalyticsSdk;
class AndroidBridge;
class AppleSignInSdk;
class AttributionSdk;
class HelpCenterSdk;
class MessagingSdk;
class SocialSdk;
class WebViews;

/// The outside services and the phone's own facilities: `Global<Device>()`. None is ever null. A test may replace any
/// before the first frame.
///
/// Calls come from the main thread, and one that fails throws. Answers may come on any thread unless the interface says
/// otherwise, but not once the implementation has been destroyed.
struct Device {
    /// Each port defines this, and with it what stands behind the interfaces.
    Device();

    std::shared_ptr<AdvertSdk> adverts;
    std::shared_ptr<AnalyticsSdk> analytics;
    std::shared_ptr<AndroidBridge> android;
    std::shared_ptr<AppleSignInSdk> appleSignIn;
    std::shared_ptr<AttributionSdk> attribution;
    std::shared_ptr<HelpCenterSdk> helpCenter;
    std::shared_ptr<MessagingSdk> messaging;
    std::shared_ptr<SocialSdk> social;
    std::shared_ptr<WebViews> webViews;
};

} // namespace dischost
