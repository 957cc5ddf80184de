#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace dischost {

/// Keeps members in order. Only declared here: the full header is slow to compile, so sources include it themselves.
using Json = nlohmann::ordered_json;

/// Throws an error that names `source` when the text is not JSON, or nests so deeply that walking it would be unsafe.
Json ParseJson(std::string_view text, std::string_view source);

} // namespace dischost
