#pragma once

#include <bit>
#include <cstring>
#include <string>

namespace dischost {

static_assert(std::endian::native == std::endian::little);

template <class Number>
void AppendLittleEndian(std::string& bytes, Number value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// The caller has checked that there are enough bytes.
template <class Number>
Number LoadLittleEndian(const char* bytes)
{
    Number value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

} // namespace dischost
