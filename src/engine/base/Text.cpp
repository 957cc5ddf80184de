/*
 * Handles letter case, trimming, splitting, replacing and strict parsing of text, and repairs
 * malformed UTF-8. Trim, Split, SplitNonEmpty and LastPathPart return views into their argument,
 * so the caller must keep that text alive. The parsers trim first, then accept the whole remainder
 * or nothing.
 */
#include "engine/base/Text.h"

#include <utf8.h>

#include <charconv>
#include <cstdint>

namespace dischost {
namespace {

std::string ShiftLetters(std::string_view text, char from, char to)
{
    std::string result(text);
    for (char& c : result)
        if (c >= from && c < from + 26)
            c = static_cast<char>(c - from + to);
    return result;
}

} // namespace

std::string ToLower(std::string_view text)
{
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text)
{
    return ShiftLetters(text, 'a', 'A');
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Adjacent separators give an empty piece: "a,,b" splits into "a", "" and "b", and empty text into
// one empty piece.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t end = text.find_first_of(separators);
        pieces.push_back(text.substr(0, end));
        if (end == text.npos)
            return pieces;
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces = Split(text, separators);
    std::erase(pieces, std::string_view());
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // The search goes on behind each match, so what `to` puts in is not searched again: "aaa" with
    // "aa" to "b" gives "ba". An empty `from` would match forever, so it changes nothing.
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::string_view LastPathPart(std::string_view path)
{
    // Without a "/", rfind gives npos, and adding 1 wraps it to 0.
    return path.substr(path.rfind('/') + 1);
}

std::optional<int> ParseInt(std::string_view text)
{
    return ParseNumber<int>(text);
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    text = Trim(text);
    // from_chars takes no plus sign. Before a minus it stays, so that "+-5" fails instead of
    // reading as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both "12px", which leaves a rest, and a number too large for the type give nothing.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

// The template's body is in this source, so others can link only the types listed.
template std::optional<std::int32_t> ParseNumber(std::string_view);
template std::optional<std::uint32_t> ParseNumber(std::string_view);
template std::optional<std::int64_t> ParseNumber(std::string_view);
template std::optional<std::uint64_t> ParseNumber(std::string_view);
template std::optional<float> ParseNumber(std::string_view);
template std::optional<double> ParseNumber(std::string_view);

std::optional<bool> ParseBool(std::string_view text)
{
    const std::string word = ToLower(Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

std::string ValidUtf8(std::string_view text)
{
    if (utf8::is_valid(text))
        return std::string(text);
    // The library throws on a sequence that the end cuts off, so it is given one more character to stop at.
    std::string valid = utf8::replace_invalid(std::string_view(std::string(text) + ' '));
    valid.pop_back();
    return valid;
}

} // namespace dischost
