/*
 * Receives messages by name on a scene object that survives scene loads, and passes the tracking
 * answer to the scripts.
 */
#include "services/StoreKitListener.h"

#include "engine/scene/SceneObject.h"
#include "services/Bridge.h"

namespace dischost {

void StoreKitListener::OnRequestATTPermissionFinished(const std::string& text)
{
    HandToScripts("LoginUtils.OnRequestATTPermissionFinished", text);
}

void StoreKitListener::OnCreate()
{
    sceneObject().SurviveSceneLoads();
}

bool StoreKitListener::OnMessage(std::string_view message, std::string_view text)
{
    // Other messages are reported as not handled.
    if (message != "OnRequestATTPermissionFinished")
        return false;
    OnRequestATTPermissionFinished(std::string(text));
    return true;
}

} // namespace dischost
