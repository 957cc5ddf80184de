#pragma once

#include "engine/base/Global.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

/// The base of a component with one instance, on an object of its own that survives scene loads and is named after
/// `T::kTypeName`.
template <class T>
class MonoSingleton : public Component {
public:
    /// Made on first use, and again after it was destroyed.
    static T& Instance()
    {
        Handle<T>& instance = Global<Slot>().instance;
        if (!instance) {
            SceneObject& object = SceneObject::Create(std::string("Mono Singleton:") + T::kTypeName);
            object.SurviveSceneLoads();
            instance = object.AddComponent<T>();
        }
        return *instance;
    }

private:
    struct Slot {
        Handle<T> instance;
    };
};

} // namespace dischost
