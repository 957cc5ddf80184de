/*
 * Reads positions out of a computed shot, either at a fraction of its time or as whole lists.
 * Where there is a lucky dunk, each position taken from the shot is passed through it together
 * with the disc's rotation at that time.
 */
#include "physics/Trajectory.h"

namespace dischost::DiscPhy {
namespace {

constexpr float kInterval = PhyConst::phyUpdateInterval;

} // namespace

Vec3 Trajectory::GetPos(const Course& course, float fraction) const
{
    const float t = GetTime() * fraction;
    return dunk ? dunk->GetAfterLuckyDunkPos(course, funcs.GetP(t), funcs.GetR(t)) : funcs.GetP(t);
}

std::vector<Vec3> Trajectory::GetPosArr(const Course& course) const
{
    // The dunk's index is the last sample kept, hence the one added.
    std::vector<Vec3> positions(dunk ? dunk->index + 1 : samples.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] = samples[i].pos;
        if (dunk) {
            const float fraction = kInterval * static_cast<float>(i) / dunk->time;
            positions[i] = dunk->GetAfterLuckyDunkPos(course, positions[i], funcs.GetR(dunk->time * fraction));
        }
    }
    return positions;
}

std::vector<Vec3> Trajectory::GetNoCollisionPosArr() const
{
    std::vector<Vec3> line;
    if (!notCollisionLine || seg.size() < 2)
        return line;
    // The second phase starts where the first one ended, at the contact.
    const float contact = seg[1], end = notCollisionLine->GetTime();
    if (end - contact <= kInterval)
        return line;
    for (float t = 0; t < contact && line.size() < kMaxSamples; t += kInterval)
        line.push_back(line.size() < samples.size() ? samples[line.size()].pos : notCollisionLine->GetP(t));
    // The steps restart from the contact: with contact at 0.25 s and an end at 0.6 s, the points
    // lie at 0, 0.1, 0.2, 0.35, 0.45 and 0.55 s.
    for (float t = contact + kInterval; t <= end && line.size() < kMaxSamples; t += kInterval)
        line.push_back(notCollisionLine->GetP(t));
    return line;
}

} // namespace dischost::DiscPhy
