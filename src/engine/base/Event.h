#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace dischost {

/// A list of listeners. A listener may add or remove listeners, or destroy the event's owner: one added meanwhile
/// waits for the next time, and one removed is not called any more. Copies of an Event are the same event.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// `key` is what `Remove` knows the listener by. An empty listener is ignored.
    void Add(Listener listener, const void* key = nullptr)
    {
        if (listener)
            Replace([&](List& list) { list.push_back(std::make_shared<Entry>(Entry{std::move(listener), key})); });
    }

    void Remove(const void* key)
    {
        RemoveIf([key](const Entry& entry) { return entry.key == key; });
    }

    /// Of the listeners with this key, only the oldest.
    void RemoveOne(const void* key)
    {
        bool found = false;
        RemoveIf([&](const Entry& entry) { return !found && (found = entry.key == key); });
    }

    void Clear()
    {
        RemoveIf([](const Entry&) { return true; });
    }

    bool IsEmpty() const { return !*current_ || (*current_)->empty(); }

    /// Calls the listeners in the order they were added. An exception ends that and reaches the caller.
    void operator()(Args... args) const
    {
        if (const std::shared_ptr<const List> list = *current_)
            for (const auto& entry : *list)
                if (!entry->removed)
                    entry->listener(args...);
    }

    /// The same for all copies of one event.
    const void* identity() const { return current_.get(); }

    /// A function that gives a copy of this event for as long as another copy exists, and an unused event after.
    std::function<Event()> Weak() const
    {
        return [weak = std::weak_ptr(current_)] {
            Event event;
            if (auto current = weak.lock())
                event.current_ = std::move(current);
            return event;
        };
    }

private:
    struct Entry {
        Listener listener;
        const void* key;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    template <class Change>
    void Replace(Change change)
    {
        auto list = *current_ ? std::make_shared<List>(**current_) : std::make_shared<List>();
        change(*list);
        *current_ = std::move(list);
    }

    template <class Test>
    void RemoveIf(Test test)
    {
        Replace([&](List& list) { std::erase_if(list, [&](auto& entry) { return entry->removed = test(*entry); }); });
    }

    std::shared_ptr<std::shared_ptr<const List>> current_ = std::make_shared<std::shared_ptr<const List>>();
};

} // namespace dischost
