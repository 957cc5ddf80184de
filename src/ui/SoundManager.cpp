/*
 * Keeps the sounds in one global record under a root object that survives scene loads. A single
 * sound gets an object that is destroyed after its time, while loops are remembered by name to be
 * stopped, resumed or destroyed. The root is made on demand, so no call to `Init` is needed
 * beforehand.
 */
#include "ui/SoundManager.h"

#include "core/PlayerPrefsManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

namespace dischost {
namespace {

constexpr float kVolume = 0.7f;
/// How long the object of a sound outlasts it, in seconds.
constexpr float kTail = 0.1f;

struct Sounds {
    Handle<SceneObject> root;
    Handle<AudioSource> music;
    /// Absent where a restart has destroyed the source.
    std::map<std::string, Handle<AudioSource>> loops;
    // The loop to resume when the switch goes on; empty until one has started since `Init`.
    std::string lastLoop;
};

Sounds& Prepared()
{
    if (!Global<Sounds>().root)
        SoundManager::Init();
    return Global<Sounds>();
}

bool IsSoundOn()
{
    // A player who has never touched the switch has sound.
    return PlayerPrefsManager::GetInt(PlayerPrefsManager::SOUND_SWITCH, 1) != 0;
}

/// Null when there is no such clip.
AudioSource* Start(const std::string& name, bool loop)
{
    Transform& root = Prepared().root->transform();
    auto clip = Global<AssetLibrary>().Builtin<AudioClip>("Internal/Audio/" + name);
    if (!clip)
        return nullptr;
    // Made only once the clip is found, so an unknown name leaves no empty object behind.
    auto& source = SceneObject::Create("clipObj_" + name, &root).AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    source.SetVolume(kVolume);
    source.Play();
    return &source;
}

} // namespace

void SoundManager::Init()
{
    Sounds& sounds = Global<Sounds>();
    sounds.root = SceneObject::Create("SoundManager");
    sounds.root->SurviveSceneLoads();
    if (!sounds.music)
        sounds.music = sounds.root->AddComponent<AudioSource>();
    sounds.lastLoop.clear();
}

void SoundManager::PlaySound(const std::string& name)
{
    if (!IsSoundOn() || name.empty())
        return;
    // A clip of 2 seconds has its object destroyed after 2.1.
    if (const AudioSource* source = Start(name, false))
        Destroy(source->sceneObject(), source->clip->length() + kTail);
}

void SoundManager::PlayLoopSound(const std::string& name)
{
    if (!IsSoundOn() || name.empty())
        return;
    Sounds& sounds = Prepared();
    // Makes an empty entry for a new name, which stays empty if there is no clip; the other
    // methods therefore test the handle. The reference outlasts `Start`, which does not touch the
    // map.
    Handle<AudioSource>& source = sounds.loops[name];
    if (source && source->isPlaying())
        return;
    if (source)
        source->Play();
    else
        source = Start(name, true);
    if (source)
        sounds.lastLoop = name;
}

void SoundManager::DestroyLoopSound(const std::string& name)
{
    if (name.empty())
        return;
    // Works with the switch off too. Taking the entry out means that the next `PlayLoopSound` of
    // this name builds a new source.
    if (const auto entry = Prepared().loops.extract(name); entry && entry.mapped()) {
        entry.mapped()->Stop();
        Destroy(entry.mapped()->sceneObject());
    }
}

void SoundManager::SwitchSound(bool on)
{
    Sounds& sounds = Prepared();
    // Switching on twice must not start the music and the last loop over again.
    if (on && IsSoundOn())
        return;
    PlayerPrefsManager::SetInt(PlayerPrefsManager::SOUND_SWITCH, on);
    if (sounds.music)
        on ? sounds.music->Play() : sounds.music->Stop();
    for (const auto& [name, source] : sounds.loops) {
        if (source && !on)
            source->Stop();
        else if (source && name == sounds.lastLoop)
            source->Play();
    }
}

} // namespace dischost
