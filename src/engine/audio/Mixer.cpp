/*
 * Wraps SDL_mixer: opens a device, decodes sounds into its format and plays clips on a fixed set
 * of channels. If no real device is wanted or available, the dummy driver takes its place, so
 * decoding and playing work the same way. Each playing gets a new serial, stored in both the
 * channel and the returned Voice, and the calls that take a Voice compare the two before they
 * touch the channel.
 */
#include "engine/audio/Mixer.h"

#include "engine/assets/AssetBudget.h"
#include "engine/audio/SoundHeaders.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/math/Scalar.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

namespace dischost {
namespace {

constexpr int kBufferFrames = 1024;

bool OpenDevice()
{
    // Nothing here reads SDL's events, so an interrupt that it turned into one would be lost.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, kBufferFrames, nullptr, 0) == 0)
        return true;
    // Undoes the initialization, so that a second attempt can start the subsystem with another
    // driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

/// The decoders only work while some device is open.
bool OpenSilentDevice()
{
    // Override priority is needed for the hint to win over an environment variable that names a
    // driver. It is reset afterwards so that it affects this one opening only.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool open = OpenDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return open;
}

int MixerVolume(float volume)
{
    return ToInt(Clamp01(volume) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

void Mixer::FreeChunk::operator()(Mix_Chunk* chunk) const
{
    Mix_FreeChunk(chunk);
}

Mixer::Mixer()
{
    if (!Global<Application>().headless && !(open_ = OpenDevice()))
        Log::Warning("running without sound: {}", SDL_GetError());
    open_ = open_ || OpenSilentDevice();
    if (open_)
        Mix_AllocateChannels(kVoices);
    SetMasterVolume(1);
}

Mixer::~Mixer()
{
    if (!open_)
        return;
    // Freeing a chunk halts the channel that plays it, so this comes before the device closes and
    // while the clips still hold the samples.
    for (Channel& channel : channels_)
        channel.chunk.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::int16_t> Mixer::Decode(std::string_view bytes) const
{
    // The mixer knows further formats, some of which start synthesizers. These three get checked headers only.
    if (!std::in_range<int>(bytes.size()))
        Fail("the sound is too large");
    // The budget is checked against what the headers announce, before the decoder allocates
    // anything.
    AssetBudget::Require(SoundHeaders::MixedSamples(bytes), sizeof(std::int16_t), "samples");
    const Chunk chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
    if (!chunk)
        Fail("cannot decode the sound: {}", SDL_GetError());
    const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    // `alen` counts bytes, so 8 of them make 4 samples. They are copied out before the chunk is
    // freed at the end of the scope.
    return {first, first + chunk->alen / sizeof(std::int16_t)};
}

Mixer::Voice Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop)
{
    // Gives the first free channel, or -1 when all are taken. The empty Voice returned then has
    // serial 0, which IsBusy rejects.
    const int index = open_ ? Mix_GroupAvailable(-1) : -1;
    if (index < 0)
        return {};
    // The mixer only reads the samples, whatever its declaration says.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples().data()));
    Channel& channel = channels_[index];
    // The chunk borrows the samples without copying them. The old chunk has to go before the old
    // clip is released in the next step, since it points into that clip.
    channel.chunk.reset(Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip->samples().size() * sizeof(std::int16_t))));
    channel.clip = std::move(clip);
    // Counting starts at 1, which leaves 0 to mean no voice.
    channel.serial = ++lastSerial_;
    // A channel keeps the volume of its previous sound, so the new one is set before playing
    // starts.
    Mix_Volume(index, MixerVolume(volume));
    Mix_PlayChannel(index, channel.chunk.get(), loop ? -1 : 0);
    return {index, channel.serial};
}

void Mixer::Stop(Voice voice)
{
    if (IsBusy(voice))
        Mix_HaltChannel(voice.channel);
}

void Mixer::SetPaused(Voice voice, bool paused)
{
    if (IsBusy(voice))
        paused ? Mix_Pause(voice.channel) : Mix_Resume(voice.channel);
}

void Mixer::SetVolume(Voice voice, float volume)
{
    if (IsBusy(voice))
        Mix_Volume(voice.channel, MixerVolume(volume));
}

bool Mixer::IsBusy(Voice voice) const
{
    // If channel 3 played serial 7 and was then reused for serial 8, the old voice {3, 7} no
    // longer matches and can't stop the newer sound.
    return voice.serial != 0 && channels_[voice.channel].serial == voice.serial && Mix_Playing(voice.channel);
}

void Mixer::SetMasterVolume(float volume)
{
    masterVolume_ = Clamp01(volume);
    Mix_MasterVolume(MixerVolume(volume));
}

} // namespace dischost
