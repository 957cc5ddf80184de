/*
 * Covers the small services of the core: a counting lock, an ordered dictionary, an object pool,
 * the task runner, the frame rate sampler, the device id and time conversion. Those that depend on
 * the engine are stepped by hand through the World with chosen frame lengths, so their numbers are
 * exact. Time zones are set through the process environment.
 */
#include "core/CoroutineManager.h"
#include "core/FPS.h"
#include "core/Locker.h"
#include "core/PoolManager.h"
#include "core/QDictionary.h"
#include "core/SystemInfoHelper.h"
#include "core/TimeUtils.h"
#include "core/Utils.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/base/ScopeExit.h"
#include "engine/scene/World.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace dischost {
namespace {

namespace chrono = std::chrono;
using CoreServices = EngineTest;

TEST(Containers, ALockCountsAndADictionaryKeepsItsOrder)
{
    Locker<std::string> locker;
    // Unlocking what is not locked must not count below zero, or the two locks and one unlock that
    // follow would add up to 0 and read as unlocked.
    locker.UnLock("a");
    locker.Lock("a");
    locker.Lock("a");
    locker.UnLock("a");
    EXPECT_TRUE(locker.IsLock("a"));
    locker.UnLock("a");
    EXPECT_FALSE(locker.IsLock("a"));

    QDictionary<char, int> dictionary;
    // The values are the count before each Add: c is 0, a is 1 and b is 2. The second a is ignored
    // and keeps 1. Set changes b in its place, while c, removed before, comes back at the end.
    for (const char key : {'c', 'a', 'b', 'a'})
        dictionary.Add(key, static_cast<int>(dictionary.count()));
    EXPECT_TRUE(dictionary.Remove('c'));
    EXPECT_FALSE(dictionary.Remove('c'));
    dictionary.Set('b', 7);
    dictionary.Set('c', 8);
    EXPECT_THAT(dictionary.Keys(), ElementsAre('a', 'b', 'c'));
    EXPECT_THAT(dictionary.Values(), ElementsAre(1, 7, 8));
    EXPECT_EQ(dictionary['a'], 1);
    EXPECT_THROW(dictionary['z'], std::runtime_error);
}

TEST_F(CoreServices, APoolReusesTheOldestThatStillExists)
{
    // FPS serves as a simple component to pool. Until the template exists, Get fails with an error
    // that names its path.
    PoolManager<FPS> pool("Templates/Pooled");
    EXPECT_THAT(ErrorOf([&] { pool.Get(); }), HasSubstr("Templates/Pooled"));

    Global<ComponentTypes>().Add<FPS>("FPS");
    Global<AssetLibrary>().AddBuiltin("Templates/Pooled",
                                      std::make_shared<Template>(R"({"components": [{"type": "FPS"}]})"));
    std::array<FPS*, 3> made;
    for (FPS*& each : made)
        each = &pool.Get();
    for (FPS* each : made)
        pool.Release(*each);
    // The destroyed object had been released first and would be next in turn. Get passes over it,
    // and its place in the list stays as null.
    made[0]->sceneObject().DestroyNow();
    EXPECT_EQ(&pool.Get(), made[1]);
    EXPECT_EQ(&pool.Get(), made[2]);
    FPS& fresh = pool.Get();
    EXPECT_THAT(pool.list(), ElementsAre(nullptr, made[1], made[2], &fresh));
}

Task CountFrames(int* count)
{
    // The counter grows when the task resumes, not when it starts, so one Step after the start
    // gives 1. The int must outlive the task.
    for (;; ++*count)
        co_await NextFrame{};
}

TEST_F(CoreServices, TheTaskRunnerOutlastsScenesAndComesBack)
{
    int count = 0;
    const TaskHandle task = CoroutineManager::StartCoroutine(CountFrames(&count));
    // The runner's object is not part of what ClearScene removes, so the task goes on.
    Global<World>().ClearScene();
    Global<World>().Step();
    EXPECT_EQ(count, 1);

    // Destroying the runner ends its tasks, and the next Instance() makes a new runner.
    CoroutineManager::Instance().sceneObject().DestroyNow();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(CoroutineManager::Instance().name(), "Mono Singleton:CoroutineManager");
}

TEST_F(CoreServices, TheFrameRateIsSampledEveryHalfSecondOfRealTime)
{
    // One byte less than 151 MiB must read as 150, as it is rounded down.
    Global<DeviceInfo>().allocatedBytes = [] { return std::size_t{151} * 1048576 - 1; };
    Global<Clock>().SetTimeScale(0);
    const FPS& sampler = SceneObject::Create("sampler").AddComponent<FPS>();
    Global<World>().Step(0);
    // Four frames of 0.125 make up the first half second, and the rate stays 0 up to the last of
    // them. Two frames of 0.25 then fill the next one, and 2 / 0.5 gives 4. The time scale of 0
    // must not matter.
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(sampler.fps, 0);
        Global<World>().Step(0.125);
    }
    EXPECT_EQ(sampler.memoryAllocated, 150);
    Global<World>().Step(0.25);
    Global<World>().Step(0.25);
    EXPECT_EQ(sampler.fps, 4);
}

TEST_F(CoreServices, TheDeviceIdBelongsToTheInstallation)
{
    const TempFolder first, second;
    // A new DeviceInfo is made for each reading, so an id that stays the same must have come from
    // the folder.
    const auto idIn = [](const TempFolder& folder) {
        Global<Application>().privateFolder = folder.path();
        return DeviceInfo().id;
    };
    EXPECT_EQ(idIn(first), idIn(first));
    EXPECT_NE(idIn(first), idIn(second));
}

TEST_F(CoreServices, LocalTimeFollowsTheZone)
{
    // TZ belongs to the whole process and would otherwise change the times that later tests see.
    const ScopeExit restore([] { unsetenv("TZ"); });
    const struct {
        const char* zone;
        int hours, minutes;
    } cases[] = {{"UTC0", 0, 0}, {"AAA-5:45", 5, 345}, {"AAA9:30", -9, -570}, {"AAA-14", 14, 840}};
    // In TZ the sign is reversed: AAA-5:45 lies 5 h 45 min ahead of UTC. The hours are cut toward
    // zero, 5 and -9. LocalTime() reads the epoch on the local clock, which for this zone is 345 *
    // 60 = 20700 seconds before the UTC one.
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        EXPECT_EQ(SystemInfoHelper::getTimeZoneSpan(), c.hours) << c.zone;
        EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(TimeUtils::LocalTime()), -60 * c.minutes) << c.zone;

        constexpr std::int64_t kYearOneToEpoch = 62135596800000;
        const std::int64_t before = Utils::GetTimeStamp(false);
        // GetCurrentMillisSecond counts local milliseconds from the year one, so both the distance
        // to the epoch and the zone are taken off. The result must lie between two readings of
        // GetTimeStamp, with 1 ms to spare for rounding.
        const std::int64_t utc = Utils::GetCurrentMillisSecond() - kYearOneToEpoch - c.minutes * 60000;
        EXPECT_TRUE(utc >= before - 1 && utc <= Utils::GetTimeStamp(false)) << c.zone;
    }
}

TEST(TimeUtils, RoundsDownAndPadsMonthsAndDays)
{
    // Whole seconds are rounded down also below zero, so -0.25 gives -1 and not 0. 1.9996 still
    // gives 2, as it is first rounded to a finer unit.
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(TimeUtils::ConvertFromUnixTimestamp(-0.25)), -1);
    EXPECT_EQ(TimeUtils::ConvertToUnixTimestamp(TimeUtils::ConvertFromUnixTimestamp(1.9996)), 2);
    EXPECT_THROW(TimeUtils::ConvertFromUnixTimestamp(NAN), std::runtime_error);
    EXPECT_EQ(TimeUtils::ReFormatDateString(chrono::year(2024) / 3 / 5), "03/05/2024");
    // Months and days are padded to two digits, but the year is not padded to four.
    EXPECT_EQ(TimeUtils::ReFormatDateString1(chrono::year(987) / 12 / 5), "987-12-05");
}

} // namespace
} // namespace dischost
