/*
 * Plays generated WAV clips through one AudioSource and checks what reaches the device, how time
 * passes without one, and how broken files are reported. The first test listens to the final mix
 * from SDL's audio thread and so has to wait for a level. The second steps the world by hand, so
 * its times are exact sums. The third loads damaged bytes through the asset types.
 */
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Application.h"
#include "engine/base/ScopeExit.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"
#include "support/Wav.h"

#include <SDL_mixer.h>

namespace dischost {
namespace {

struct Audio : EngineTest {
    AudioSource& source = SceneObject::Create("speaker").AddComponent<AudioSource>();
};

TEST_F(Audio, TheDeviceHearsVolumesPausesAndTheEndOfTheSource)
{
    source.clip = std::make_shared<AudioClip>(WavFile(4410, 8000));
    std::atomic<int> level = -1;
    // The callback runs on the audio thread, hence the atomic. It keeps the first 16-bit sample of
    // each mixed chunk, which is enough because the clip holds one constant level.
    Mix_SetPostMix(
        [](void* out, Uint8* mix, int) { *static_cast<std::atomic<int>*>(out) = *reinterpret_cast<Sint16*>(mix); },
        &level);
    // Declared after `level`, so the hook is gone before the variable it writes to.
    const ScopeExit unhook([] { Mix_SetPostMix(nullptr, nullptr); });
    const auto hears = [&](int expected) { return WaitUntil([&] { return std::abs(level - expected) < 10; }); };

    source.loop = true;
    source.Play();
    ASSERT_TRUE(hears(8000));
    source.SetVolume(0.5f);
    ASSERT_TRUE(hears(4000));
    Global<World>().SetPaused(true);
    ASSERT_TRUE(hears(0));
    Global<World>().SetPaused(false);
    // The volumes multiply: 8000 * 0.5 * 0.5 = 2000.
    Global<Mixer>().SetMasterVolume(0.5f);
    ASSERT_TRUE(hears(2000));
    source.sceneObject().DestroyNow();
    ASSERT_TRUE(hears(0));
}

TEST_F(Audio, WithoutADeviceASourceStillKeepsTime)
{
    Global<Application>().headless = false;
    setenv("SDL_AUDIODRIVER", "none", 1);
    const ScopeExit restore([] { unsetenv("SDL_AUDIODRIVER"); });
    source.clip = std::make_shared<AudioClip>(WavFile(11025, 0, 22050));
    EXPECT_THAT(log.text(), HasSubstr("running without sound"));
    EXPECT_NEAR(source.clip->length(), 0.5f, 0.01f);

    source.loop = true;
    source.Play();
    for (int i = 0; i < 2 * Mixer::kVoices; ++i)
        source.PlayOnce(source.clip);
    Global<World>().Step(0.3);
    source.Pause();
    Global<World>().Step(0.3);
    source.Resume();
    Global<World>().Step(0.3);
    // The paused step does not count: 0.3 + 0.3 = 0.6, less one loop of 0.5, leaves 0.1.
    EXPECT_NEAR(source.time(), 0.1f, 0.01f);
    source.loop = false;
    Global<World>().Step(0.3);
    EXPECT_TRUE(source.isPlaying());
    Global<World>().Step(0.3);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, ADamagedSoundIsAnErrorThatNamesIt)
{
    RegisterAudioTypes();
    const std::string cases[] = {
        "", "MThd", "OggS and no more", WavFile(100, 0).substr(0, 30), WavFile(0, 0), WavFile(100, 0, 0)};
    for (const std::string& bytes : cases)
        EXPECT_THAT(ErrorOf([&] { Global<AssetTypes>().OfFile("a.wav")->Load("chime", bytes); }), HasSubstr("chime"));
}

} // namespace
} // namespace dischost
