#pragma once

#include "net/wire/ProtocolFactory.h"

namespace dischost {

/// Collects the bytes that one transport receives, however they are cut, and splits them into messages.
class ByteBuffer {
public:
    /// The largest frame that can be received, with its header.
    static constexpr std::size_t kCapacity = 131072;

    struct Batch {
        std::vector<RltLuaMessage> messages;
        /// The stream is broken after these messages, and the log says how. Nothing more is ever read from it.
        bool broken = false;
    };

    explicit ByteBuffer(const ProtocolFactory& factory) : factory_(factory) {}

    /// Takes the next chunk, of any size, and returns the messages that it completes.
    Batch ReadProtocol(std::string_view chunk);

private:
    /// Returns what is left after the last whole frame.
    std::string_view SplitFrames(std::string_view bytes, std::vector<RltLuaMessage>& messages) const;

    const ProtocolFactory& factory_;
    /// The beginning of a frame.
    std::string unread_;
    bool broken_ = false;
};

} // namespace dischost
