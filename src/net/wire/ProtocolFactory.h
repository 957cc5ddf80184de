#pragma once

#include "engine/base/Enum.h"
#include "net/wire/ProtoDataType.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace dischost {

/// The ranges of message ids. They decide the form of the text that a script gets; either link carries any of them.
enum class ProtoType { TcpLuaProto = 1, TcpCsProto = 2, KcpLuaProto = 3 };
DISCHOST_ENUM(ProtoType, TcpLuaProto, TcpCsProto, KcpLuaProto)

/// A message to a server.
struct ReqLuaMessage {
    std::uint16_t ID = 0;
    /// The body, as the text of a JSON object.
    std::string Data;
};

/// A message from a server, ready for the scripts.
struct RltLuaMessage {
    std::uint16_t ID = 0;
    /// JSON: the body itself up to id 9999, and {"ID": id, "Data": body} above.
    std::string text;
    /// The body's "Time", where it has one that is an integer.
    std::optional<std::int64_t> serverTime;
};

/// The scripts' message schemas by id. Any thread may call it.
///
/// A frame is a 32-bit length of what follows it, a 16-bit id and the body, all little-endian.
class ProtocolFactory {
public:
    static constexpr std::uint16_t TCP_LUA_PROTO_MAX = 9999;
    static constexpr std::uint16_t KCP_LUA_PROTO_MAX = 29999;
    static constexpr std::size_t kLengthSize = sizeof(std::int32_t);
    static constexpr std::size_t kIdSize = sizeof(std::uint16_t);

    static ProtocolFactory& Instance();

    /// The first schema for an id stays. A text that is no schema throws all the same.
    void AddLuaProto(std::uint16_t id, std::string_view typeJson);
    void ClearLoadedProtocol();

    ProtoType CheckIsLuaProto(std::uint16_t id) const;

    /// The message's frame. Throws when it cannot be built.
    std::string GetBytes(const ReqLuaMessage& message) const;

    /// Nothing for an id without a schema, and for a body that ends inside a field, which is logged.
    /// Throws when the body makes no sense.
    std::optional<RltLuaMessage> CreateProto(std::uint16_t id, std::string_view body) const;

private:
    std::shared_ptr<const ProtoDataType> FindSchema(std::uint16_t id) const;
    void AppendBody(const ReqLuaMessage& message, std::string& frame) const;

    mutable std::mutex mutex_;
    /// Shared, so that a message that is being decoded outlasts the clearing of the table.
    std::unordered_map<std::uint16_t, std::shared_ptr<const ProtoDataType>> schemas_;
};

} // namespace dischost
