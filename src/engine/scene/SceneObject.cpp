/*
 * Makes, finds, copies and destroys the objects of the scene and keeps their activity flags in
 * step with the hierarchy. A change of activity runs in two passes: SpreadActivity updates the
 * flags down the tree and gathers the components concerned, and then each of those is settled.
 * Copying builds on this by keeping the top object inactive until all is in place. Destruction
 * marks the whole subtree as dying before it runs any callback. The transform is attached first,
 * and Tell counts on finding it at index 0.
 */
#include "engine/scene/SceneObject.h"

#include "engine/assets/Fields.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace dischost {
namespace {

/// What `pick` first makes of an active object, going down from `level`.
template <class Pick>
SceneObject* Search(std::span<Transform* const> level, const Pick& pick, bool descend = true)
{
    for (Transform* transform : level) {
        SceneObject& object = transform->sceneObject();
        // Nothing below an inactive object is active, so its whole branch is skipped.
        if (!object.activeInHierarchy())
            continue;
        if (SceneObject* found = pick(object))
            return found;
        // The recursive call leaves `descend` at its default, so false matters only at the top,
        // where it limits the search to the given level.
        if (SceneObject* found = descend ? Search(transform->children(), pick) : nullptr)
            return found;
    }
    return nullptr;
}

// Lists the components up front, so that callbacks can add or remove some without upsetting the
// caller's loop.
std::vector<Component*> ComponentsOf(std::span<SceneObject* const> objects)
{
    std::vector<Component*> all;
    for (const SceneObject* object : objects)
        for (const auto& component : object->components())
            all.push_back(component.get());
    return all;
}

} // namespace

SceneObject& SceneObject::Create(std::string name, Transform* parent)
{
    Global<World>().MakeRoomForOne();
    const auto object = std::make_shared<SceneObject>();
    object->SetName(std::move(name));
    object->transform_ = &static_cast<Transform&>(object->Attach(ComponentType::Of<Transform>()));
    // Checked before anything is linked: when this throws, neither the parent's children nor the
    // World hold the new object.
    object->transform_->CheckNewParent(parent);
    object->transform_->Attach(parent);
    object->activeInHierarchy_ = !parent || parent->sceneObject().activeInHierarchy_;
    Global<World>().Adopt(object);
    return *object;
}

SceneObject* SceneObject::Find(std::string_view path)
{
    const bool fromRoot = path.starts_with('/');
    path.remove_prefix(fromRoot);
    const std::string_view first = path.substr(0, path.find('/'));
    // For "a/b" this is "b". For plain "a" the min keeps the start within the string, and the
    // empty rest makes Transform::Find return the object itself.
    const std::string_view rest = path.substr(std::min(path.size(), first.size() + 1));
    const auto follow = [&](SceneObject& object) -> SceneObject* {
        Transform* found = object.name() == first ? object.transform().Find(rest) : nullptr;
        return found && found->sceneObject().activeInHierarchy() ? &found->sceneObject() : nullptr;
    };
    return Search(Global<World>().roots(), follow, !fromRoot);
}

SceneObject* SceneObject::FindWithTag(std::string_view tag)
{
    return Search(Global<World>().roots(), [&](SceneObject& object) { return object.tag == tag ? &object : nullptr; });
}

void SceneObject::SetLayer(int layer)
{
    if (!MaskOf(layer))
        Fail("{} is no layer", layer);
    if (std::exchange(layer_, layer) != layer)
        Tell(Change::Layer);
}

void SceneObject::SetActive(bool active)
{
    if (std::exchange(activeSelf_, active) == active)
        return;
    // The parent hears of it even when the object stays hidden by an inactive ancestor and no
    // component is settled.
    if (Transform* parent = transform_->parent())
        parent->sceneObject().Tell(Change::Children);
    SettleActivity();
}

void SceneObject::ActivateTogether(std::span<SceneObject* const> objects)
{
    std::vector<Component*> affected;
    for (SceneObject* object : objects) {
        object->activeSelf_ = true;
        // An object listed before its inactive parent stays inactive here, and is reached again
        // when the parent's turn comes. One that is listed twice is gathered once, since its flag
        // no longer changes.
        object->SpreadActivity(affected);
    }
    for (Component* component : affected)
        component->Settle();
}

Component& SceneObject::AddComponent(const ComponentType& type)
{
    if (dying_)
        Fail("no component can be added to \"{}\", which is destroyed", name());
    // An object has one transform, so asking for another gives the one it has. CopyHierarchy
    // relies on this when it adds a twin for every component.
    if (type.info == typeid(Transform))
        return *transform_;
    Component& component = Attach(type);
    component.Settle();
    return component;
}

std::vector<SceneObject*> SceneObject::Subtree(bool includeInactive)
{
    std::vector<SceneObject*> objects;
    Collect(objects, includeInactive);
    return objects;
}

bool SceneObject::SendMessage(std::string_view message, std::string_view text)
{
    bool known = false;
    for (Component* component : ComponentsOf(std::array{this}))
        if (component->created_ && !component->dying_)
            if (!Log::Failures([&] { known |= component->OnMessage(message, text); }))
                known = true;
    return known;
}

SceneObject& SceneObject::Copy(Transform* parent)
{
    if (dying_)
        Fail("\"{}\" cannot be copied: it is destroyed", name());
    std::vector<std::pair<Object*, Object*>> pairs;
    // Built as a root first, so that a copy meant to go under its own original does not grow the
    // tree that is being walked.
    SceneObject& copy = CopyHierarchy(nullptr, pairs);
    const ObjectMap copies(pairs.begin(), pairs.end());
    // Possible only now that all twins exist, since a field may refer to an object that is copied
    // later. The copy is still inactive, hence the true.
    for (Component* component : copy.GetComponentsInChildren<Component>(true))
        FieldsOf(*component).Remap(copies);
    try {
        copy.transform_->SetParent(parent, false);
    } catch (const std::exception&) {
        // The move can fail, for instance when the hierarchy would get too deep. The finished copy
        // must not stay behind as a root then.
        copy.DestroyNow();
        throw;
    }
    copy.SetActive(activeSelf_);
    return copy;
}

void SceneObject::DestroyNow()
{
    if (dying_)
        return;
    // A descendant that is dying already is finished by the call that began it.
    std::vector<SceneObject*> doomed = Subtree(true);
    std::erase_if(doomed, [](SceneObject* object) { return std::exchange(object->dying_, true); });
    const std::vector<Component*> components = ComponentsOf(doomed);

    // With dying_ set the flags below come out false, so components are settled as inactive while
    // the hierarchy is still whole.
    SettleActivity();
    for (Component* component : components)
        component->Finish();

    for (Component* component : components)
        component->Object::DestroyNow();
    // Subtree lists parents first, so going backwards takes each collected child out before its
    // parent is released.
    for (auto object = doomed.rbegin(); object != doomed.rend(); ++object) {
        (*object)->transform_->Detach();
        (*object)->Object::DestroyNow();
        Global<World>().Release(**object);
    }
}

Component& SceneObject::Attach(const ComponentType& type)
{
    Component& component = *components_.emplace_back(type.make());
    component.object_ = this;
    component.type_ = &type;
    return component;
}

void SceneObject::Remove(Component& component)
{
    // World gets its share before the erase, which may drop the last other one.
    Global<World>().Bury(Share(component));
    std::erase_if(components_, [&](const auto& held) { return held.get() == &component; });
}

void SceneObject::Tell(Change change)
{
    // Starts after the transform. The index and the fresh size keep the loop valid when OnChanged
    // adds a component and the vector moves.
    for (std::size_t i = 1; i < components_.size(); ++i)
        components_[i]->OnChanged(change);
}

void SceneObject::SettleActivity()
{
    // All flags first and the callbacks after, so that each of those sees a finished hierarchy.
    std::vector<Component*> affected;
    SpreadActivity(affected);
    for (Component* component : affected)
        component->Settle();
}

// Works out the flag from the object's own setting, dying_ and the parent's flag, which must be up
// to date already. Where the flag stays the same the walk stops, as nothing below can change
// either: a child with activeSelf_ false keeps its branch inactive when its parent is activated.
void SceneObject::SpreadActivity(std::vector<Component*>& affected)
{
    const Transform* parent = transform_->parent();
    const bool active = activeSelf_ && !dying_ && (!parent || parent->sceneObject().activeInHierarchy_);
    if (std::exchange(activeInHierarchy_, active) == active)
        return;
    for (const auto& component : components_)
        affected.push_back(component.get());
    for (Transform* child : transform_->children())
        child->sceneObject().SpreadActivity(affected);
}

void SceneObject::Collect(std::vector<SceneObject*>& objects, bool includeInactive)
{
    if (!includeInactive && !activeInHierarchy_)
        return;
    objects.push_back(this);
    for (Transform* child : transform_->children())
        child->sceneObject().Collect(objects, includeInactive);
}

/// The topmost copy is left inactive, so that no callback runs yet.
SceneObject& SceneObject::CopyHierarchy(Transform* parent, std::vector<std::pair<Object*, Object*>>& copies)
{
    SceneObject& copy = Create(name(), parent);
    copy.SetActive(parent && activeSelf_);
    copy.tag = tag;
    copy.layer_ = layer_;
    copy.transform_->CopyLocalPlace(*transform_);
    // Objects and components are both recorded, as a field may refer to either.
    copies.emplace_back(this, &copy);
    for (const auto& component : components_) {
        Component& twin = copy.AddComponent(component->type());
        // Set directly, without settling: the copy is inactive, and Copy's closing SetActive
        // settles the components.
        twin.enabled_ = component->enabled_;
        FieldsOf(twin).Copy(FieldsOf(*component));
        copies.emplace_back(component.get(), &twin);
    }
    for (Transform* child : transform_->children())
        child->sceneObject().CopyHierarchy(copy.transform_, copies);
    return copy;
}

} // namespace dischost
