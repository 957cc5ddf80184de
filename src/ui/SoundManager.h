#pragma once

#include <string>

namespace dischost {

/// Plays the built-in clips of "Internal/Audio/" while the player's sound switch is on. A name without a clip is
/// ignored. Each sound is a child of the scene object "SoundManager".
class SoundManager {
public:
    /// Makes that object. The others do so when it is missing.
    static void Init();

    static void PlaySound(const std::string& name);
    /// Starts or resumes it.
    static void PlayLoopSound(const std::string& name);
    static void DestroyLoopSound(const std::string& name);
    /// Stores the switch. Off stops all loops; on resumes only the one that was started last.
    static void SwitchSound(bool on);
};

} // namespace dischost
