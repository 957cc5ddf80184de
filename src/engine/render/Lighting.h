#pragma once

#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"

namespace dischost {

/// The sun, shining along its transform's z. Of several, the one enabled last counts. It casts no shadows: those of a
/// course are in its light map.
class Light final : public Component {
public:
    Color color{1, 0.96f, 0.88f};
    float intensity = 0.7f;

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};

/// The sky, the light that comes from all around, and the fog. Of several, the one enabled last counts; without any
/// there is no sky, and the rest is as it starts here.
class Atmosphere final : public Component {
public:
    static constexpr Color kAmbientAbove{0.45f, 0.5f, 0.58f};
    static constexpr Color kAmbientBelow{0.28f, 0.27f, 0.23f};

    Color zenithColor{0.22f, 0.47f, 0.86f};
    /// Also the colour of the fog, so that the far ground melts into the sky.
    Color horizonColor{0.76f, 0.86f, 0.94f};
    /// What a surface gets that faces up, and one that faces down.
    Color ambientAbove = kAmbientAbove;
    Color ambientBelow = kAmbientBelow;
    /// For each metre: at 1 / fogDensity metres, a surface keeps 37% of its own colour.
    float fogDensity = 0;

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace dischost
