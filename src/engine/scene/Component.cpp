/*
 * Moves a component through its life by comparing what its switches and its object ask for with
 * what it was last told. Settle makes that comparison and runs the callbacks that are due;
 * SetEnabled and Finish change a flag and then rely on it. Run keeps an exception in a callback
 * from stopping the sequence.
 */
#include "engine/scene/Component.h"

#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace dischost {

Transform& Component::transform() const
{
    return object_->transform();
}

const std::string& Component::name() const
{
    return object_->name();
}

void Component::SetName(std::string name)
{
    object_->SetName(std::move(name));
}

void Component::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Settle();
}

TaskHandle Component::StartTask(Task task)
{
    // A disabled component may still start tasks, but one that is being destroyed may not, even
    // from its own OnDestroy.
    if (dying_ || !object_->activeInHierarchy())
        Fail("no task can start on \"{}\", which is not active", name());
    return tasks_.Start(std::move(task));
}

void Component::DestroyNow()
{
    if (dying_)
        return;
    if (this == &transform())
        Fail("the transform of \"{}\" goes only with its object", name());
    // The callbacks come first, while the object still lists this component.
    Finish();
    Object::DestroyNow();
    object_->Remove(*this);
}

void Component::Settle()
{
    const auto isLive = [this] { return !dying_ && object_->activeInHierarchy(); };
    // The flag is set before the callback, so that a nested Settle cannot create it twice.
    if (isLive() && !std::exchange(created_, true))
        Run(&Component::OnCreate);

    // Asked afresh, because OnCreate may have destroyed the component or switched its object off.
    if (const bool wanted = isLive() && enabled_; wanted != running_) {
        running_ = wanted;
        wanted ? Global<World>().Enter(*this) : Global<World>().Leave(*this);
        Run(wanted ? &Component::OnEnable : &Component::OnDisable);
    }
    if (!isLive())
        tasks_.StopAll();
}

void Component::Finish()
{
    if (std::exchange(dying_, true))
        return;
    // With dying_ set nothing counts as live, so this runs OnDisable if the component was running,
    // and stops its tasks.
    Settle();
    if (created_)
        Run(&Component::OnDestroy);
}

void Component::Run(void (Component::*callback)())
{
    try {
        (this->*callback)();
    } catch (const std::exception& e) {
        // The type tells which of the object's components failed.
        const std::string_view typeName = Global<ComponentTypes>().NameOf(type());
        Log::Error("{}{}{}: {}", name(), typeName.empty() ? "" : ": ", typeName, e.what());
    }
}

} // namespace dischost
