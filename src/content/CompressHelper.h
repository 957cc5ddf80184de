#pragma once

#include <string>
#include <string_view>

namespace dischost {

/// Compression for the scripts, of texts and bytes alike.
class CompressHelper {
public:
    enum class Format {
        Deflate, ///< raw, with no header or checksum
        GZip,
    };

    /// What a stream may unpack to. A few kilobytes could otherwise ask for all of the memory.
    static constexpr std::size_t kMaxSize = std::size_t{1} << 30;

    static std::string Compress(Format format, std::string_view bytes);
    /// Throws when `input` is damaged, cut short or of another format. What follows its end is ignored, unless it is a
    /// further gzip member.
    static std::string Decompress(Format format, std::string_view input);

    /// The file lies in a folder below the writable data folder, which is made if need be. Neither of these throws, or
    /// follows a name out of that folder. An empty argument or a failure leaves the file as it was, and reads as "".
    static void CompressToFile(Format format, const std::string& dirName, const std::string& fileName,
                               std::string_view text);
    static std::string DecompressFile(Format format, const std::string& dirName, const std::string& fileName);
};

} // namespace dischost
