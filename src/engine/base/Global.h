#pragma once

#include <atomic>

namespace dischost {

/// Owns everything that `Global` makes, and drops it in the reverse order. One exists at a time: the host has one,
/// and so has each test, which is why nothing leaks from one into the next.
class GlobalScope {
public:
    GlobalScope();
    ~GlobalScope();
    GlobalScope(const GlobalScope&) = delete;
    GlobalScope& operator=(const GlobalScope&) = delete;

    struct Slot {
        void* (*make)();
        void (*stop)(void*);
        void (*drop)(void*);
        std::atomic<void*> instance = nullptr;
    };

    static void* Fill(Slot& slot);
};

/// The host's one `T`, made on first use, from any thread. All state behind a static facade lives in one of these.
/// A `T` that needs another global in its destructor or on its threads asks for it in its constructor, and is then
/// dropped before it. One that has an `OnScopeEnd()` gets that call first, while all the others still exist.
template <class T>
T& Global()
{
    static constinit GlobalScope::Slot slot{[]() -> void* { return new T(); },
                                            []([[maybe_unused]] void* instance) {
                                                if constexpr (requires(T & t) { t.OnScopeEnd(); })
                                                    static_cast<T*>(instance)->OnScopeEnd();
                                            },
                                            [](void* instance) { delete static_cast<T*>(instance); }};
    void* instance = slot.instance.load(std::memory_order_acquire);
    return *static_cast<T*>(instance ? instance : GlobalScope::Fill(slot));
}

} // namespace dischost
