/*
 * Binds the classes that the base scripts build on: live containers and events, byte arrays,
 * tasks, logging and rotations. Script indices count from 1 and pass through Position, which turns
 * them into C++ positions or raises an error. Functions that give back a Lua value push it on the
 * caller's stack and return its Slot through Top. Scripts' coroutines become engine tasks: RunTask
 * wraps a step function in Drive, which calls it again after each wait.
 */
#include "script/ScriptLayerBindings.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "script/Module.h"

namespace dischost {
namespace {

constexpr int kMaxByteArray = 1 << 30;

/// From a script's index to a position.
int Position(int index, int count)
{
    // In a list of 3, indices 1 to 3 become 0 to 2. Insert passes a count of 4, so index 4 is
    // allowed there and appends.
    if (index < 1 || index > count)
        Fail("index {} is not within 1 to {}", index, count);
    return index - 1;
}

// The value just pushed, by its absolute index, which stays right when more is pushed above it.
Slot Top(lua_State* L)
{
    return {L, lua_gettop(L)};
}

// The type is tested rather than convertibility, so list["2"] is nil as well. A number outside the
// list is an error, not nil.
Slot ElementOf(const LiveList& list, Slot index)
{
    // A method that the list lacks is absent, as on any other object.
    if (lua_type(index.state, index.index) == LUA_TSTRING)
        lua_pushnil(index.state);
    else
        list.PushAt(index.state, Position(detail::ReadSlot<int>(index), list.Count()));
    return Top(index.state);
}

Slot EntryOf(const LiveMap& map, Slot key)
{
    map.PushAt(key);
    return Top(key.state);
}

// Takes the Slot rather than a LiveMap& because it needs the Lua state to push on, and so checks
// for null itself.
Slot KeysOf(Slot self)
{
    auto* map = detail::ReadSlot<LiveMap*>(self);
    if (!map)
        Fail("expected a map");
    map->PushKeys(self.state);
    return Top(self.state);
}

/// Raises the event with the values after it, of which an event without parameters takes none.
void InvokeEvent(Slot self, LuaValues)
{
    // The unnamed LuaValues lets the binding accept any number of arguments; the values are read
    // straight from the stack. With the event at index 1, they begin at 2.
    auto* event = detail::ReadSlot<LiveEvent*>(self);
    if (!event)
        Fail("expected an event");
    event->Invoke({self.state, self.index + 1});
}

void BindContainers(const Module& engine)
{
    // Lua passes a second operand to __len, which the unnamed Slot takes up. Erase takes a
    // zero-based start and an end that is not included, so RemoveAt(2) becomes Erase(1, 2).
    engine.Class<LiveList>("List")
        .ReadOnly("Count", &LiveList::Count)
        .Method("__len(operand)", [](LiveList& list, Slot) { return list.Count(); })
        .Indexer(&ElementOf,
                 [](LiveList& list, int index, Slot value) { list.Set(Position(index, list.Count()), value); })
        .Method("Add(value)", [](LiveList& list, Slot value) { list.Insert(list.Count(), value); })
        .Method("Insert(index, value)",
                [](LiveList& list, int index, Slot value) { list.Insert(Position(index, list.Count() + 1), value); })
        .Method("RemoveAt(index)", [](LiveList& list, int index) { list.Erase(Position(index, list.Count()), index); })
        .Method("Clear()", [](LiveList& list) { list.Erase(0, list.Count()); });

    // The indexer serves keys that are no member's name, so an entry called "Count" is reached
    // with Get("Count"), while map.Count stays the size. ContainsKey pushes the entry and tests
    // it, so one that reads as nil counts as missing.
    engine.Class<LiveMap>("Map")
        .ReadOnly("Count", &LiveMap::Count)
        .ReadOnly("Keys", &KeysOf)
        .Method("__len(operand)", [](LiveMap& map, Slot) { return map.Count(); })
        .Indexer(&EntryOf, &LiveMap::Set)
        .Method("Get(key)", &EntryOf)
        .Method("Add(key, value)", &LiveMap::Set)
        .Method("ContainsKey(key)",
                [](LiveMap& map, Slot key) { return !lua_isnil(key.state, EntryOf(map, key).index); })
        .Method("Remove(key)", &LiveMap::Remove)
        .Method("Clear()", &LiveMap::Clear);

    engine.Class<LiveEvent>("Event")
        .Method("AddListener(listener)", &LiveEvent::AddListener)
        .Method("RemoveListener(listener)", &LiveEvent::RemoveListener)
        .Method("RemoveAllListeners()", &LiveEvent::RemoveAllListeners)
        .Method("Invoke(...)", &InvokeEvent);
}

int SizeOf(ByteArray& array)
{
    return static_cast<int>(array.bytes.size());
}

ByteArray Zeroes(int size)
{
    // A negative size would turn into a huge unsigned length in the string's constructor. Zero is
    // fine and gives an empty array.
    if (size < 0 || size > kMaxByteArray)
        Fail("a byte array cannot have {} bytes", size);
    return {std::string(size, '\0')};
}

void BindByteArray(const Module& engine)
{
    // New(size) is bound first, so a call is tried as a size before it is tried as bytes. The
    // getter goes through uint8_t because char may be signed: a byte of 255 must not read as -1.
    engine.Class<ByteArray>("ByteArray")
        .Function("New(size)", &Zeroes)
        .Function("New(bytes)", [](ByteArray bytes) { return bytes; })
        .ReadOnly("Length", &SizeOf)
        .Method("__len(operand)", [](ByteArray& array, Slot) { return SizeOf(array); })
        .Indexer([](ByteArray& array, int index) { return std::uint8_t(array.bytes[Position(index, SizeOf(array))]); },
                 [](ByteArray& array, int index, std::uint8_t byte) {
                     array.bytes[Position(index, SizeOf(array))] = char(byte);
                 })
        .Method("ToString()", [](ByteArray& array) { return std::string_view(array.bytes); });
}

/// `step` resumes a script's coroutine, and returns what that waits for, or nothing at its end.
Task Drive(LuaFunctionRef step)
{
    // `step` is held by value, since the coroutine outlives the RunTask call that made it. A step
    // goes on by returning a kind and a number: "seconds" and 2 wait two seconds. The number is
    // needed even for kinds that ignore it, because any other shape of result ends the task.
    for (;;) {
        const std::vector<LuaValue> wait = step.Call<LuaValues>().values;
        if (wait.size() != 2 || !wait[0].If<std::string>() || !wait[1].If<double>())
            co_return;
        // This refers into `wait`, which lives in the coroutine's frame until the wait is over.
        const std::string& kind = *wait[0].If<std::string>();
        const double seconds = *wait[1].If<double>();
        if (kind == "seconds")
            co_await Seconds{seconds};
        else if (kind == "real seconds")
            co_await RealSeconds{seconds};
        else if (kind == "end of frame")
            co_await EndOfFrame{};
        else
            co_await NextFrame{};
    }
}

TaskHandle RunTask(Slot work)
{
    const Handle<Component> host = LuaRuntime::Of(work.state).taskHost;
    // A Task object is moved out to be started, which leaves it empty, so running the same one
    // twice ends in the error below. Anything else is read as a step function for Drive. The
    // runtime's taskHost must be set by then.
    if (Task* task = detail::ToObject<Task>(work.state, work.index)) {
        if (task->IsEmpty())
            Fail("this task has been started already");
        return host->StartTask(std::move(*task));
    }
    return host->StartTask(Drive(detail::ReadSlot<LuaFunctionRef>(work)));
}

} // namespace

void BindScriptLayer(const Module& globals)
{
    globals.Static("Logger")
        .Function("Try(work, arguments)",
                  [](LuaFunctionRef work, LuaValues arguments) { return Log::Failures([&] { work.Call(arguments); }); })
        .Function("Log(text)", [](std::string_view text) { Log::Write(Log::Level::Info, text); })
        .Function("LogWarning(text)", [](std::string_view text) { Log::Write(Log::Level::Warning, text); })
        .Function("LogError(text)", [](std::string_view text) { Log::Write(Log::Level::Error, text); });

    const Module engine = globals.Path("Engine");
    // IsAlive takes a Slot so that it can be asked about any value: what yields no Object gives
    // false.
    engine.Class<Object>("Object")
        .Property("name", &Object::name, &Object::SetName)
        .Function("IsAlive(value)", [](Slot value) { return !!detail::ToObject<Object>(value.state, value.index); });
    BindContainers(engine);
    BindByteArray(engine);

    // Bound without members, so scripts can hold a Task and pass it to Run. What they know as
    // "Task" is the TaskHandle that Run returns.
    engine.Class<Task>("HostTask");
    engine.Class<TaskHandle>("Task")
        .Function("Run(work)", &RunTask)
        .ReadOnly("isDone", &TaskHandle::IsDone)
        .Method("Stop()", &TaskHandle::Stop);

    // LookRotation can be called with `forward` alone, or with nil for `up`; both use kUp. Slerp
    // limits t first, so 1.5 gives the rotation of b and does not turn past it.
    engine.Static("Rotations")
        .Function("FromEuler(degrees)", &FromEuler)
        .Function("ToEuler(rotation)", &ToEuler)
        .Function("AngleAxis(degrees, axis)", &AngleAxis)
        .Function("LookRotation(forward, up)", &LookRotation, Defaults(kUp))
        .Function("FromToRotation(from, to)", &FromToRotation)
        .Function("Slerp(a, b, t)", [](Quat a, Quat b, float t) { return Normalized(glm::slerp(a, b, Clamp01(t))); });
}

} // namespace dischost
