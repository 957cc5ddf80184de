/*
 * Turns a byte stream into messages: `ReadProtocol` appends each chunk to the unread bytes, and
 * `SplitFrames` decodes the whole frames and leaves the rest for the next chunk.
 */
#include "net/wire/ByteBuffer.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "net/wire/LittleEndian.h"

#include <utility>

namespace dischost {
namespace {

constexpr std::size_t kLengthSize = ProtocolFactory::kLengthSize;
constexpr std::size_t kHeaderSize = kLengthSize + ProtocolFactory::kIdSize;

} // namespace

ByteBuffer::Batch ByteBuffer::ReadProtocol(std::string_view chunk)
{
    if (broken_)
        return {.broken = true};
    if (!unread_.empty() && unread_.size() + chunk.size() >= kHeaderSize)
        Log::Warning("出现分包");

    Batch batch;
    unread_ += chunk;
    // When `SplitFrames` fails, the messages already added stay in the batch, and `broken_` turns
    // away later chunks.
    batch.broken = broken_ = !Log::Failures([&] {
        // Bytes move only when a frame has ended in this chunk, and then no more than the chunk brought.
        unread_.erase(0, unread_.size() - SplitFrames(unread_, batch.messages).size());
    });
    return batch;
}

std::string_view ByteBuffer::SplitFrames(std::string_view bytes, std::vector<RltLuaMessage>& messages) const
{
    while (bytes.size() >= kLengthSize) {
        const auto length = LoadLittleEndian<std::int32_t>(bytes.data());
        // The length covers the id and the body, not itself. Negative values are caught here too,
        // before the cast to an unsigned size.
        if (std::cmp_less(length, ProtocolFactory::kIdSize))
            Fail("协议解析出错，协议长度小于2");
        const std::size_t frameSize = kLengthSize + static_cast<std::size_t>(length);
        // Checked before completeness, so an oversized frame fails at once instead of being
        // collected.
        if (frameSize > kCapacity)
            Fail("Buffer塞不下了!");
        if (frameSize > bytes.size())
            break;

        const auto id = LoadLittleEndian<std::uint16_t>(bytes.data() + kLengthSize);
        // A frame that yields no message is still consumed.
        if (auto message = factory_.CreateProto(id, bytes.substr(kHeaderSize, frameSize - kHeaderSize)))
            messages.push_back(std::move(*message));
        bytes.remove_prefix(frameSize);
    }
    return bytes;
}

} // namespace dischost
