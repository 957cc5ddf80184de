/*
 * Runs the frame's callbacks from lists that can change while they are being walked. Enabled
 * components wait in pending_ until StartPending gives them a slot in each phase they use, and
 * those that leave only null their slot until the next Run closes the gaps. Destruction waits in
 * doomed_ for its time, and released objects stay in graveyard_ until EndFrame. The clock must
 * advance before Update, as in Step, because fixed steps and due times are read from it.
 */
#include "engine/scene/World.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/tasks/Scheduler.h"

namespace dischost {

void Destroy(Object& object, float delay)
{
    // A delay that is not above 0, NaN included, counts as 0. At time 10 a delay of 0.5 is due at
    // 10.5, and the first DestroyDue from then on takes it.
    Global<World>().doomed_.push_back({object, Global<Clock>().time() + (delay > 0 ? delay : 0)});
}

void SendMessage(std::string_view path, std::string_view message, std::string_view text)
{
    SceneObject* object = SceneObject::Find(path);
    if (!object || !object->SendMessage(message, text))
        Log::Warning("nothing on \"{}\" takes the message \"{}\"", path, message);
}

void World::Update()
{
    StartPending();
    while (Global<Clock>().NextFixedStep())
        Run(Phase::FixedUpdate, &Component::OnFixedUpdate);
    Run(Phase::Update, &Component::OnUpdate);
    Global<Scheduler>().Resume();
}

void World::LateUpdate()
{
    Run(Phase::LateUpdate, &Component::OnLateUpdate);
    DestroyDue();
}

void World::EndFrame()
{
    Run(Phase::FrameEnd, &Component::OnFrameEnd);
    Global<Scheduler>().ResumeAtFrameEnd();
    // Catches what the frame-end callbacks and tasks have just doomed without a delay: the clock
    // has not moved, so it is due now.
    DestroyDue();
    // One at a time, since a destructor may bury more.
    while (!graveyard_.empty()) {
        // Moved out and popped first, so that the destructor runs at the end of the loop body,
        // when the list is whole again and can take more.
        const std::shared_ptr<Object> last = std::move(graveyard_.back());
        graveyard_.pop_back();
    }
}

void World::Step(double seconds)
{
    Global<Clock>().Advance(seconds);
    Update();
    LateUpdate();
    EndFrame();
}

void World::SetFocus(bool focused)
{
    Broadcast(&Component::OnFocus, focused);
}

void World::SetPaused(bool paused)
{
    Broadcast(&Component::OnPause, paused);
}

void World::ClearScene()
{
    DestroyRoots(false);
}

void World::DestroyAll()
{
    // What the callbacks make meanwhile goes too, within reason.
    for (int round = 0; round < 16 && !roots_.empty(); ++round)
        DestroyRoots(true);
}

void World::OnScopeEnd()
{
    DestroyAll();
    // The list is swapped for an empty one first, so that a destructor that buries something does
    // not add to the list being cleared.
    std::exchange(graveyard_, {}).clear();
}

void World::MakeRoomForOne()
{
    // From full lists of 0, 16 and 48 this asks for 16, 48 and 112 places, so the push_back in
    // Adopt needs no memory.
    if (objects_.size() == objects_.capacity())
        objects_.reserve(2 * objects_.size() + 16);
}

void World::Adopt(std::shared_ptr<SceneObject> object)
{
    MakeRoomForOne();
    object->slot_ = objects_.size();
    objects_.push_back(std::move(object));
}

void World::Release(SceneObject& object)
{
    // Room first: when memory runs out, the object stays listed and whole.
    if (graveyard_.size() == graveyard_.capacity())
        graveyard_.reserve(2 * graveyard_.size() + 16);
    // The last object takes over the freed slot. Releasing slot 2 of 5 moves the object from 4 to
    // 2; releasing the last one swaps it with itself, which changes nothing.
    objects_.back()->slot_ = object.slot_;
    std::swap(objects_[object.slot_], objects_.back());
    Bury(std::move(objects_.back()));
    objects_.pop_back();
}

void World::Enter(Component& component)
{
    if (component.type().starts || component.type().phases != std::array<bool, kPhaseCount>{})
        pending_.emplace_back(component);
}

void World::Leave(Component& component)
{
    // A component that is not listed has no valid slots. If it is still pending, StartPending will
    // pass over it because it is not running.
    if (!std::exchange(component.listed_, false))
        return;
    for (std::size_t phase = 0; phase < kPhaseCount; ++phase) {
        if (component.type().phases[phase]) {
            // Nulled rather than erased, so that a Run in progress keeps its place and the slots
            // of the others stay right.
            phases_[phase].components[component.slots_[phase]] = nullptr;
            phases_[phase].hasGaps = true;
        }
    }
}

void World::StartPending()
{
    // By index and with the size read anew, since OnStart may enable components that append to
    // pending_. They start in this same pass.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Component* component = pending_[i].get();
        // One that was disabled and enabled again while waiting is here twice; the second entry
        // finds it listed already.
        if (!component || !component->running_ || std::exchange(component->listed_, true))
            continue;
        for (std::size_t phase = 0; phase < kPhaseCount; ++phase) {
            if (component->type().phases[phase]) {
                component->slots_[phase] = static_cast<std::uint32_t>(phases_[phase].components.size());
                phases_[phase].components.push_back(component);
            }
        }
        // Listed before OnStart, so that Leave works if OnStart disables it. Enabling it again
        // later lists it without a second OnStart.
        if (!std::exchange(component->started_, true))
            component->Run(&Component::OnStart);
    }
    pending_.clear();
}

void World::Run(Phase phase, void (Component::*callback)())
{
    StartPending();
    const auto index = static_cast<std::size_t>(phase);
    std::vector<Component*>& components = phases_[index].components;
    // Closing gaps keeps the order but shifts the slots: A, null, C becomes A, C, and C's slot
    // goes from 2 to 1.
    if (std::exchange(phases_[index].hasGaps, false)) {
        std::erase(components, nullptr);
        for (std::uint32_t slot = 0; slot < components.size(); ++slot)
            components[slot]->slots_[index] = slot;
    }

    // The list grows only in StartPending, so it stays where it is.
    constexpr std::size_t kLookAhead = 16;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i + kLookAhead < components.size())
            __builtin_prefetch(components[i + kLookAhead]);
        if (components[i])
            components[i]->Run(callback);
    }
}

void World::Broadcast(void (Component::*callback)(bool), bool value)
{
    // Gathered before the first call, since a callback may change the hierarchy. One that an
    // earlier callback has stopped is passed over below.
    std::vector<Component*> all;
    for (Transform* root : roots_)
        for (Component* component : root->sceneObject().GetComponentsInChildren<Component>())
            all.push_back(component);
    for (Component* component : all)
        if (component->running_)
            Log::Failures([&] { (component->*callback)(value); });
}

void World::DestroyDue()
{
    const double now = Global<Clock>().time();
    // The handle is emptied before DestroyNow, which marks the entry as done. DestroyNow may doom
    // more, so the loop goes by index and also takes additions that are due already.
    for (std::size_t i = 0; i < doomed_.size(); ++i)
        if (Object* object = doomed_[i].time <= now ? std::exchange(doomed_[i].object, {}).get() : nullptr)
            Log::Failures([object] { Share(*object)->DestroyNow(); });
    std::erase_if(doomed_, [](const Doomed& entry) { return !entry.object; });
}

void World::DestroyRoots(bool survivorsToo)
{
    // A reversed copy, because destroying changes roots_. The parent is checked again in case a
    // callback has since attached that root to another object.
    for (Transform* root : std::vector(roots_.rbegin(), roots_.rend()))
        if (!root->parent() && (survivorsToo || !root->sceneObject().survivesSceneLoads()))
            root->sceneObject().DestroyNow();
}

} // namespace dischost
