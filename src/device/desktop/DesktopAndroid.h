#pragma once

#include "device/AndroidBridge.h"

namespace dischost {

/// Stands in for the classes that the host uses, on a device with no other application installed. Intents,
/// notifications and whatever else is asked of the activity or a plug-in go to the journal.
class DesktopAndroid final : public AndroidBridge {
public:
    AndroidValue Class(const std::string& name) override;
    AndroidValue New(const std::string& className) override;
    AndroidValue Activity() override;
    AndroidValue PlayerView() override;
};

} // namespace dischost
