// Each benchmark runs two sides in turn, on the thread's CPU clock, and reports the time of each and their ratio.

#include "physics/bullet/BulletColliders.h"
#include "support/allocations/Allocations.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace dischost {
namespace {

// The shots in one round, by which the time of a round is divided to give the time of a shot.
constexpr int kShotCount = 200;

// The arguments of any of the three kinds of query. A ray keeps its origin as the centre of the
// box, and an overlap leaves the direction and the distance at zero.
struct Query {
    OrientedBox box;
    Vec3 direction;
    float maxDistance;
    LayerMask layers;
};

/// Notes the queries that pass through it.
struct Recorder final : CollisionQueries {
    // Holds a reference, so the inner queries must outlive the recorder.
    explicit Recorder(const CollisionQueries& inner) : inner(inner) {}

    std::optional<CastHit> RayCast(const Ray& ray, float maxDistance, LayerMask layers) const override
    {
        rays.push_back({{ray.origin}, ray.direction, maxDistance, layers});
        return inner.RayCast(ray, maxDistance, layers);
    }

    std::optional<CastHit> BoxCast(const OrientedBox& box, Vec3 direction, float maxDistance,
                                   LayerMask layers) const override
    {
        casts.push_back({box, direction, maxDistance, layers});
        return inner.BoxCast(box, direction, maxDistance, layers);
    }

    bool BoxOverlaps(const OrientedBox& box, LayerMask layers) const override
    {
        overlaps.push_back({box, {}, 0, layers});
        return inner.BoxOverlaps(box, layers);
    }

    const CollisionQueries& inner;
    // Mutable because the queries are const and still have to note what they were asked.
    mutable std::vector<Query> rays, casts, overlaps;
};

/// A course, and the same shots for every size of it.
struct Hole : TestCourse {
    explicit Hole(int cells = 224) : hills(cells)
    {
        hills.AddTo(*this);
        Dice dice(3);
        while (round.size() < kShotCount)
            round.push_back(hills.NextShot(dice));
        Play();
    }

    // Throws the same round again through whichever queries the course uses at the moment. The
    // count starts from zero, so samples describes the latest round and not a sum of rounds.
    void Play()
    {
        samples = 0;
        for (const auto& [kind, shot] : round) {
            shots.Throw(kind, shot);
            samples += shots.GetVArr().size();
        }
    }

    HillyCourse hills;
    std::vector<SeededShot> round;
    std::size_t samples = 0;
};

// Counts the time of the calling thread alone. Time spent waiting or preempted is left out, and so
// would be any work handed to another thread.
template <class Action>
double NanosecondsOf(Action&& action)
{
    const auto now = [] {
        timespec time;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e9 + static_cast<double>(time.tv_nsec);
    };
    const double start = now();
    action();
    return now() - start;
}

/// The best round of each side counts, since a busy machine only ever adds time.
template <class Ours, class Other>
void Compare(benchmark::State& state, std::size_t count, const std::string& otherName, Ours&& ours, Other&& other)
{
    double oursTime = INFINITY, otherTime = INFINITY;
    for (auto _ : state) {
        // The two sides take turns within an iteration, so a slow spell of the machine is likely
        // to touch both.
        oursTime = std::min(oursTime, NanosecondsOf(ours));
        otherTime = std::min(otherTime, NanosecondsOf(other));
    }
    state.counters["ns"] = oursTime / static_cast<double>(count);
    state.counters[otherName + "_ns"] = otherTime / static_cast<double>(count);
    // Above 1 means that our side is faster: 300 ns for the other against 100 for ours gives 3.
    state.counters["ratio"] = otherTime / oursTime;
}

/// Replays one kind of the queries that real shots made.
template <class Ask>
void CompareQueries(benchmark::State& state, std::vector<Query> Recorder::*kind, Ask ask)
{
    Hole hole;
    const Recorder recorder(hole.world);
    // The constructor has already played a round on the plain world, which is not recorded. This
    // second round goes through the recorder, which passes each query on to that world.
    hole.Use(recorder);
    hole.Play();
    const auto bullet = MakeBulletColliders(hole.hills.pieces());
    // Asks the colliders directly and never through the recorder, which would append to the very
    // list being walked.
    const auto replay = [&](const CollisionQueries& colliders) {
        for (const Query& query : recorder.*kind)
            benchmark::DoNotOptimize(ask(colliders, query));
    };

    // One replay on our own colliders before the timing starts. The figure is for the whole list
    // of queries, not for one of them.
    const std::int64_t before = AllocationCount();
    replay(hole.world);
    const std::int64_t made = AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(made);
    Compare(
        state, (recorder.*kind).size(), "bullet", [&] { replay(hole.world); }, [&] { replay(*bullet); });
}

void RayCast(benchmark::State& state)
{
    CompareQueries(state, &Recorder::rays, [](const CollisionQueries& colliders, const Query& q) {
        // The origin of the ray was stored as the centre of the box.
        return colliders.RayCast({q.box.center, q.direction}, q.maxDistance, q.layers);
    });
}

void BoxCast(benchmark::State& state)
{
    CompareQueries(state, &Recorder::casts, [](const CollisionQueries& colliders, const Query& q) {
        return colliders.BoxCast(q.box, q.direction, q.maxDistance, q.layers);
    });
}

void BoxOverlap(benchmark::State& state)
{
    CompareQueries(state, &Recorder::overlaps, [](const CollisionQueries& colliders, const Query& q) {
        return colliders.BoxOverlaps(q.box, q.layers);
    });
}

void CompareShots(benchmark::State& state, const std::string& otherName, Hole& other)
{
    // Our side, on a course of the default size. Both holes have played once while being built, so
    // neither side is timed on its very first round.
    Hole hole;
    Compare(
        state, kShotCount, otherName, [&] { hole.Play(); }, [&] { other.Play(); });
    // The flights are not quite the same on both sides. This shows that the work nearly is.
    state.counters["sample_ratio"] = static_cast<double>(other.samples) / static_cast<double>(hole.samples);
}

void WholeShot(benchmark::State& state)
{
    Hole onBullet;
    const auto bullet = MakeBulletColliders(onBullet.hills.pieces());
    // From here on the shots of this hole ask Bullet, which was built from the same pieces, so
    // both sides play on the same ground.
    onBullet.Use(*bullet);
    CompareShots(state, "bullet", onBullet);
}

void WholeShotOnTenTimesTheCourse(benchmark::State& state)
{
    // Taken as cells along one side, 736 against 224 gives about 10.8 times the area. Here the
    // ratio tells how much dearer a shot is on the large course, so near 1 is good and higher is
    // worse.
    Hole large(736);
    CompareShots(state, "large", large);
}

// A fixed count, so each side gets the best of 30 rounds.
BENCHMARK(RayCast)->Iterations(30);
BENCHMARK(BoxCast)->Iterations(30);
BENCHMARK(BoxOverlap)->Iterations(30);
BENCHMARK(WholeShot)->Iterations(30);
BENCHMARK(WholeShotOnTenTimesTheCourse)->Iterations(30);

} // namespace
} // namespace dischost
