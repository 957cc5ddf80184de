/*
 * Packs and unpacks raw deflate and gzip data with zlib, in memory or in files below the data
 * folder. Both directions set up a stream over the whole input and let `Drain` run it to its end,
 * while a scope guard frees zlib's state even if that throws. The file functions wrap the memory
 * ones and catch their exceptions.
 */
#include "content/CompressHelper.h"

#include "content/PathConst.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/storage/Files.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>

namespace dischost {
namespace {

using Format = CompressHelper::Format;

/// zlib takes the format from the sign and the high bits of the window size.
int WindowBits(Format format)
{
    // A negative size means raw deflate and 16 added means gzip: with `MAX_WBITS` at 15, these are
    // -15 and 31.
    return format == Format::Deflate ? -MAX_WBITS : MAX_WBITS + 16;
}

z_stream StreamOver(std::string_view input)
{
    // The limit also makes sure that the size fits zlib's `uInt` in the cast below.
    if (input.size() > CompressHelper::kMaxSize)
        Fail("the data is too large");
    // Zeroed allocator fields make zlib use its own defaults, and must be set before the init
    // call.
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    return stream;
}

/// Appends what `step` makes of the input to `output`, up to the end of the stream.
void Drain(z_stream& stream, int (*step)(z_streamp, int), int flush, std::string& output)
{
    std::array<char, 64 * 1024> buffer;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = buffer.size();
        status = step(&stream, flush);
        // Input that is cut short ends here too: zlib then reports that it can make no progress,
        // usually without a message, hence the fallback text.
        if (status != Z_OK && status != Z_STREAM_END)
            Fail("not a valid compressed stream: {}", stream.msg ? stream.msg : "it ends too early");
        const std::size_t count = buffer.size() - stream.avail_out;
        // Subtracting cannot wrap, because `output` never grows past the limit. Since `output` is
        // passed in, the limit covers all gzip members together.
        if (count > CompressHelper::kMaxSize - output.size())
            Fail("the data is too large");
        output.append(buffer.data(), count);
    }
}

/// Empty when a name is, or when it leads upward.
std::string PathOf(const std::string& dirName, const std::string& fileName)
{
    const std::string relative = dirName + "/" + fileName;
    const std::vector<std::string_view> parts = Split(relative, "/");
    // Whole parts are compared, so "a..b" is accepted while "a/../b" is refused.
    const bool escapes = std::find(parts.begin(), parts.end(), "..") != parts.end();
    return dirName.empty() || fileName.empty() || escapes ? "" : PathConst::InDataFolder(relative);
}

} // namespace

std::string CompressHelper::Compress(Format format, std::string_view bytes)
{
    constexpr int kMemoryLevel = 8;
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, WindowBits(format), kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const ScopeExit end([&] { deflateEnd(&stream); });
    std::string output;
    Drain(stream, deflate, Z_FINISH, output);
    return output;
}

std::string CompressHelper::Decompress(Format format, std::string_view input)
{
    z_stream stream = StreamOver(input);
    if (inflateInit2(&stream, WindowBits(format)) != Z_OK)
        throw std::bad_alloc();
    const ScopeExit end([&] { inflateEnd(&stream); });
    std::string output;
    do {
        // The reset keeps the input position, so a further member is read from where the last one
        // ended. With 40 of 100 bytes left, the check below looks for the gzip signature at offset
        // 60.
        inflateReset(&stream);
        Drain(stream, inflate, Z_NO_FLUSH, output);
    } while (format == Format::GZip && input.substr(input.size() - stream.avail_in).starts_with("\x1F\x8B"));
    return output;
}

void CompressHelper::CompressToFile(Format format, const std::string& dirName, const std::string& fileName,
                                    std::string_view text)
{
    const std::string path = PathOf(dirName, fileName);
    if (path.empty() || text.empty())
        return;
    try {
        Files::MakeFolders(PathConst::InDataFolder(dirName));
        // The text is compressed before the write begins, so a failure to compress does not touch
        // the file.
        Files::Write(path, Compress(format, text));
    } catch (const std::exception& e) {
        Log::Warning("{}", e.what());
    }
}

std::string CompressHelper::DecompressFile(Format format, const std::string& dirName, const std::string& fileName)
{
    const std::string path = PathOf(dirName, fileName);
    try {
        return path.empty() ? "" : Decompress(format, Files::Read(path));
    } catch (const std::exception&) {
        return "";
    }
}

} // namespace dischost
