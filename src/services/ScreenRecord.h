#pragma once

#include "core/Singleton.h"

namespace dischost {

/// Has the Android activity record the screen. A call that fails there is ignored.
class ScreenRecord : public Singleton<ScreenRecord> {
public:
    bool isStart = false;

    bool IsAvailable() const;
    void Start();
    void Stop();
};

class AndroidPluginHelper {
public:
    /// Sends the application to the background.
    static void BackToHome();
};

} // namespace dischost
