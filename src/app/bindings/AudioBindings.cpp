/*
 * Registers the mixer, audio clips and audio sources for scripts under Engine. Volume and mute are
 * written through their setters, while clip, loop and playOnEnable are bound as plain members.
 */
#include "app/bindings/Areas.h"
#include "engine/audio/AudioSource.h"

namespace dischost {

void BindAudio(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    engine.Static("Mixer").StaticProperty("volume", &Mixer::masterVolume, &Mixer::SetMasterVolume);
    engine.Class<AudioClip, Asset>("AudioClip").ReadOnly("length", &AudioClip::length);

    // The default for PlayOnce fills its last parameter, so PlayOnce(sound) runs with a
    // volumeScale of 1.0. isPlaying and time have no setter: a script changes playback through the
    // methods.
    engine.Class<AudioSource, Component>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .ReadOnly("isPlaying", &AudioSource::isPlaying)
        .ReadOnly("time", &AudioSource::time)
        .Method("Play()", &AudioSource::Play)
        .Method("PlayOnce(sound, volumeScale)", &AudioSource::PlayOnce, Defaults(1.0f))
        .Method("Stop()", &AudioSource::Stop)
        .Method("Pause()", &AudioSource::Pause)
        .Method("Resume()", &AudioSource::Resume);
}

} // namespace dischost
