#pragma once

#include "engine/particles/ParticleSystem.h"

namespace dischost {

/// Every `timeInterval` seconds plays one of its systems, picked at random.
class ParticleRepeat final : public Component {
public:
    std::vector<Handle<ParticleSystem>> list;
    float timeInterval = 2;

    void Declare(Fields& fields) override;
    void OnUpdate() override;

private:
    std::vector<double> timeList; ///< when each system last played
    double timeStart = 0;
};

} // namespace dischost
