#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The standard alphabet, padded with "=", on one line.
namespace dischost::Base64 {

std::string Encode(std::string_view bytes);

/// Skips white space. Nothing for any other stray character, and for wrong padding.
std::optional<std::string> Decode(std::string_view text);

} // namespace dischost::Base64
