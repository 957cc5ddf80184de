/*
 * Lets scripts work directly on containers and events that the host shares. PushView wraps one in
 * a view that implements LiveList, LiveMap or LiveEvent, so code using these interfaces need not
 * know the element types. Values come in as Slots, a Lua state with a stack index, and the views
 * convert them before they change anything. Lists and maps are held shared, so a view keeps them
 * alive; events are held weakly.
 */
#pragma once

#include "engine/base/Event.h"
#include "script/ConvertObjects.h"

/// The script side of the lists, maps and events that the host shares, whatever they hold.
namespace dischost {

/// Positions count from 0 here, and are in range.
class LiveList {
public:
    virtual ~LiveList() = default;
    virtual int Count() const = 0;
    virtual void PushAt(lua_State* L, int position) const = 0;
    virtual void Set(int position, Slot value) = 0;
    virtual void Insert(int position, Slot value) = 0;
    // Removes the half-open range [from, to): Erase(1, 3) takes out positions 1 and 2.
    virtual void Erase(int from, int to) = 0;
};

class LiveMap {
public:
    virtual ~LiveMap() = default;
    virtual int Count() const = 0;
    /// Pushes nil for a key that is not there.
    virtual void PushAt(Slot key) const = 0;
    virtual void PushKeys(lua_State* L) const = 0;
    virtual void Set(Slot key, Slot value) = 0;
    virtual bool Remove(Slot key) = 0;
    virtual void Clear() = 0;
};

class LiveEvent {
public:
    virtual ~LiveEvent() = default;
    virtual void AddListener(const LuaFunctionRef& listener) = 0;
    virtual void RemoveListener(const LuaFunctionRef& listener) = 0;
    virtual void RemoveAllListeners() = 0;
    /// With the values from `first` on.
    virtual void Invoke(Slot first) = 0;
};

namespace detail {

template <class T>
T ReadSlot(Slot slot)
{
    return ReadValue<T>(slot.state, slot.index);
}

/// Pushes the one script value of `identity`, as a `View` made from `source` if it has none yet.
template <class Interface, class View, class Source>
void PushView(lua_State* L, const void* identity, const Source& source)
{
    if (!identity)
        return lua_pushnil(L);
    // The address and the interface type together find the existing box.
    if (PushKnownBox(L, identity, typeid(Interface)))
        return;
    // Held as Interface, not as View, so that the pointer in the box matches the type noted beside
    // it. The shared pointer in the box keeps the view alive.
    const std::shared_ptr<Interface> view = std::make_shared<View>(source);
    PushBox(L, {identity, &typeid(Interface), view.get(), nullptr, view});
}

template <class T>
struct ListView final : LiveList {
    std::shared_ptr<std::vector<T>> list;

    explicit ListView(std::shared_ptr<std::vector<T>> shared) : list(std::move(shared)) {}
    int Count() const override { return static_cast<int>(list->size()); }
    void PushAt(lua_State* L, int position) const override { PushValue<T>(L, (*list)[position]); }
    void Set(int position, Slot value) override { (*list)[position] = ReadSlot<T>(value); }
    // The value is converted before the list changes, so a wrong one leaves the list as it was. A
    // position equal to Count() appends.
    void Insert(int position, Slot value) override { list->insert(list->begin() + position, ReadSlot<T>(value)); }
    void Erase(int from, int to) override { list->erase(list->begin() + from, list->begin() + to); }
};

template <class Map>
struct MapView final : LiveMap {
    using Key = typename Map::key_type;
    std::shared_ptr<Map> map;

    explicit MapView(std::shared_ptr<Map> shared) : map(std::move(shared)) {}
    int Count() const override { return static_cast<int>(map->size()); }
    bool Remove(Slot key) override { return map->erase(ReadSlot<Key>(key)); }
    void Clear() override { map->clear(); }

    void PushAt(Slot key) const override
    {
        // Uses find, so reading a missing key does not create an entry.
        const auto found = map->find(ReadSlot<Key>(key));
        found == map->end() ? lua_pushnil(key.state) : PushValue(key.state, found->second);
    }

    void PushKeys(lua_State* L) const override
    {
        std::vector<Key> keys;
        for (const auto& entry : *map)
            keys.push_back(entry.first);
        PushValue(L, keys);
    }

    void Set(Slot key, Slot value) override
    {
        map->insert_or_assign(ReadSlot<Key>(key), ReadSlot<typename Map::mapped_type>(value));
    }
};

/// Holds the event weakly: its listeners are script functions, which may well hold the view.
template <class... Args>
struct EventView final : LiveEvent {
    // Asked for the event at each use, so the view holds none in between.
    std::function<Event<Args...>()> event;

    explicit EventView(const Event<Args...>& source) : event(source.Weak()) {}
    void RemoveListener(const LuaFunctionRef& listener) override { event().Remove(listener.address()); }
    void RemoveAllListeners() override { event().Clear(); }

    void AddListener(const LuaFunctionRef& listener) override
    {
        // The address is the listener's key, and RemoveListener passes the same one. The lambda
        // copies `listener`, because the reference may not outlast this call.
        event().Add([listener](Args... args) { listener.Call(args...); }, listener.address());
    }

    void Invoke([[maybe_unused]] Slot first) override
    {
        if constexpr ((std::is_default_constructible_v<std::decay_t<Args>> && ...) &&
                      (std::is_copy_assignable_v<std::decay_t<Args>> && ...)) {
            [[maybe_unused]] const auto next = [&] { return first.index++; };
            // The braces fix the order from left to right: with `first.index` 2, three arguments
            // are read from 2, 3 and 4. Parentheses would leave that order open.
            std::tuple<std::decay_t<Args>...> values{ReadValue<std::decay_t<Args>>(first.state, next())...};
            std::apply(event(), values);
        } else {
            throw std::runtime_error("only the host raises this event");
        }
    }
};

} // namespace detail
} // namespace dischost
