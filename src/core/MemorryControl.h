#pragma once

#include "engine/assets/AssetLibrary.h"
#include "engine/base/Global.h"
#include "engine/system/DeviceInfo.h"

namespace dischost {

/// Lets the scripts give memory back, such as after leaving a course.
class MemorryControl {
public:
    /// Unloads the assets that nothing refers to, then collects.
    static void clean()
    {
        Global<AssetLibrary>().ReleaseUnused();
        Collect();
    }

    static void Collect() { TrimHeap(); }
};

} // namespace dischost
