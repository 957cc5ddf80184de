#pragma once

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace dischost {

/// A named thing in the scene, made of a transform and other components. The scene owns it.
class SceneObject final : public Object {
public:
    /// A new active object at the origin of its parent. `AddComponent` runs a component's first callbacks at once; to
    /// set its fields before those, add it to an inactive object.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    /// The first active object of that name anywhere. With "/" in it the name is a path down from such an object, and
    /// with one in front, from a root. Null when there is none.
    static SceneObject* Find(std::string_view path);
    static SceneObject* FindWithTag(std::string_view tag);

    Transform& transform() const { return *transform_; }

    std::string tag;

    int layer() const { return layer_; }
    /// Throws for a number that is no layer.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Activates all of them before the first callback runs, so that each can find the others.
    static void ActivateTogether(std::span<SceneObject* const> objects);

    /// Lets it outlast scene loads, with its descendants, whenever it is a root.
    void SurviveSceneLoads(bool survive = true) { survivesSceneLoads_ = survive; }
    bool survivesSceneLoads() const { return survivesSceneLoads_; }

    Component& AddComponent(const ComponentType& type);
    /// The transform comes first.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    template <class T>
    T& AddComponent()
    {
        return static_cast<T&>(AddComponent(ComponentType::Of<T>()));
    }

    /// The first component that is a `T`, or null.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : components_)
            if (T* found = dynamic_cast<T*>(component.get()); found && !component->IsDestroyed())
                return found;
        return nullptr;
    }

    template <class T>
    T& GetOrAddComponent()
    {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    /// On this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const
    {
        T* found = GetComponent<T>();
        return found || !transform_->parent() ? found : transform_->parent()->sceneObject().GetComponentInParent<T>();
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false)
    {
        for (SceneObject* object : Subtree(includeInactive))
            if (T* found = object->GetComponent<T>())
                return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false)
    {
        std::vector<T*> all;
        for (SceneObject* object : Subtree(includeInactive))
            for (const auto& component : object->components_)
                if (T* found = dynamic_cast<T*>(component.get()))
                    all.push_back(found);
        return all;
    }

    /// This object and its descendants, each before its children; those that are not active in the hierarchy only
    /// if asked for.
    std::vector<SceneObject*> Subtree(bool includeInactive = false);

    /// Offers a message to every component. False if none knew it.
    bool SendMessage(std::string_view message, std::string_view text);

    /// A copy with its descendants and the declared fields of their components. References among them lead to the
    /// copies. It has the same local place under `parent`.
    SceneObject& Copy(Transform* parent = nullptr);

    /// Disables and destroys its components and descendants.
    void DestroyNow() override;
    /// True from the start of its destruction, while `IsDestroyed` is only from the end.
    bool IsDying() const { return dying_; }
    bool IsOwnedByScene() const override { return true; }

private:
    friend class Component;
    friend class Transform;
    friend class World;

    Component& Attach(const ComponentType& type);
    void Remove(Component& component);
    void Tell(Change change);
    void SettleActivity();
    void SpreadActivity(std::vector<Component*>& affected);
    void Collect(std::vector<SceneObject*>& objects, bool includeInactive);
    SceneObject& CopyHierarchy(Transform* parent, std::vector<std::pair<Object*, Object*>>& copies);

    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    std::size_t slot_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesSceneLoads_ = false;
    bool dying_ = false;
};

} // namespace dischost
