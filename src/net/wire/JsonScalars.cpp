/*
 * Converts a JSON scalar to the type the caller wants by testing the kind of the value in turn,
 * and returns nothing for kinds or values that do not fit.
 */
#include "net/wire/JsonScalars.h"

#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace dischost {

std::optional<std::int64_t> JsonToInt64(const Json& value)
{
    // Must come first: unsigned values also count as integers, and 9223372036854775808 would turn
    // negative in the conversion below.
    if (value.is_number_unsigned() && !std::in_range<std::int64_t>(value.get<std::uint64_t>()))
        return std::nullopt;
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // An integer just below the range is parsed as the double at its end, so that end is left out too.
        const double rounded = std::nearbyint(value.get<double>());
        // The comparison is false for NaN and infinity as well, so neither reaches the cast.
        return std::abs(rounded) < 0x1p63 ? std::optional(static_cast<std::int64_t>(rounded)) : std::nullopt;
    }
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_string())
        return ParseNumber<std::int64_t>(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<float> JsonToFloat(const Json& value)
{
    std::optional<double> number;
    if (value.is_number())
        number = value.get<double>();
    else if (value.is_boolean())
        number = value.get<bool>();
    else if (value.is_string())
        number = ParseNumber<double>(value.get_ref<const std::string&>());
    // Tested after narrowing: 1e39 is finite as a double but infinite as a float, and gives
    // nothing.
    if (!number || !std::isfinite(static_cast<float>(*number)))
        return std::nullopt;
    return static_cast<float>(*number);
}

std::optional<bool> JsonToBoolean(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    return value.is_string() ? ParseBool(value.get_ref<const std::string&>()) : std::nullopt;
}

std::optional<std::string> JsonToText(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_structured())
        return std::nullopt;
    // Numbers and booleans become their JSON spelling, so true gives "true".
    return value.is_null() ? "" : value.dump();
}

} // namespace dischost
