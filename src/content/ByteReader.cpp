/*
 * Cuts a text held in memory into lines and entries. Both readers move the same offset forward, so
 * each call goes on where the last one stopped.
 */
#include "content/ByteReader.h"

#include "engine/base/Text.h"

namespace dischost {

std::optional<std::string> ByteReader::ReadLine()
{
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and being
    // skipped.
    while (canRead() && static_cast<unsigned char>(buffer_[offset_]) < ' ')
        ++offset_;
    if (!canRead())
        return std::nullopt;
    const std::size_t start = offset_;
    offset_ = std::min(buffer_.find_first_of("\r\n", start), buffer_.size());
    return buffer_.substr(start, offset_ - start);
}

QDictionary<std::string, std::string> ByteReader::ReadDictionary(char separator)
{
    QDictionary<std::string, std::string> entries;
    while (const std::optional<std::string> read = ReadLine()) {
        const std::string_view line = *read;
        // Only the first separator counts: with '=', "a=b=c" gives the key "a" and the value
        // "b=c".
        const std::size_t cut = line.find(separator);
        if (line.starts_with("//") || cut == line.npos || cut == 0 || cut + 1 == line.size())
            continue;
        entries.Set(std::string(Trim(line.substr(0, cut))), ReplaceAll(Trim(line.substr(cut + 1)), "\\n", "\n"));
    }
    return entries;
}

} // namespace dischost
