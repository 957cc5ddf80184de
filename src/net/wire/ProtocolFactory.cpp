/*
 * Keeps the schemas by id and uses them to turn a script's JSON into a frame, and a received body
 * into JSON text. Both directions fetch the schema through `FindSchema`, which holds the lock only
 * for the lookup, and then work on their own shared pointer. Coding a long message therefore never
 * holds up other threads, and the table may be cleared meanwhile.
 */
#include "net/wire/ProtocolFactory.h"

#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "net/wire/JsonScalars.h"
#include "net/wire/LittleEndian.h"
#include "net/wire/SerializeJsonTools.h"

#include <nlohmann/json.hpp>

namespace dischost {

ProtocolFactory& ProtocolFactory::Instance()
{
    return Global<ProtocolFactory>();
}

void ProtocolFactory::AddLuaProto(std::uint16_t id, std::string_view typeJson)
{
    // Parsed before the lock is taken, so bad text throws with the table untouched.
    auto schema = std::make_shared<const ProtoDataType>(ProtoDataType::Parse(typeJson));
    const std::lock_guard lock(mutex_);
    schemas_.try_emplace(id, std::move(schema));
}

void ProtocolFactory::ClearLoadedProtocol()
{
    const std::lock_guard lock(mutex_);
    schemas_.clear();
}

ProtoType ProtocolFactory::CheckIsLuaProto(std::uint16_t id) const
{
    // Both limits are inclusive: 9999 is still TcpLuaProto, 10000 and 29999 are KcpLuaProto, and
    // 30000 is TcpCsProto.
    if (id <= TCP_LUA_PROTO_MAX)
        return ProtoType::TcpLuaProto;
    return id <= KCP_LUA_PROTO_MAX ? ProtoType::KcpLuaProto : ProtoType::TcpCsProto;
}

std::string ProtocolFactory::GetBytes(const ReqLuaMessage& message) const
{
    if (CheckIsLuaProto(message.ID) == ProtoType::TcpCsProto)
        Fail("cannot encode message {}: ids above {} are reserved", message.ID, KCP_LUA_PROTO_MAX);

    // Holds the place of the length, which is known only once the body has been written.
    std::string frame(kLengthSize, '\0');
    AppendLittleEndian(frame, message.ID);
    AppendBody(message, frame);
    // Counts the id and the body but not itself: a body of 10 bytes gives 12, in a frame of 16.
    const auto length = static_cast<std::int32_t>(frame.size() - kLengthSize);
    std::memcpy(frame.data(), &length, kLengthSize);
    return frame;
}

void ProtocolFactory::AppendBody(const ReqLuaMessage& message, std::string& frame) const
{
    try {
        const auto schema = FindSchema(message.ID);
        if (!schema)
            Fail("no schema is registered");
        SerializeJsonTools::WriteBody(ParseJson(ValidUtf8(message.Data), "body"), *schema, frame);
    } catch (const std::exception& e) {
        // The id is added here because the errors from below know only the field.
        const std::string failure = fmt::format("cannot encode message {}: {}", message.ID, e.what());
        Log::Write(Log::Level::Error, failure);
        throw std::runtime_error(failure);
    }
}

std::optional<RltLuaMessage> ProtocolFactory::CreateProto(std::uint16_t id, std::string_view body) const
{
    const ProtoType range = CheckIsLuaProto(id);
    const auto schema = FindSchema(id);
    if (!schema || range == ProtoType::TcpCsProto)
        return std::nullopt;

    try {
        const Json data = SerializeJsonTools::ReadBody(body, *schema);
        const auto time = data.find("Time");
        return RltLuaMessage{
            .ID = id,
            .text = range == ProtoType::TcpLuaProto ? data.dump(2)
                                                    : fmt::format(R"({{"ID":{},"Data":{}}})", id, data.dump()),
            .serverTime = time == data.end() ? std::nullopt : JsonToInt64(*time),
        };
    } catch (const SerializeJsonTools::TruncatedBody& e) {
        // This handler must stay ahead of the next one: `TruncatedBody` is a `std::exception` too,
        // and would otherwise be thrown on instead of dropped.
        Log::Error("dropped message {}: {}", id, e.what());
        return std::nullopt;
    } catch (const std::exception& e) {
        Fail("cannot decode message {}: {}", id, e.what());
    }
}

std::shared_ptr<const ProtoDataType> ProtocolFactory::FindSchema(std::uint16_t id) const
{
    const std::lock_guard lock(mutex_);
    const auto found = schemas_.find(id);
    return found == schemas_.end() ? nullptr : found->second;
}

} // namespace dischost
