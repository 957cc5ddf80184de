/*
 * Finds whether a flight that misses passes close to the basket, in which of two height bands, and
 * when. CheckDunkCloseState offers the stored samples to a PassSearch, then offers finer positions
 * around the best one. The search keeps its best across both rounds, so the second can only bring
 * the pass closer.
 */
#include "physics/PhyDataManager.h"
#include "view/CameraMathUtils.h"
#include "view/PhysicsHelper.h"

namespace dischost::CameraMathUtils {
namespace {

/// A cylinder around the basket's axis.
struct Band {
    float low;
    float high;
    float radius;

    bool Spans(float height) const { return height >= low && height <= high; }
};

struct PassSearch {
    Vec3 basket;
    Band top;
    Band bottom;
    CameraDunkCloseData closest{};
    float closestSquared = 100000;

    void Offer(Vec3 point, float time)
    {
        // The top band wins where the two overlap.
        const bool inTop = top.Spans(point.y);
        if (!inTop && !bottom.Spans(point.y))
            return;
        const float radius = inTop ? top.radius : bottom.radius;
        const float squared = PhysicsHelper::CalcVector3XZSqrDistance(point, basket);
        // Compares squares to avoid the root. On a tie the earlier offer stays.
        if (squared < radius * radius && squared < closestSquared) {
            closest = {inTop ? CameraDunkCloseData::kTopBand : CameraDunkCloseData::kBottomBand, time};
            closestSquared = squared;
        }
    }
};

} // namespace

CameraDunkCloseData CheckDunkCloseState(const PhyDataManager& phyDataManager, float bottomRadius, float topRange,
                                        float bottomRange, float topUpParam, float topDownParam, float bottomUpParam,
                                        float bottomDownParam)
{
    const PhyDataManager::Positions flight = phyDataManager.GetPosArr();
    if (flight.hitTarget)
        return {};

    const Vec3 basket = PhysicsHelper::GetTargetPos();
    const float rim = basket.y + 1.3f;
    const float topRadius = Global<ServerStaticData>().targetSize * 0.7f;
    // With the four height parameters at 0, the top band runs from 1.3 to 3.5 above basket.y and
    // the bottom one from 0 to 1.3. Raising any of them narrows its band, while the two range
    // parameters widen the radii.
    PassSearch search{basket,
                      {rim + topUpParam, rim + 2 + 0.2f - topDownParam, topRadius + topRange},
                      {basket.y + bottomDownParam, rim - bottomUpParam, bottomRadius + bottomRange}};
    for (int i = 0; i < std::ssize(flight.points); ++i)
        search.Offer(flight.points[i], (i - 1) * 0.1f);
    if (search.closest.State == CameraDunkCloseData::kNoPass)
        return {};

    // Samples are only roughly 0.1 s apart, so the closer look reaches three of them each way.
    const float around = search.closest.Time;
    const float total = phyDataManager.GetTime();
    for (float time = around - 0.3f; time <= around + 0.3f && time <= total; time += 0.02f)
        search.Offer(phyDataManager.GetPos(time / total), time);
    return search.closest;
}

} // namespace dischost::CameraMathUtils
