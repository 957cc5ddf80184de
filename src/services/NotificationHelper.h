#pragma once

#include "core/Singleton.h"
#include "device/AndroidBridge.h"
#include "device/Device.h"

namespace dischost {

/// Local notifications, through the Android plug-in.
class NotificationHelper : public Singleton<NotificationHelper> {
public:
    using Text = const std::string&;

    /// While it is false, nothing is scheduled or cleared.
    bool Inited = true;
    /// The ids that `ClearAllNotifications` clears.
    int NotifiationName_FlagBox = 1;
    int NotifiationName_DropBox = 2;

    void Init() { Inited = true; }
    void RegisterNotify(int id, Text title, Text content, int delaySeconds, bool repeatDaily) const;
    void ClearNotifys(int id) const;
    void ClearAllNotifications() const;
    bool PackageInstalled(Text package) const { return plugIn_.Call("PackageInstalled", package).As<bool>(); }

private:
    AndroidValue plugIn_ = Global<Device>().android->Class("com.orlicplugin.notification.AndroidNotificator");
};

} // namespace dischost
