/*
 * Sends particles and coins from a start to an end point and checks their path, their size and the
 * end of the flight, then tests a component that replays a particle system. AddSparks or AddCoins
 * builds the effect and hands it to Lua as flight, Play launches it, and Frames carries it along.
 * A finished flight calls back with its code, gathered in the Lua string calls, and its object is
 * destroyed.
 */
#include "EffectTest.h"
#include "engine/render/MeshRenderer.h"
#include "ui/NewParticleMove.h"
#include "ui/ParticleMove.h"
#include "ui/ParticleRepeat.h"

namespace dischost {
namespace {

constexpr Vec3 kStart{-2, -5, 0};
constexpr Vec3 kEnd{8, 8, 0};
constexpr Color kGold{1, 0.8f, 0.2f};

class FlightTest : public EffectTest {
protected:
    FlightTest()
    {
        // Play repeats the values of kStart and kEnd in Lua, so the two must be changed together.
        Lua(R"(calls = ""
               function Arrived(code) calls = calls .. code end
               function Play(flight, callback) flight:Play(Vector3.New(-2, -5, 0), Vector3.New(8, 8, 0), callback) end)");
    }

    static ParticleSystem& AddSystem(SceneObject& object)
    {
        // The system is stopped so that it emits nothing until a test or a flight makes it.
        auto& system = object.AddComponent<ParticleSystem>();
        system.Stop();
        system.startColor = kGold;
        return system;
    }

    ParticleSystem& AddSparks()
    {
        effect = SceneObject::Create("effect");
        ParticleSystem& system = AddSystem(*effect);
        system.simulationSpace = SimulationSpace::World;
        system.loop = false;
        system.mesh = Mesh::Of(Primitive::Cube);
        // The script finds the object by name, so an earlier effect has to be gone before the next
        // is built.
        Lua(R"(flight = Engine.SceneObject.Find("effect"):AddComponent(ParticleMove))");
        return system;
    }

    NewParticleMove& AddCoins(int count)
    {
        effect = SceneObject::Create("effect");
        effect->transform().SetLocalScale(Vec3(0.03f));
        for (int i = 0; i < count; ++i) {
            SceneObject& coin = CreatePrimitive(Primitive::Sphere);
            coin.transform().SetParent(&effect->transform(), false);
            coin.GetComponent<MeshRenderer>()->material()->SetColor(kGold);
            AddSystem(SceneObject::Create("trail", &coin.transform())).emissionRate = 0;
        }
        Lua(R"(flight = Engine.SceneObject.Find("effect"):AddComponent(NewParticleMove))");
        return *effect->GetComponent<NewParticleMove>();
    }

    // Gold has five times as much red as blue and passes the test; the background, with 0.1 red to
    // 0.3 blue, does not.
    static int GoldPixels()
    {
        const Bitmap picture = Screenshot();
        return static_cast<int>(std::ranges::count_if(picture.pixels(), [](Color32 c) { return c.r > 2 * c.b; }));
    }

    std::string calls() { return Eval<std::string>("calls"); }

    Handle<SceneObject> effect;
};

TEST_F(FlightTest, ParticlesGrowShrinkAndArriveFromTheEndsOfTheList)
{
    for (const SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystem& system = AddSparks();
        system.simulationSpace = space;
        // Local particle positions are relative to the effect, which Play has put 2 units before
        // the start. Adding this origin gives world positions in both rounds.
        const Vec3 origin = space == SimulationSpace::World ? Vec3(0) : kStart - Vec3(0, 0, 2);
        Lua("calls, flight.count, flight.duration, flight.yRange = '', 10, 0, 0; Play(flight, Arrived)");
        Frames(1, 0);
        ASSERT_EQ(system.particleCount(), 10);
        EXPECT_THAT(origin + system.particles()[3].position, Near(kStart));
        EXPECT_EQ(system.particles()[3].size, 0.3f);

        Frames(4, 0.25);
        const Particle& middle = system.particles()[5];
        // At its half a cubic Bezier curve weighs its points 1/8, 3/8, 3/8 and 1/8. With both
        // inner points set off from the start, the start weighs 7/8 and the end 1/8, and the
        // offset counts for 6/8. Hence 0.75 times 1.7, both in height and sideways.
        const Vec3 offCourse = origin + middle.position - (kStart * 7.0f + kEnd) / 8.0f;
        EXPECT_FLOAT_EQ(middle.size, 0.6f);
        EXPECT_NEAR(offCourse.y, 0.75f * 1.7f, 1e-3f);
        EXPECT_NEAR(std::hypot(offCourse.x, offCourse.z), 0.75f * 1.7f, 1e-3f);

        Frames(2, 0.25);
        // After 1.5 seconds the first particle has arrived and shrunk to nothing, while the last
        // is still near its starting size, at 0.3375.
        EXPECT_THAT(origin + system.particles()[0].position, Near(kEnd));
        EXPECT_EQ(system.particles()[0].size, 0);
        EXPECT_FLOAT_EQ(system.particles()[9].size, 0.3f + 0.3f / 8);
        EXPECT_EQ(calls(), "");
        Frames(2, 0.25);
        EXPECT_EQ(calls(), "2");
        ASSERT_FALSE(effect);
    }
}

TEST_F(FlightTest, AStreamOfParticlesOutnumbersThePathsUntilItIsStopped)
{
    ParticleSystem& system = AddSparks();
    // As a system does that plays once it is enabled: what it has emitted so far flies along.
    system.startLifetime = 2;
    system.loop = true;
    system.Play();
    system.Emit(5);
    Lua("flight.count, flight.duration = 70, 1; Play(flight, Arrived)");
    EXPECT_EQ(system.particleCount(), 5);
    Frames(85);
    EXPECT_EQ(system.particleCount(), 70);
    EXPECT_GT(GoldPixels(), 2000);

    // The content made it loop, so it streams on, well past its duration and lifetime, until a script stops it.
    Frames(200);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(system.isEmitting());
    EXPECT_EQ(calls(), "");
    // Stopping ends only the emission; the particles under way still finish before the flight
    // reports its end.
    Lua("flight.sceneObject:GetComponent(Engine.ParticleSystem):Stop()");
    Frames(130);
    EXPECT_EQ(calls(), "2");
    EXPECT_FALSE(effect);
}

TEST_F(FlightTest, CoinsWaitForPlayThenScatterAndFly)
{
    NewParticleMove& flight = AddCoins(14);
    Frames(10, 0.25);
    Lua("flight.count, flight.order, flight.speed = 12, 7, 1.2; assert(#flight.Coins == 14); Play(flight, Arrived)");
    // With a count of 12 this is the last coin in play, and the one after it is switched off. The
    // reference must not be used once the flight has destroyed the effect.
    Transform& coin = *flight.Coins[11];
    const Vec3 from = coin.localPosition();
    EXPECT_FALSE(flight.Coins[12]->sceneObject().activeSelf());
    EXPECT_EQ(coin.sceneObject().GetComponent<MeshRenderer>()->sortingOrder, 7);
    EXPECT_EQ(flight.transform().position(), kStart - kForward);

    Frames(2, 0.25);
    EXPECT_EQ(coin.localScale(), Vec3(40));
    // The coin drifts outwards in proportion to its place and falls as well. From a local (35, 50)
    // it would gain 15 each way and drop by 31.5, ending at (50, 33.5).
    EXPECT_THAT(coin.localPosition(), Near(from + Vec3(from.x * 15 / 35, from.y * 15 / 50 - 31.5f, 0)));
    EXPECT_NEAR(coin.localEulerAngles().z, 20, 1e-3f);
    EXPECT_FALSE(flight.particleSys[11]->isPlaying());

    Frames(2, 0.25);
    EXPECT_TRUE(flight.particleSys[11]->isPlaying());
    EXPECT_GT(GoldPixels(), 1000);
    Frames(4, 0.25);
    EXPECT_THAT(coin.position(), Near(kEnd));
    EXPECT_EQ(calls(), "");
    // Arrival and report are a frame apart: the coin is already at the end point while calls is
    // still empty.
    Frames();
    EXPECT_EQ(calls(), "2");
    EXPECT_FALSE(effect);
}

TEST_F(FlightTest, EveryFlightEndsWhateverItsSettings)
{
    const char* const settings[] = {
        "flight.count = 0",         "flight.count = -3",          "flight.count = 60",
        "flight.startLifetime = 0", "flight.startLifetime = 0.5", "flight.freeTime, flight.BezierParam = 0, 0",
        "flight.duration = 0.001",
    };
    for (const bool coins : {false, true}) {
        for (const std::string setting : settings) {
            SCOPED_TRACE(setting);
            coins ? void(AddCoins(3)) : void(AddSparks());
            // The setting comes after the count of 2 and so can replace it. The callback destroys
            // the flight that is calling it, and the code must still arrive exactly once.
            Lua("calls, flight.count = '', 2; " + setting + R"(
                Play(flight, function(code) Arrived(code); Engine.Object.DestroyImmediate(flight.sceneObject) end))");
            // One coin vanishes in flight, which must not keep the others from ending it.
            if (coins)
                effect->transform().GetChild(0).sceneObject().DestroyNow();
            Frames(12, 0.25);
            EXPECT_EQ(calls(), "2");
            ASSERT_FALSE(effect);
        }
    }
}

TEST_F(FlightTest, AFailingCallbackStillEndsTheFlight)
{
    AddCoins(1);
    // In Lua 0 / 0 is not a number, and Play refuses such a point with an error. The flight can
    // still be played afterwards.
    EXPECT_NE(LuaError("flight:Play(Vector3.New(0, 0, 0), Vector3.New(0 / 0, 0, 0), nil)"), "");
    Lua("Play(flight, function() error('oops') end)");
    Frames(12, 0.25);
    EXPECT_THAT(log.TakeErrors(), testing::HasSubstr("oops"));
    EXPECT_FALSE(effect);
}

TEST_F(FlightTest, TheRepeaterReplaysAfterEachInterval)
{
    SceneObject& object = SceneObject::Create("sparkle");
    ParticleSystem& system = AddSystem(object);
    object.AddComponent<ParticleRepeat>().list = {system};
    std::vector<int> playedIn;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1, 0.25);
        if (system.isEmitting())
            playedIn.push_back(frame);
        // Stopping after each look means that emission seen in a later frame was started by the
        // repeater.
        system.Stop();
    }
    EXPECT_THAT(playedIn, testing::ElementsAre(9, 18));
    // The list still holds the destroyed system. The ten frames are numbers 20 to 29, so they take
    // in the replay due in frame 27.
    system.DestroyNow();
    Frames(10, 0.25);
}

} // namespace
} // namespace dischost
