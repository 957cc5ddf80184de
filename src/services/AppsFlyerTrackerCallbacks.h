#pragma once

#include "engine/scene/Component.h"

namespace dischost {

/// Sets up install attribution, and stores the campaign that brought the player. Only the first component acts.
class AppsFlyerTrackerCallbacks final : public Component {
public:
    struct Statics {
        /// Whether a component has taken the object name that the service sends its messages to.
        bool StartFinished = false;
        /// The one that set the service up.
        Handle<AppsFlyerTrackerCallbacks> instance;
        bool startSDK = false;
    };

    bool isDebug = false;
    bool getConversionData = true;

    /// Makes the component unless there has been one.
    static void Init();
    /// With false, the first call starts the service and later ones resume it.
    static void StopAppsflyerSDK(bool isStop);
    /// Takes JSON text, on any thread. A campaign or campaign id that is stored already stays.
    static void onConversionDataSuccess(const std::string& conversion);

    void Declare(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    bool OnMessage(std::string_view message, std::string_view text) override;
};

} // namespace dischost
