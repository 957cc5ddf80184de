#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Text and raw bytes are both std::string. Letter case and white space here are those of ASCII.
namespace dischost {

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
std::string_view Trim(std::string_view text);

/// The pieces between any of the `separators`, empty ones included.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separators);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// What follows the last "/", or all of `path`.
std::string_view LastPathPart(std::string_view path);

/// Decimal digits with an optional sign, and white space around them.
std::optional<int> ParseInt(std::string_view text);
/// The same for a 32-bit or 64-bit integer of either sign; a float or a double may also have a fraction and an
/// exponent.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text);
/// "true" or "false" in any case, and white space around it.
std::optional<bool> ParseBool(std::string_view text);

/// With U+FFFD in place of each malformed sequence.
std::string ValidUtf8(std::string_view text);

} // namespace dischost
