#pragma once

#include "core/QDictionary.h"

#include <optional>
#include <string>

namespace dischost {

/// Reads a text line by line. No content makes it fail.
class ByteReader {
public:
    explicit ByteReader(std::string bytes) : buffer_(std::move(bytes)) {}

    bool canRead() const { return offset_ < buffer_.size(); }

    /// The next line that is not empty, without the control characters in front of it; nothing at the end.
    std::optional<std::string> ReadLine();

    /// The remaining lines of a key, `separator` and a value, both trimmed; "\n" in a value is a line feed. A later
    /// line for a key wins. Lines that begin with "//" or lack one of the two are skipped.
    QDictionary<std::string, std::string> ReadDictionary(char separator);

private:
    std::string buffer_;
    std::size_t offset_ = 0;
};

} // namespace dischost
