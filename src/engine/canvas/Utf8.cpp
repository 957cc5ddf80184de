/*
 * Converts between UTF-8 and one-number-per-character text.
 */
#include "engine/canvas/Utf8.h"

#include <utf8.h>

#include <iterator>

namespace dischost {

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string characters;
    for (auto at = text.begin(); at != text.end();) {
        const auto invalid = utf8::find_invalid(at, text.end());
        // The stretch up to invalid has just been checked, so the unchecked conversion will do.
        utf8::unchecked::utf8to32(at, invalid, std::back_inserter(characters));
        if (invalid == text.end())
            break;
        characters += U'\uFFFD';
        // Skips a single byte, so two stray bytes in a row give two replacement characters.
        at = invalid + 1;
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters)
{
    std::string text;
    utf8::utf32to8(characters.begin(), characters.end(), std::back_inserter(text));
    return text;
}

} // namespace dischost
