#pragma once

#include "core/MonoSingleton.h"

namespace dischost {

/// Runs the tasks of code that is no component. A restart stops them all.
class CoroutineManager final : public MonoSingleton<CoroutineManager> {
public:
    static constexpr const char* kTypeName = "CoroutineManager";

    /// The task's first step runs at once.
    static TaskHandle StartCoroutine(Task routine) { return Instance().StartTask(std::move(routine)); }
    /// The task lives and dies with `mono` instead.
    static TaskHandle StartCoroutine(Task routine, Component& mono) { return mono.StartTask(std::move(routine)); }
};

} // namespace dischost
