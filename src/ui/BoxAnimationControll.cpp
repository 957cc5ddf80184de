/*
 * Plays a group of like-named siblings in turn from a single component. `OnStart` collects the
 * group in `Trans`, last sibling first, and switches off the same component on all but the first
 * entry. `OnUpdate` then starts one member per pause, with `Index` as the next one.
 */
#include "ui/BoxAnimationControll.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "engine/base/Random.h"
#include "engine/skeleton/SkeletonRenderer.h"

#include <algorithm>

namespace dischost {

void BoxAnimationControll::Declare(Fields& fields)
{
    fields("AnimationCount", AnimationCount);
}

void BoxAnimationControll::OnStart()
{
    CONSTTIME = Global<Random>().Range(2, 3);
    if (!transform().parent())
        return;
    for (const Transform* sibling : transform().parent()->children())
        if (sibling->name() == name())
            Trans.emplace_back(sibling->sceneObject());
    std::ranges::reverse(Trans);
    for (std::size_t i = 1; i < Trans.size(); ++i)
        if (auto* other = Trans[i]->GetComponent<BoxAnimationControll>())
            other->SetEnabled(false);
}

void BoxAnimationControll::OnUpdate()
{
    if (Trans.empty() || AnimationCount <= 0)
        return;
    CurrentTime += Global<Clock>().deltaTime();
    // With a `CONSTTIME` of 2, the first member waits 2 seconds and each later one 0.5.
    if (CurrentTime <= (Index == 0 ? CONSTTIME : CONSTTIME / SPACERATE))
        return;
    CurrentTime = 0;

    if (const SceneObject* member = Trans[Index].get()) {
        if (auto* box = member->GetComponent<SkeletonRenderer>(); box && box->enabled()) {
            // Emptied first, so that "idle" counts as a change even while it is current.
            box->SetAnimationName("");
            box->SetAnimationName("idle");
        }
        ++Index;
    } else {
        // `Index` stays, because the next member slides into this place. The lower bound of 1
        // below keeps the remainder defined once the list is empty.
        Trans.erase(Trans.begin() + Index);
    }
    // A listener of the animation may have changed the count.
    Index %= std::max(1, std::min(AnimationCount, static_cast<int>(Trans.size())));
}

} // namespace dischost
