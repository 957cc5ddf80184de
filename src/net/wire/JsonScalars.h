#pragma once

#include "engine/base/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

/// Scripts are loose about types, so a scalar of one kind serves for another where that has a plain meaning.
/// Each of these gives nothing where it has none.
namespace dischost {

/// A fraction is rounded, halves to the even neighbour.
std::optional<std::int64_t> JsonToInt64(const Json& value);
std::optional<float> JsonToFloat(const Json& value);
std::optional<bool> JsonToBoolean(const Json& value);
/// Null is the empty text.
std::optional<std::string> JsonToText(const Json& value);

template <class Integer>
std::optional<Integer> JsonToInteger(const Json& value)
{
    const std::optional<std::int64_t> number = JsonToInt64(value);
    if (!number || !std::in_range<Integer>(*number))
        return std::nullopt;
    return static_cast<Integer>(*number);
}

} // namespace dischost
