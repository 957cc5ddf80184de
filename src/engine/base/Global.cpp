/*
 * Makes globals on demand under one lock and records them in the order they were finished, so that
 * the scope's end can stop them all and then drop them newest first.
 */
#include "engine/base/Global.h"

#include "engine/base/Error.h"

#include <mutex>
#include <vector>

namespace dischost {
namespace {

// Recursive, since a constructor that `Fill` runs under the lock may ask for another global.
std::recursive_mutex mutex;
std::vector<GlobalScope::Slot*> filled;
bool open = false;

std::vector<GlobalScope::Slot*> NewestFirst()
{
    const std::lock_guard lock(mutex);
    return {filled.rbegin(), filled.rend()};
}

GlobalScope::Slot* TakeNewestOrClose()
{
    const std::lock_guard lock(mutex);
    // The scope stays open until the list is empty, so a global first made by a destructor is
    // dropped too.
    if (filled.empty()) {
        open = false;
        return nullptr;
    }
    GlobalScope::Slot* slot = filled.back();
    filled.pop_back();
    return slot;
}

} // namespace

GlobalScope::GlobalScope()
{
    const std::lock_guard lock(mutex);
    if (open)
        Fail("there is a GlobalScope already");
    open = true;
}

GlobalScope::~GlobalScope()
{
    for (Slot* slot : NewestFirst())
        slot->stop(slot->instance);
    // The lock is not held meanwhile: a destructor may join a thread that is making a global.
    while (Slot* slot = TakeNewestOrClose()) {
        slot->drop(slot->instance);
        slot->instance = nullptr;
    }
}

void* GlobalScope::Fill(Slot& slot)
{
    const std::lock_guard lock(mutex);
    if (!open)
        Fail("a global was asked for outside a GlobalScope");
    // Another thread may have filled the slot since the caller looked.
    if (!slot.instance) {
        slot.instance = slot.make();
        filled.push_back(&slot);
    }
    return slot.instance;
}

} // namespace dischost
