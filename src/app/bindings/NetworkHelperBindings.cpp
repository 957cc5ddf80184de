/*
 * Carries PhotonValue, a variant that can nest lists of itself, between Lua and C++, and registers
 * the message class built on it along with three address checks. Scripts fill a PhotonMessage
 * through the Add functions and read it back by index through the Get functions. Arguments and
 * results of type PhotonValue pass through the Convert specialization, which picks the alternative
 * to hold from the Lua type.
 */
#include "app/bindings/Areas.h"
#include "core/StateType.h"
#include "net/NetworkHelper.h"
#include "net/PhotonMessage.h"

namespace dischost {

// Push sends out whichever alternative is held, and Read tries alternatives in a fixed order until
// one accepts the Lua value.
template <>
struct Convert<PhotonValue> {
    /// Each level of tables takes room on the stack, so this also stops at a table that holds itself.
    static constexpr int kMaxStack = 100;

    static std::string Name(const BindingTable&) { return "value"; }

    static void Push(lua_State* L, const PhotonValue& value)
    {
        // Lists nested in the value need stack room of their own, so this asks for LUA_MINSTACK
        // more slots before pushing. Lua reports failure by returning 0, and the throw stops the
        // push before it can run past the stack.
        if (!lua_checkstack(L, LUA_MINSTACK))
            throw std::runtime_error("the value nests too deeply");
        std::visit(
            [L]<class T>(const T& held) {
                // std::monostate stands for "no value" and has no Lua form of its own, so it goes
                // out as nil.
                if constexpr (std::is_same_v<T, std::monostate>)
                    lua_pushnil(L);
                else
                    PushValue(L, held);
            },
            value);
    }

    // Returns false when no alternative fits; value may then hold a default left by the last
    // attempt, so callers must ignore it. For nil or a missing argument it returns true without
    // writing, and what the caller put in value stands.
    static bool Read(lua_State* L, int index, PhotonValue& value)
    {
        switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return true;
        case LUA_TBOOLEAN: return ReadAs<bool>(L, index, value);
        // The integer reading goes first, and double is tried just for numbers it refuses.
        // Swapped, a number that both accept would be held as a double.
        case LUA_TNUMBER: return ReadAs<std::int64_t>(L, index, value) || ReadAs<double>(L, index, value);
        case LUA_TSTRING: return ReadAs<std::string>(L, index, value);
        }
        // Tables and userdata end up here. The stack index serves as the depth measure: a table at
        // index 99 may still be read as a list, one at index 100 is refused. This works for
        // absolute indices, as a negative one is below the limit at any depth.
        return ReadAs<std::shared_ptr<ByteArray>>(L, index, value) ||
               (index < kMaxStack && lua_checkstack(L, LUA_MINSTACK) && ReadAs<PhotonMessage::Values>(L, index, value));
    }

    template <class T>
    static bool ReadAs(lua_State* L, int index, PhotonValue& value)
    {
        // emplace drops what value held before the read starts. A failed integer attempt therefore
        // leaves a 0 behind, which the double attempt then replaces.
        return Convert<T>::Read(L, index, value.emplace<T>());
    }
};

void BindNetworkHelpers(const Module& globals)
{
    using Message = PhotonMessage;
    // Several script names share one reader: GetInt, GetInteger and GetStateType each read a
    // 32-bit integer, which matches AddStateType storing the enum as an int. GetParams ignores its
    // index and returns a copy of everything msg points to.
    globals.Class<Message>("PhotonMessage")
        .Constructor<>()
        .Function("Create(code, objs)", &Message::Create, Defaults(Message::Values()))
        .Function("Create(msg)", [](const Message& msg) { return msg; })
        .Field("Type", &Message::Type)
        .Field("msg", &Message::msg)
        .ReadOnly("Count", &Message::Count)
        .Method("[](index)", &Message::At)
        .Method("get_Item(index)", &Message::At)
        .Method("Add(objs)", &Message::AddEach)
        .Method("Add(obj)", &Message::Add<PhotonValue>)
        .Method("AddParams(objs)", &Message::Add<Message::Values>)
        .Method("AddBool(value)", &Message::Add<bool>)
        .Method("AddInt(value)", &Message::AddInt)
        .Method("AddUInt(value)", &Message::AddUInt)
        .Method("AddLong(value)", &Message::Add<std::int64_t>)
        .Method("AddULong(value)", &Message::AddULong)
        .Method("AddFloat(value)", &Message::Add<float>)
        .Method("AddDouble(value)", &Message::Add<double>)
        .Method("AddString(value)",
                [](Message& message, std::optional<std::string> value) {
                    // A nil text is added as an empty entry instead of being skipped, so the
                    // entries after it keep the positions the reader expects.
                    value ? message.Add(*value) : message.Add(std::monostate());
                })
        .Method("AddBytes(value)",
                [](Message& message, std::shared_ptr<ByteArray> value) {
                    // A null array becomes an empty entry, as with AddString. The overload after
                    // this one takes the bytes by value and wraps them in an array of the
                    // message's own.
                    value ? message.Add(value) : message.Add(std::monostate());
                })
        .Method("AddBytes(value)",
                [](Message& message, ByteArray value) { message.Add(std::make_shared<ByteArray>(value)); })
        .Method("AddStateType(value)",
                [](Message& message, StateType value) { message.AddInt(static_cast<int>(value)); })
        .Method("GetBoolean(index)", &Message::GetBoolean)
        .Method("GetBool(index)", &Message::GetBoolean)
        .Method("GetInt(index)", &Message::GetNumber<std::int32_t>)
        .Method("GetInteger(index)", &Message::GetNumber<std::int32_t>)
        .Method("GetStateType(index)", &Message::GetNumber<std::int32_t>)
        .Method("GetUInt(index)", &Message::GetNumber<std::uint32_t>)
        .Method("GetUnsignedInteger(index)", &Message::GetNumber<std::uint32_t>)
        .Method("GetLong(index)", &Message::GetNumber<std::int64_t>)
        .Method("GetULong(index)", &Message::GetNumber<std::uint64_t>)
        .Method("GetUnsignedLong(index)", &Message::GetNumber<std::uint64_t>)
        .Method("GetFloat(index)", &Message::GetNumber<float>)
        .Method("GetDouble(index)", &Message::GetNumber<double>)
        .Method("GetString(index)", &Message::GetString)
        .Method("GetBytes(index)", &Message::GetBytes)
        .Method("GetParams(index)", [](Message& message, int) { return *message.msg; })
        .Method("ToString()", &Message::ToString)
        .Method("__tostring()", &Message::ToString);

    // The checks are registered as functions of the class, so a script can call them without
    // creating a NetworkHelper.
    globals.Class<NetworkHelper>("NetworkHelper")
        .Constructor<>()
        .Function("IsIpV4AddressValid(address)", &NetworkHelper::IsIpV4AddressValid, Defaults(IfNil("")))
        .Function("IsIpV6AddressValid(address)", &NetworkHelper::IsIpV6AddressValid, Defaults(IfNil("")))
        .Function("IsHostIsAnIPAddress(url)", &NetworkHelper::IsHostIsAnIPAddress, Defaults(IfNil("")));
}

} // namespace dischost
