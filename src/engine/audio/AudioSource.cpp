/*
 * Tracks one main clip and a list of one-shots, and drives their mixer voices. The position comes
 * from adding up clock time in OnUpdate, not from the mixer, so a clip also ends when no voice
 * could be had for it. Changes to volume, mute or either kind of pause go through UpdateVoices,
 * which sends the full state to the voices again.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Global.h"
#include "engine/scene/ComponentTypes.h"

namespace dischost {

void AudioSource::SetVolume(float volume)
{
    volume_ = Clamp01(volume);
    UpdateVoices();
}

void AudioSource::SetMute(bool mute)
{
    mute_ = mute;
    UpdateVoices();
}

void AudioSource::Play()
{
    if (!IsLive(clip) || !isActiveAndEnabled())
        return;
    // The playing clip is held apart from `clip`, so assigning another one meanwhile affects
    // neither the length nor the sound.
    playing_ = clip;
    time_ = 0;
    paused_ = false;
    StartVoice();
}

void AudioSource::PlayOnce(std::shared_ptr<AudioClip> sound, float volumeScale)
{
    if (!IsLive(sound) || !isActiveAndEnabled())
        return;
    Mixer& mixer = Global<Mixer>();
    // One-shots that are over are dropped here, as otherwise the list would grow with each call.
    // Paused ones count as busy and stay.
    std::erase_if(oneShots_, [&](const Sound& shot) { return !mixer.IsBusy(shot.voice); });
    oneShots_.push_back({mixer.Play(std::move(sound), VolumeOf(volumeScale), false), volumeScale});
    // A new voice starts unpaused, so this is what holds it back while the source is paused.
    UpdateVoices();
}

void AudioSource::Stop()
{
    ForEachVoice([](Mixer& mixer, const Sound& sound) { mixer.Stop(sound.voice); });
    playing_ = nullptr;
    voice_ = {};
    oneShots_.clear();
    time_ = 0;
    paused_ = false;
}

void AudioSource::Pause()
{
    paused_ = true;
    UpdateVoices();
}

void AudioSource::Resume()
{
    paused_ = false;
    UpdateVoices();
}

void AudioSource::Declare(Fields& fields)
{
    fields("clip", clip);
    fields("loop", loop);
    fields("playOnEnable", playOnEnable);
    fields("volume", volume_);
    fields("mute", mute_);
}

void AudioSource::OnEnable()
{
    if (playOnEnable)
        Play();
}

void AudioSource::OnUpdate()
{
    if (!isPlaying() || applicationPaused_)
        return;
    time_ += Global<Clock>().unscaledDeltaTime();
    if (time_ < playing_->length())
        return;

    // A voice is told at its start whether to loop, and `loop` may have changed since.
    if (loop) {
        // The overshoot is kept: 2.5 seconds into a clip of 2 seconds becomes 0.5. A voice that
        // was started without looping has run out by itself and needs a new start.
        time_ = std::fmod(time_, playing_->length());
        if (!voiceLoops_)
            StartVoice();
        return;
    }
    // A looping voice would go on for ever after `loop` was cleared; one that plays once ends on
    // its own.
    if (voiceLoops_)
        Global<Mixer>().Stop(voice_);
    playing_ = nullptr;
    time_ = 0;
}

void AudioSource::OnPause(bool paused)
{
    applicationPaused_ = paused;
    UpdateVoices();
}

void AudioSource::StartVoice()
{
    Mixer& mixer = Global<Mixer>();
    mixer.Stop(voice_);
    // The mixer may have no free channel and return an empty voice. The source still counts as
    // playing then, only unheard.
    voice_ = mixer.Play(playing_, VolumeOf(1), loop);
    voiceLoops_ = loop;
    UpdateVoices();
}

void AudioSource::UpdateVoices()
{
    ForEachVoice([this](Mixer& mixer, const Sound& sound) {
        mixer.SetVolume(sound.voice, VolumeOf(sound.volumeScale));
        mixer.SetPaused(sound.voice, paused_ || applicationPaused_);
    });
}

/// A source that never played leaves the device closed.
template <class Visit>
void AudioSource::ForEachVoice(Visit visit)
{
    // Serial 0 marks a voice that was never started.
    if (voice_.serial != 0)
        visit(Global<Mixer>(), Sound{voice_});
    for (const Sound& shot : oneShots_)
        visit(Global<Mixer>(), shot);
}

void RegisterAudioTypes()
{
    Global<ComponentTypes>().Add<AudioSource>("AudioSource");
    Global<AssetTypes>().Add({"audio", {".wav", ".ogg", ".mp3"}, [](std::string_view bytes) -> std::shared_ptr<Asset> {
                                  return std::make_shared<AudioClip>(bytes);
                              }});
}

} // namespace dischost
