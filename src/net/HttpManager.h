#pragma once

#include "engine/tasks/TaskGroup.h"

namespace dischost {

/// The web layer's own errands.
class HttpManager {
public:
    /// Once a frame. Gives the log queue its chance to send after each second of game time.
    static void Update();

    /// Asks the lookup service of the settings where the device is, and stores the answer as the preference "country".
    /// An answer that is no object, or has no code, leaves the stored country as it was; an empty code is stored.
    static TaskHandle GetCountryCode();

private:
    static Task RequestCountryCode();

    float timer_ = 0;
};

} // namespace dischost
