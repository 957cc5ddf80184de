#pragma once

#include "physics/CollisionManager.h"
#include "physics/Trajectory.h"

namespace dischost::DiscPhy {

enum class ShotKind { Normal, Putt, Roller, Skip };

/// Computes one shot: it launches the disc, samples each phase every 0.1 s, and at a contact cuts the phase short and
/// goes on with the next.
class FunctionManager {
public:
    /// Throws, saying why, for a shot that is not finite or that does not end, and for a disc of a radius beyond 10 m,
    /// which would take ages. The course must be initialised.
    static Trajectory Compute(const Course& course, ShotKind kind, const Shot& shot);

private:
    /// The phase that is being sampled.
    struct Phase {
        IFunction& func;
        float startTime;
        float fullTime; ///< its duration before any cut
        bool isThrow;   ///< the flight of a normal throw

        bool rolls() const { return func.OnGround(0); }
    };

    /// The phase to come, if the shot goes on.
    struct Next {
        float startTime;
        PhaseStart start;
    };

    FunctionManager(const Course& course, ShotKind kind, const Shot& shot);

    std::unique_ptr<IFunction> CreateFunc(const PhaseStart& start) const;
    /// Adds a phase and samples it to its end.
    std::optional<Next> Call(float startTime, const PhaseStart& start);
    Phase Begin(float startTime, const PhaseStart& start);
    std::optional<Next> Collide(const Phase& phase, float t, const Sample& now, const Sample& next, const CastHit& hit);
    std::optional<Next> RollOn(const Phase& phase);

    bool EndsInBasket(const Phase& phase, float t, const Sample& now);
    void ReachBasket(const Phase& phase, HitCode code, float t);
    bool Counts(const Phase& phase, float t, const CastHit& hit) const;
    void MeasureLastPhase(const Phase& phase, float cutTime);
    void EndObstacleFreeLine(float t, float toContact, const Sample& now, const CastHit& hit);
    void MarkLanding(const Phase& phase, float t);
    void CheckLastPoint();

    Sample SampleAt(float t) const;
    StateData GetState(float t) const;
    void Record(const Sample& sample);
    void CheckStepCount(std::size_t count) const;
    [[noreturn]] void Refuse(const char* symptom) const;

    const Course& course_;
    const ShotKind kind_;
    const CallParas paras_;
    Trajectory result_;
    bool alreadyGround_ = false; ///< the aim line marks no landing after the first roll
    int rollRestarts_ = 0;
};

} // namespace dischost::DiscPhy
