#include "app/bindings/Areas.h"
#include "core/StateType.h"
#include "net/NetworkHelper.h"
#include "net/PhotonMessage.h"

namespace dischost {

template <>
struct Convert<PhotonValue> {
    /// Each level of tables takes room on the stack, so this also stops at a table that holds itself.
    static constexpr int kMaxStack = 100;

    static std::string Name(const BindingTable&) { return "value"; }

    static void Push(lua_State* L, const PhotonValue& value)
    {
        if (!lua_checkstack(L, LUA_MINSTACK))
            throw std::runtime_error("the value nests too deeply");
        std::visit(
            [L]<class T>(const T& held) {
                if constexpr (std::is_same_v<T, std::monostate>)
                    lua_pushnil(L);
                else
                    PushValue(L, held);
            },
            value);
    }

    static bool Read(lua_State* L, int index, PhotonValue& value)
    {
        switch (lua_type(L, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return true;
        case LUA_TBOOLEAN: return ReadAs<bool>(L, index, value);
        case LUA_TNUMBER: return ReadAs<std::int64_t>(L, index, value) || ReadAs<double>(L, index, value);
        case LUA_TSTRING: return ReadAs<std::string>(L, index, value);
        }
        return ReadAs<std::shared_ptr<ByteArray>>(L, index, value) ||
               (index < kMaxStack && lua_checkstack(L, LUA_MINSTACK) && ReadAs<PhotonMessage::Values>(L, index, value));
    }

    template <class T>
    static bool ReadAs(lua_State* L, int index, PhotonValue& value)
    {
        return Convert<T>::Read(L, index, value.emplace<T>());
    }
};

void BindNetworkHelpers(const Module& globals)
{
    using Message = PhotonMessage;
    globals.Class<Message>("PhotonMessage")
        .Constructor<>()
        .Function("Create", &Message::Create, Defaults(Message::Values()))
        .Function("Create", [](const Message& other) { return other; })
        .Field("Type", &Message::Type)
        .Field("msg", &Message::msg)
        .ReadOnly("Count", &Message::Count)
        .Method("[]", &Message::At)
        .Method("get_Item", &Message::At)
        .Method("Add", &Message::AddEach)
        .Method("Add", &Message::Add<PhotonValue>)
        .Method("AddParams", &Message::Add<Message::Values>)
        .Method("AddBool", &Message::Add<bool>)
        .Method("AddInt", &Message::AddInt)
        .Method("AddUInt", &Message::AddUInt)
        .Method("AddLong", &Message::Add<std::int64_t>)
        .Method("AddULong", &Message::AddULong)
        .Method("AddFloat", &Message::Add<float>)
        .Method("AddDouble", &Message::Add<double>)
        .Method("AddString",
                [](Message& message, std::optional<std::string> value) {
                    value ? message.Add(*value) : message.Add(std::monostate());
                })
        .Method("AddBytes",
                [](Message& message, std::shared_ptr<ByteArray> value) {
                    value ? message.Add(value) : message.Add(std::monostate());
                })
        .Method("AddBytes", [](Message& message, ByteArray value) { message.Add(std::make_shared<ByteArray>(value)); })
        .Method("AddStateType", [](Message& message, StateType value) { message.AddInt(static_cast<int>(value)); })
        .Method("GetBoolean", &Message::GetBoolean)
        .Method("GetBool", &Message::GetBoolean)
        .Method("GetInt", &Message::GetNumber<std::int32_t>)
        .Method("GetInteger", &Message::GetNumber<std::int32_t>)
        .Method("GetStateType", &Message::GetNumber<std::int32_t>)
        .Method("GetUInt", &Message::GetNumber<std::uint32_t>)
        .Method("GetUnsignedInteger", &Message::GetNumber<std::uint32_t>)
        .Method("GetLong", &Message::GetNumber<std::int64_t>)
        .Method("GetULong", &Message::GetNumber<std::uint64_t>)
        .Method("GetUnsignedLong", &Message::GetNumber<std::uint64_t>)
        .Method("GetFloat", &Message::GetNumber<float>)
        .Method("GetDouble", &Message::GetNumber<double>)
        .Method("GetString", &Message::GetString)
        .Method("GetBytes", &Message::GetBytes)
        .Method("GetParams", [](Message& message, int) { return *message.msg; })
        .Method("ToString", &Message::ToString)
        .Method("__tostring", &Message::ToString);

    globals.Class<NetworkHelper>("NetworkHelper")
        .Constructor<>()
        .Function("IsIpV4AddressValid", &NetworkHelper::IsIpV4AddressValid, Defaults(""))
        .Function("IsIpV6AddressValid", &NetworkHelper::IsIpV6AddressValid, Defaults(""))
        .Function("IsHostIsAnIPAddress", &NetworkHelper::IsHostIsAnIPAddress, Defaults(""));
}

} // namespace dischost
