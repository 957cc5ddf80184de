#include "physics/LuckyDunk.h"

#include "physics/CollisionManager.h"
#include "physics/Trajectory.h"

namespace dischost::DiscPhy {
namespace {

constexpr float kInterval = PhyConst::phyUpdateInterval;
constexpr float kRefinementStep = 0.02f;
/// Nearer than this, in metres, a pass differs from the start only by rounding.
constexpr float kAtTheStart = 0.0001f;

/// A band of heights in which a pass counts.
struct Band {
    float low;
    float high;
    float basketRadius;
    float sqrRange;
};

class PassSearch {
public:
    PassSearch(const Course& course, const Shot& shot) : course_(course), start_(shot.aim.startPos)
    {
        const float radius = course.constants.radius, foot = course.targetPos.y;
        const float tray = foot + PhyConst::tarUpFromTarget;
        const float topRadius = course.tuning.targetSize * PhyConst::targetRadius;
        top_ = {tray + 0.5f + radius, tray + PhyConst::targetHeight + 0.2f - radius, topRadius,
                Square(topRadius + course.tuning.luckyDunkTopRadiusRange)};
        bottom_ = {foot, tray - radius, shot.bottomRadius,
                   Square(course.tuning.luckyDunkBottomRadiusRange + shot.bottomRadius)};
    }

    /// The nearest of the recorded samples. `code` tells whether any on the way to it was a low one.
    std::optional<LuckyDunk> AmongSamples(const std::vector<Sample>& samples, HitCode& code)
    {
        std::optional<LuckyDunk> dunk;
        nearest_ = 100000;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const Band* band = Improves(samples[i].pos);
            if (!band)
                continue;
            dunk = {i, kInterval * (static_cast<float>(i) - 1), XZ(start_)};
            UpdateLuckyDunkData(*dunk, samples[i].pos, samples[i].rotation, *band);
            if (band == &bottom_)
                code = kHitBasketInside;
        }
        return dunk;
    }

    /// A sample's index only roughly tells its time, so the neighbourhood is searched in finer steps.
    void Refine(LuckyDunk& dunk, const CompositeFunction& funcs)
    {
        nearest_ = 10000;
        const float last = std::min(dunk.time + kInterval * 3, funcs.GetTime());
        for (float t = dunk.time - kInterval * 3; t <= last; t += kRefinementStep) {
            const Vec3 pos = funcs.GetP(t);
            if (const Band* band = Improves(pos)) {
                UpdateLuckyDunkData(dunk, pos, funcs.GetR(t), *band);
                dunk.time = t;
            }
        }
    }

    bool PassIsAtStart() const { return Length(XZ(pass_ - start_)) < kAtTheStart; }

private:
    /// The band of a pass that is the nearest so far.
    const Band* Improves(Vec3 pos)
    {
        const auto holds = [&](const Band& band) { return band.low <= pos.y && pos.y <= band.high; };
        const Band* band = holds(top_) ? &top_ : holds(bottom_) ? &bottom_ : nullptr;
        const float distance = CalcVector3XZSqrDistance(pos, course_.targetPos);
        if (!band || !(distance < band->sqrRange && distance < nearest_))
            return nullptr;
        nearest_ = distance;
        pass_ = pos;
        return band;
    }

    void UpdateLuckyDunkData(LuckyDunk& dunk, Vec3 pos, Quat rotation, const Band& band) const
    {
        const float halfWidth = Abs(DiscAxis(rotation).y * course_.constants.radius);
        const Vec3 touching =
            course_.targetPos + UnitOrZero(Flat(pos - course_.targetPos)) * (halfWidth + band.basketRadius);
        const Vec3 from = Flat(pos - start_), to = Flat(touching - start_);
        dunk.scale = Length(to) / Length(from);
        dunk.angle = Radians(XZAngelWithSign(from, to));
    }

    const Course& course_;
    const Vec3 start_;
    Band top_;
    Band bottom_;
    Vec3 pass_{};       ///< the nearest so far
    float nearest_ = 0; ///< its squared distance from the basket
};

} // namespace

Vec3 LuckyDunk::GetAfterLuckyDunkPos(const Course& course, Vec3 pos, Quat rotation) const
{
    const Vec2 stretched = center + (XZ(pos) - center) * scale;
    const Vec2 moved = center + RotateVectorByUpAxis(stretched - center, angle);

    const auto terrain = course.TerrainAt(moved);
    const Vec3 normal = terrain ? terrain->hit.normal : kUp;
    const Vec3 ground = AtHeight(moved, terrain ? terrain->height : pos.y - course.tuning.rayMaxDistance);
    const Vec3 axis = DiscAxis(rotation);
    const float tilt = TiltBetween(normal, axis);
    if (ground.y + course.constants.radius * Sin(tilt) <= pos.y)
        return AtHeight(moved, pos.y);
    return tilt > kFlatTilt ? SeatLeaning(ground, normal, axis, course.constants.radius) : SeatFlat(ground, normal);
}

void CheckSatisfiedLuckyDunk(const Course& course, const Shot& shot, Trajectory& trajectory)
{
    if (shot.drawLine || !shot.luckyDunk || trajectory.hitTarget ||
        std::ranges::count(trajectory.segLayer, kHitObstacle) > 0)
        return;
    PassSearch search(course, shot);
    HitCode code = kHitBasketTop;
    trajectory.dunk = search.AmongSamples(trajectory.samples, code);
    // Even when there was no pass at all: peers and scripts expect the code.
    trajectory.segLayer.push_back(code);
    if (!trajectory.dunk)
        return;
    search.Refine(*trajectory.dunk, trajectory.funcs);
    // No stretching about the start moves a pass that is right there.
    if (search.PassIsAtStart())
        trajectory.dunk.reset();
}

} // namespace dischost::DiscPhy
