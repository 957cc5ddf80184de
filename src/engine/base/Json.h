#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>

namespace dischost {

/// Keeps members in order. Only declared here: the full header is slow to compile, so sources include it themselves.
using Json = nlohmann::ordered_json;

/// What a document may take in memory, reckoned as its values, members, texts and the room that its lists set aside
/// add up: the cost of one asset.
constexpr std::size_t kMaxJsonBytes = std::size_t{64} << 20;

/// Throws an error that names `source` when the text is not JSON, nests so deeply that walking it would be unsafe, or
/// would make a document of more than `budget` bytes, which it finds out before it has taken more.
Json ParseJson(std::string_view text, std::string_view source, std::size_t budget = kMaxJsonBytes);

/// What a document takes in memory, reckoned as `ParseJson` reckons it.
std::size_t JsonBytes(const Json& json);

} // namespace dischost
