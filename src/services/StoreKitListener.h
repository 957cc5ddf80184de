#pragma once

#include "engine/scene/Component.h"

namespace dischost {

/// Takes the messages of the iOS side.
class StoreKitListener final : public Component {
public:
    /// Hands the answer to the tracking request to the scripts, however long it is until they run.
    static void OnRequestATTPermissionFinished(const std::string& text);

    void OnCreate() override;
    bool OnMessage(std::string_view message, std::string_view text) override;
};

} // namespace dischost
