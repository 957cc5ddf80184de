#pragma once

#include "engine/audio/AudioClip.h"

#include <array>

struct Mix_Chunk;

namespace dischost {

/// The sound device: `Global<Mixer>()`. In a headless run, or on a machine without one, it mixes into nothing.
class Mixer {
public:
    static constexpr int kVoices = 32;

    /// One playing of a clip. Once that is over, calls with it do nothing.
    struct Voice {
        int channel = 0;
        std::uint64_t serial = 0;
    };

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// See AudioClip.
    std::vector<std::int16_t> Decode(std::string_view bytes) const;

    /// Volumes go from 0 to 1. While every voice is busy, a further clip is not heard.
    Voice Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(Voice voice);
    void SetPaused(Voice voice, bool paused);
    void SetVolume(Voice voice, float volume);
    /// True of a paused one too.
    bool IsBusy(Voice voice) const;

    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, FreeChunk>;

    struct Channel {
        std::shared_ptr<const AudioClip> clip;
        Chunk chunk; ///< points into the clip, and halts the channel when it goes
        std::uint64_t serial = 0;
    };

    std::array<Channel, kVoices> channels_;
    std::uint64_t lastSerial_ = 0;
    float masterVolume_ = 1;
    bool open_ = false;
};

} // namespace dischost
