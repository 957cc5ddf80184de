#include "ui/RewardFlight.h"

#include "engine/base/Error.h"
#include "engine/scene/World.h"
#include "ui/Notify.h"

namespace dischost {

void RewardFlight::Begin(Vec3 startPos, Vec3 endPos, float towardViewer, Callback callBack)
{
    if (!IsFinite(startPos) || !IsFinite(endPos))
        Fail("the flight of \"{}\" needs a finite start and end", name());
    transform().SetPosition(startPos - kForward * towardViewer);
    callBack_ = std::move(callBack);
    flying_ = true;
}

void RewardFlight::Arrive()
{
    flying_ = false;
    // This takes effect after the late updates, so the callback still finds the object, and may fail without harm.
    Destroy(sceneObject());
    Notify(callBack_, kArrived);
}

} // namespace dischost
