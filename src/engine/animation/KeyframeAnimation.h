#pragma once

#include "engine/animation/KeyframeClip.h"
#include "engine/scene/Component.h"

namespace dischost {

/// How one animation plays one clip. Its name is what the animation knows the clip by.
class KeyframeState final : public Object {
public:
    explicit KeyframeState(std::shared_ptr<KeyframeClip> clip) : playMode(clip->playMode()), clip_(std::move(clip)) {}

    /// Negative plays backwards.
    float speed = 1;
    /// In seconds. It runs on past the length while the clip repeats.
    float time = 0;
    PlayMode playMode;

    const std::shared_ptr<KeyframeClip>& clip() const { return clip_; }
    float length() const { return clip_->length(); }
    /// `time` brought within the clip.
    float clipTime() const;

private:
    std::shared_ptr<KeyframeClip> clip_;
};

/// Plays one of its clips at a time on its object and that object's descendants, in game time.
class KeyframeAnimation final : public Component {
public:
    /// Plays the first clip whenever it is enabled.
    bool playOnEnable = true;

    /// Under the clip's own name unless one is given. Replaces a clip of that name.
    KeyframeState& AddClip(std::shared_ptr<KeyframeClip> clip, std::string stateName = {});
    /// One for each clip, in the order they were added.
    const std::vector<std::shared_ptr<KeyframeState>>& states();
    /// The first for an empty name; null when there is none.
    KeyframeState* GetState(std::string_view stateName);

    /// Plays on from the state's time, or from its end when it runs backwards from 0. Stops any other.
    /// False when there is no such state.
    bool Play(std::string_view stateName = {});
    /// Rewinds the state that plays, and leaves the objects as they are.
    void Stop();
    bool isPlaying() const { return current_ != nullptr; }
    bool IsPlaying(std::string_view stateName) const { return current_ && current_->name() == stateName; }

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override { Stop(); }

private:
    struct NamedClip {
        std::string name;
        std::shared_ptr<KeyframeClip> clip;

        void Declare(Fields& fields);
        const std::string& stateName() const { return name.empty() && clip ? clip->name() : name; }
    };

    std::vector<NamedClip> clips_;
    std::vector<std::shared_ptr<KeyframeState>> states_; ///< made on first use, since a copy needs its own
    std::shared_ptr<KeyframeState> current_;
};

/// Adds the component "KeyframeAnimation" and the asset type "keyframes".
void RegisterAnimationTypes();

} // namespace dischost
