#pragma once

#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace dischost {

/// Plays a clip, the same on both ears wherever its object is. It stops when it is disabled, and is silent while the
/// application is paused. `isPlaying` and `time` follow the engine's unscaled clock, with or without a sound device.
class AudioSource final : public Component {
public:
    /// A change counts from the next `Play`.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnEnable = false;

    /// From 0 to 1.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    /// From the start. Does nothing without a clip, or while the source is disabled.
    void Play();
    /// Plays `sound` once, on top of whatever else plays.
    void PlayOnce(std::shared_ptr<AudioClip> sound, float volumeScale = 1);
    void Stop();
    void Pause();
    void Resume();

    bool isPlaying() const { return playing_ && !paused_; }
    /// Seconds into the clip.
    float time() const { return time_; }

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDisable() override { Stop(); }

private:
    struct Sound {
        Mixer::Voice voice;
        float volumeScale = 1;
    };

    template <class Visit>
    void ForEachVoice(Visit visit);
    void StartVoice();
    /// Brings every voice in line with the volume and the pauses.
    void UpdateVoices();
    float VolumeOf(float scale) const { return mute_ ? 0 : volume_ * scale; }

    std::shared_ptr<AudioClip> playing_;
    Mixer::Voice voice_;
    std::vector<Sound> oneShots_;
    float volume_ = 1;
    float time_ = 0;
    bool mute_ = false;
    bool voiceLoops_ = false;
    bool paused_ = false;
    bool applicationPaused_ = false;
};

/// Adds the component "AudioSource" and the asset type "audio".
void RegisterAudioTypes();

} // namespace dischost
