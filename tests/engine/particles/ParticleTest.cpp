/*
 * Runs particle systems in frames of 0.25 s and checks their counts, playing state, movement and
 * pixels. Systems are built from a JSON template, so the reading of the fields is covered along
 * with their effect. Some tests leave emission to the world's steps, others emit by hand and then
 * move the emitter or write into the particles.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "support/render/RenderTest.h"

namespace dischost {
namespace {

struct Particles : RenderTest {
    Particles() { RegisterParticleTypes(); }

    static ParticleSystem& Make(const std::string& fields)
    {
        // The fields are spliced in after the type, so they must come without a comma at either
        // end.
        const auto effect =
            std::make_shared<Template>(R"({"components": [{"type": "ParticleSystem", )" + fields + "}]}");
        return *effect->Instantiate().GetComponent<ParticleSystem>();
    }

    static void Frames(int count)
    {
        while (count--)
            Global<World>().Step(0.25);
    }
};

TEST_F(Particles, EmitsByRateAndBurstUpToItsLimit)
{
    // Fractions carry over: 6 a second is 1.5 a frame, hence 1, 3, 4, 6. A rate of 8 with a
    // lifetime of 0.5 s settles at 4, as two die for every two born. A loop of 0.5 s repeats its
    // burst in the third frame. The huge rate with a duration of zero has to stop at the limit of
    // 7.
    const struct {
        const char* fields;
        std::vector<int> counts;
    } cases[] = {
        {R"("emissionRate": 6)", {1, 3, 4, 6}},
        {R"("emissionRate": 8, "startLifetime": 0.5)", {2, 4, 4, 4}},
        {R"("emissionRate": 8, "duration": 0.375, "loop": false)", {2, 3, 3, 3}},
        {R"("emissionRate": 0, "duration": 0.5, "bursts": [{"count": 5}])", {5, 5, 10, 10}},
        {R"("emissionRate": 1e30, "duration": 0, "maxParticles": 7)", {7, 7, 7, 7}},
        {R"("playOnEnable": false)", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const ParticleSystem& system = Make(c.fields);
        std::vector<int> counts;
        while (counts.size() < 4) {
            Frames(1);
            counts.push_back(system.particleCount());
        }
        EXPECT_EQ(counts, c.counts) << c.fields;
    }
}

TEST_F(Particles, PlaysWithItsChildrenUntilTheLastParticleDies)
{
    ParticleSystem& system = Make(R"("playOnEnable": false, "loop": false, "duration": 0.25, "startLifetime": 0.5)");
    const ParticleSystem& child = *system.sceneObject().Copy(&system.transform()).GetComponent<ParticleSystem>();
    system.Play();
    Frames(1);
    // The pause leaves out the child, which emits for 0.25 s and plays on until its particles have
    // lived their 0.5 s.
    system.Pause(false);
    Frames(1);
    EXPECT_TRUE(child.isPlaying());
    EXPECT_FALSE(child.isEmitting());
    Frames(1);
    EXPECT_FALSE(child.isPlaying());

    EXPECT_EQ(system.particleCount(), 2);
    // Playing again resumes rather than restarts: the emitting time is already used up, and the
    // two particles live out the rest of theirs.
    system.Play(false);
    EXPECT_FALSE(system.isEmitting());
    Frames(2);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(Particles, FlyAlongTheEmitterAndFallDownTheWorldInEitherSpace)
{
    for (const std::string space : {"Local", "World"}) {
        ParticleSystem& system =
            Make(R"("emissionRate": 0, "angle": 0, "gravityModifier": 2, "simulationSpace": ")" + space + '"');
        system.transform().SetPosition({1, 0, 0});
        system.transform().SetEulerAngles({-90, 0, 0});
        system.Emit(1);
        Frames(4);
        system.transform().SetPosition({3, 0, 0});
        // In 1 s the particle rises by 5 and falls by 2 * 9.81 / 2 = 9.81, whichever space it is
        // in. The later move of the emitter carries along the local one, to x = 3, and leaves the
        // other at 1.
        EXPECT_THAT(system.bounds().center(), IsNear(Vec3(space == "Local" ? 3 : 1, 5 - 9.81f, 0))) << space;
    }
}

TEST_F(Particles, WhatIsWrittenIntoThemIsDrawn)
{
    ParticleSystem& system = Make(R"("emissionRate": 0, "startColor": "#ffff00", "sizeOverLifetime": [1, 3],
        "colorOverLifetime": {"colorKeys": [{"color": "#ffffff"}, {"color": "#00ff00", "time": 1}]})");
    system.transform().SetEulerAngles({0, 90, 0});
    system.Emit(2);
    // A position that is not a number must not spoil the drawing of the other particle.
    system.particles()[1].position.x = NAN;
    Particle& particle = system.particles()[0];
    // The emitter's turn takes z = 30 to x = 30. Halfway through its life the particle is twice
    // its size, 20, so it covers x from 20 to 40 and y from 40 to 60. Its colour is yellow times
    // (0.5, 1, 0.5).
    particle.position = {0, 50, 30};
    particle.size = 10;
    particle.remainingLifetime = particle.startLifetime / 2;
    EXPECT_THAT(Screenshot().At(38, 58), Shows({0.5f, 1, 0}));
    EXPECT_THAT(Screenshot().At(42, 50), Shows(kBlack));

    // Turned by 45 degrees, the square reaches 14.1 along the axes. The point 12 to the right is
    // now inside, and the one 8 across and 8 up is outside.
    particle.rotation.z = 45;
    EXPECT_THAT(Screenshot().At(38, 58), Shows(kBlack));
    EXPECT_THAT(Screenshot().At(42, 50), Shows({0.5f, 1, 0}));

    // A mesh does not turn to the camera, which here sees it edge on.
    system.mesh = Mesh::Of(Primitive::Quad);
    EXPECT_THAT(Screenshot().At(35, 50), Shows(kBlack));
}

} // namespace
} // namespace dischost
