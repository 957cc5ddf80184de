#include "engine/storage/Base64.h"

#include "engine/base/Error.h"

#include <openssl/evp.h>

namespace dischost::Base64 {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kMaxSize = 1 << 30;

std::string Convert(int (*convert)(unsigned char*, const unsigned char*, int), std::string_view input, std::size_t size)
{
    if (input.size() > kMaxSize)
        Fail("{} bytes are too many for Base64", input.size());
    // The encoder ends its text with a zero byte.
    std::string output(size + 1, '\0');
    convert(reinterpret_cast<unsigned char*>(output.data()), reinterpret_cast<const unsigned char*>(input.data()),
            static_cast<int>(input.size()));
    output.pop_back();
    return output;
}

} // namespace

std::string Encode(std::string_view bytes)
{
    return Convert(EVP_EncodeBlock, bytes, (bytes.size() + 2) / 3 * 4);
}

std::optional<std::string> Decode(std::string_view text)
{
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    const std::size_t end = std::min(digits.find_first_not_of(kAlphabet), digits.size());
    const std::string_view padding = std::string_view(digits).substr(end);
    if (digits.size() % 4 != 0 || !std::string_view("==").starts_with(padding))
        return std::nullopt;
    std::string bytes = Convert(EVP_DecodeBlock, digits, digits.size() / 4 * 3);
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

} // namespace dischost::Base64
