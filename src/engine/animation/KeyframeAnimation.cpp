#include "engine/animation/KeyframeAnimation.h"

#include "engine/assets/AssetTypes.h"
#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/scene/ComponentTypes.h"

#include <algorithm>

namespace dischost {

float KeyframeState::clipTime() const
{
    const float end = length();
    if (end <= 0 || !std::isfinite(time))
        return 0;
    switch (playMode) {
    case PlayMode::Loop: return glm::mod(time, end);
    case PlayMode::BackAndForth: return end - std::abs(glm::mod(time, 2 * end) - end);
    default: return std::clamp(time, 0.0f, end);
    }
}

KeyframeState& KeyframeAnimation::AddClip(std::shared_ptr<KeyframeClip> clip, std::string stateName)
{
    if (!clip)
        Fail("there is no clip to add");
    if (stateName.empty())
        stateName = clip->name();
    if (IsPlaying(stateName))
        Stop();
    std::erase_if(states_, [&](const auto& state) { return state->name() == stateName; });
    std::erase_if(clips_, [&](const NamedClip& entry) { return entry.stateName() == stateName; });
    clips_.push_back({std::move(stateName), std::move(clip)});
    return *states().back();
}

const std::vector<std::shared_ptr<KeyframeState>>& KeyframeAnimation::states()
{
    std::erase_if(clips_, [](const NamedClip& entry) { return !entry.clip; });
    while (states_.size() < clips_.size()) {
        const NamedClip& entry = clips_[states_.size()];
        states_.emplace_back(std::make_shared<KeyframeState>(entry.clip))->SetName(entry.stateName());
    }
    return states_;
}

KeyframeState* KeyframeAnimation::GetState(std::string_view stateName)
{
    for (const auto& state : states())
        if (stateName.empty() || state->name() == stateName)
            return state.get();
    return nullptr;
}

bool KeyframeAnimation::Play(std::string_view stateName)
{
    KeyframeState* state = GetState(stateName);
    if (!state)
        return false;
    if (state != current_.get())
        Stop();
    if (state->speed < 0 && state->time == 0)
        state->time = state->length();
    current_ = Share(*state);
    return true;
}

void KeyframeAnimation::Stop()
{
    if (current_)
        current_->time = 0;
    current_ = nullptr;
}

void KeyframeAnimation::NamedClip::Declare(Fields& fields)
{
    fields("name", name);
    fields("clip", clip);
}

void KeyframeAnimation::Declare(Fields& fields)
{
    fields("clips", clips_);
    fields("playOnEnable", playOnEnable);
}

void KeyframeAnimation::OnEnable()
{
    if (playOnEnable && !current_)
        Play();
}

void KeyframeAnimation::OnUpdate()
{
    const std::shared_ptr<KeyframeState> state = current_;
    if (!state)
        return;
    state->time += state->speed * Global<Clock>().deltaTime();
    const float time = state->clipTime();
    const bool atEnd = state->speed < 0 ? time <= 0 : state->speed > 0 && time >= state->length();
    if (state->playMode == PlayMode::Hold)
        state->time = time;
    else if (state->playMode == PlayMode::Once && atEnd)
        Stop();
    state->clip()->Sample(transform(), time);
}

void RegisterAnimationTypes()
{
    Global<ComponentTypes>().Add<KeyframeAnimation>("KeyframeAnimation");
    const auto decode = [](std::string_view text) -> std::shared_ptr<Asset> {
        return std::make_shared<KeyframeClip>(text);
    };
    Global<AssetTypes>().Add({"keyframes", {".keyframes"}, decode});
}

} // namespace dischost
