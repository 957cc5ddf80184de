#pragma once

#include <cstdint>
#include <string_view>

namespace dischost {

/// Reads the headers of a WAV, Ogg Vorbis or MP3 file before any decoder sees it, since the decoders of the mixer
/// trust what a file claims: a damaged Vorbis setup header can make them divide by zero, and a tiny file can claim a
/// sample rate that turns it into gigabytes at the mixer's rate.
class SoundHeaders {
public:
    /// The most samples (left and right counted apart) that the file can decode to at the mixer's rate. Throws,
    /// saying what is wrong, for a file that is none of the three, is damaged in its headers or holds no sound.
    static std::uint64_t MixedSamples(std::string_view bytes);
};

} // namespace dischost
