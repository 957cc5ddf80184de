/*
 * Passes notification requests, told apart by an integer id, to an Android plug-in class, and
 * drops them while `Inited` is false.
 */
#include "services/NotificationHelper.h"

#include "engine/base/Application.h"

namespace dischost {

void NotificationHelper::RegisterNotify(int id, Text title, Text content, int delaySeconds, bool repeatDaily) const
{
    if (Inited)
        plugIn_.Call("ShowNotification", id, Global<Application>().productName, title, content, delaySeconds,
                     repeatDaily);
}

void NotificationHelper::ClearNotifys(int id) const
{
    if (Inited)
        plugIn_.Call("ClearNotification", id);
}

// Goes through `ClearNotifys`, so `Inited` counts here too.
void NotificationHelper::ClearAllNotifications() const
{
    ClearNotifys(NotifiationName_DropBox);
    ClearNotifys(NotifiationName_FlagBox);
}

} // namespace dischost
