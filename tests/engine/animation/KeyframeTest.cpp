/*
 * Plays one short clip on a door with a lamp as its child, and checks positions and active flags
 * after steps of 0.25 seconds. The clip lasts half a second, so one step at normal speed is half
 * of it. The fixture's state object sets mode and speed, and Play starts the clip by the name it
 * was added under.
 */
#include "engine/animation/KeyframeAnimation.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"

namespace dischost {
namespace {

struct Keyframes : EngineTest {
    SceneObject& door = SceneObject::Create("door");
    SceneObject& lamp = SceneObject::Create("lamp", &door.transform());
    KeyframeAnimation& animation = door.AddComponent<KeyframeAnimation>();
    // The x position goes from 0 to 4 in 0.5 seconds. The track for a child that does not exist
    // must be passed over without disturbing the others.
    KeyframeState& state = animation.AddClip(std::make_shared<KeyframeClip>(R"({"tracks": [
        {"property": "Position", "keys": [[0, 0], [0.5, 4, 1, 0]]},
        {"path": "missing", "property": "Scale", "keys": [[0, 2]]},
        {"path": "lamp", "property": "Active", "keys": [[0, 0], [0.5, 1]]}]})"),
                                             "open");
};

TEST_F(Keyframes, PlayModesInBothDirections)
{
    // Backward play starts at the end, so Once at -1 gives 2 and then 0. Loop at -1.5 moves 0.375
    // seconds a step: 0.125, then 0.25 after wrapping, 0.375 and 0, which are x = 1, 2, 3 and 0.
    // Hold stays at the end and still counts as playing, Once does not. A speed that is no number
    // leaves the clip at its start.
    const struct {
        PlayMode mode;
        float speed;
        std::vector<float> x;
        bool playsOn;
    } cases[] = {
        {PlayMode::Once, 1, {2, 4, 4, 4}, false},    {PlayMode::Once, -1, {2, 0, 0, 0}, false},
        {PlayMode::Hold, 2, {4, 4, 4, 4}, true},     {PlayMode::Loop, 1, {2, 0, 2, 0}, true},
        {PlayMode::Loop, -1.5f, {1, 2, 3, 0}, true}, {PlayMode::BackAndForth, 1, {2, 4, 2, 0}, true},
        {PlayMode::Once, NAN, {0, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        // Each case has to begin from a stopped clip, or it would go on from the time where the
        // previous one ended.
        animation.Stop();
        state.playMode = c.mode;
        state.speed = c.speed;
        ASSERT_TRUE(animation.Play("open"));
        std::vector<float> x;
        while (x.size() < 4) {
            Global<World>().Step(0.25);
            x.push_back(door.transform().localPosition().x);
        }
        EXPECT_EQ(x, c.x) << NameOf(c.mode) << " at " << c.speed;
        EXPECT_EQ(animation.isPlaying(), c.playsOn) << NameOf(c.mode);
    }
}

TEST_F(Keyframes, ACopyPlaysItsOwnStatesOnItsOwnChildren)
{
    state.speed = 0;
    EXPECT_FALSE(animation.Play("close"));
    // The copy starts by itself, at normal speed despite the 0 set on the original's state. Its
    // lamp is off at 0.25 and on at 0.5, where the second key lies, while the original lamp stays
    // untouched.
    const SceneObject& lampCopy = door.Copy().transform().GetChild(0).sceneObject();
    Global<World>().Step(0.25);
    EXPECT_FALSE(lampCopy.activeSelf());
    EXPECT_TRUE(lamp.activeSelf());
    Global<World>().Step(0.25);
    EXPECT_TRUE(lampCopy.activeSelf());
}

TEST_F(Keyframes, RefusesMalformedTracks)
{
    // No keys at all, times that run backward and a key without a value.
    for (const char* keys : {"[]", "[[1, 0], [0, 0]]", "[[1]]"})
        EXPECT_THAT(ErrorOf([&] { KeyframeClip(R"({"tracks": [{"keys": )" + std::string(keys) + "}]}"); }),
                    HasSubstr("key"));
}

} // namespace
} // namespace dischost
