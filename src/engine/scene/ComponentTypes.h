#pragma once

#include "engine/scene/Component.h"

#include <typeinfo>
#include <vector>

namespace dischost {

/// What the scene knows of a class of components.
struct ComponentType {
    const std::type_info& info;
    std::shared_ptr<Component> (*make)();
    std::array<bool, kPhaseCount> phases; ///< which of the per-frame callbacks it has
    bool starts;
    std::size_t size; ///< of one, as it is made

    template <class T>
    static const ComponentType& Of()
    {
        // A callback that no subclass overrides is still a member of Component.
        constexpr auto overrides = []<class Owner>(void (Owner::*)()) { return !std::is_same_v<Owner, Component>; };
        static constexpr ComponentType type{
            typeid(T),
            []() -> std::shared_ptr<Component> { return std::make_shared<T>(); },
            {overrides(&T::OnFixedUpdate), overrides(&T::OnUpdate), overrides(&T::OnLateUpdate),
             overrides(&T::OnFrameEnd)},
            overrides(&T::OnStart),
            sizeof(T),
        };
        return type;
    }
};

/// The components that scene files and scripts can add: `Global<ComponentTypes>()`. Each library adds its own.
class ComponentTypes {
public:
    template <class T>
    ComponentTypes& Add(std::string_view name)
    {
        entries_.push_back({name, &ComponentType::Of<T>()});
        return *this;
    }

    /// These two give null for an unknown one.
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const std::type_info& info) const;
    /// As scene files call it; empty for one that they cannot add.
    std::string_view NameOf(const ComponentType& type) const;

private:
    struct Entry {
        std::string_view name;
        const ComponentType* type;
    };

    std::vector<Entry> entries_;
};

} // namespace dischost
