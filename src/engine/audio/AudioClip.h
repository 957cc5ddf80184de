#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace dischost {

/// A sound, decoded whole into the mixer's format: 16 bits, left and right in turn.
class AudioClip final : public Asset {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    /// From the bytes of a WAV, Ogg Vorbis or MP3 file. Throws when they are none of these, or hold no sound.
    explicit AudioClip(std::string_view bytes);

    const std::vector<std::int16_t>& samples() const { return samples_; }
    /// In seconds.
    float length() const { return static_cast<float>(samples_.size()) / (kSampleRate * kChannels); }

private:
    std::vector<std::int16_t> samples_;
};

} // namespace dischost
