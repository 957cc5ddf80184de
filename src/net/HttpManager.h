#pragma once

#include "engine/tasks/TaskGroup.h"

namespace dischost {

/// The web layer's own errands.
class HttpManager {
public:
    /// Once a frame. Gives the log queue its chance to send after each second of game time.
    static void Update();

    /// Asks the lookup service of the settings where the device is, and stores the answer as the preference "country".
    /// Without a usable answer the stored country stays.
    static TaskHandle GetCountryCode();

private:
    static Task RequestCountryCode();

    float timer_ = 0;
};

} // namespace dischost
