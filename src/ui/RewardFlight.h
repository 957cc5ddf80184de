#pragma once

#include "engine/scene/SceneObject.h"

#include <functional>

namespace dischost {

/// An effect that flies once between two points of the world, then reports and destroys its object.
class RewardFlight : public Component {
public:
    /// Gets `kArrived`, once. May be absent.
    using Callback = std::function<void(int)>;
    static constexpr int kArrived = 2;

protected:
    /// Puts the object `towardViewer` in front of the start. Throws, and starts nothing, unless both are finite.
    void Begin(Vec3 startPos, Vec3 endPos, float towardViewer, Callback callBack);
    void Arrive();
    bool isFlying() const { return flying_; }

private:
    Callback callBack_;
    bool flying_ = false;
};

} // namespace dischost
