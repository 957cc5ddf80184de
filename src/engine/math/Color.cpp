/*
 * Turns a hex colour string into float channels, and gives nothing when the prefix, the length or
 * a digit is wrong.
 */
#include "engine/math/Color.h"

#include <charconv>

namespace dischost {

std::optional<Color> Color::Parse(std::string_view text)
{
    if (!text.starts_with('#'))
        return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;

    const std::size_t digits = text.size() > 4 ? 2 : 1;
    // Alpha stays 1 when the text has no fourth channel.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits)
            return std::nullopt;
        // One digit goes by 15, so "8" gives 0.533, just as "88" does by 255.
        channels[i] = value / (digits == 2 ? 255.0f : 15.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace dischost
