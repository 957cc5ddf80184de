/*
 * Runs one shot at a time through the phase computation and serves its stored result to the
 * getters, which compute no shot of their own. Init has to come first; each Throw then replaces
 * the shot state that the getters read, while Reuse empties it but keeps the total time.
 */
#include "physics/PhyDataManager.h"

#include <stdexcept>

namespace dischost {
namespace {

template <class T>
std::vector<T> Column(const std::vector<DiscPhy::Sample>& samples, T DiscPhy::Sample::*field)
{
    std::vector<T> column;
    column.reserve(samples.size());
    for (const DiscPhy::Sample& sample : samples)
        column.push_back(sample.*field);
    return column;
}

} // namespace

void PhyDataManager::Init()
{
    course_.Init();
    initialised_ = true;
    Forget();
}

void PhyDataManager::Reuse()
{
    // The total outlives the phases, as on every other client: scripts may read it between shots.
    if (!shot_.samples.empty())
        formerTotal_ = shot_.funcs.GetTime();
    // The total has to be read before this line empties the time line. A second Reuse in a row
    // finds no samples and so keeps the total already saved.
    shot_ = {};
}

void PhyDataManager::Throw(DiscPhy::ShotKind kind, const Shot& shot)
{
    if (!initialised_)
        throw std::logic_error("Init must be called before the first shot");
    // Clearing first means that an exception from Compute leaves neither the old shot nor its
    // total behind.
    Forget();
    shot_ = DiscPhy::FunctionManager::Compute(course_, kind, shot);
}

void PhyDataManager::Forget()
{
    shot_ = {};
    formerTotal_ = 0;
}

PhyDataManager::Positions PhyDataManager::GetPosArr() const
{
    return {shot_.GetPosArr(course_), shot_.hitTarget || GetHasLuckyDunkWork(), shot_.funcs.GetAnchorPosY()};
}

std::vector<Vec3> PhyDataManager::GetVArr() const
{
    return Column(shot_.samples, &DiscPhy::Sample::v);
}

std::vector<Quat> PhyDataManager::GetRotationArr() const
{
    return Column(shot_.samples, &DiscPhy::Sample::rotation);
}

std::vector<bool> PhyDataManager::GetOnGroundArr(const std::vector<float>& fractions) const
{
    std::vector<bool> flags;
    flags.reserve(fractions.size());
    for (float fraction : fractions)
        flags.push_back(GetOnGround(fraction));
    return flags;
}

} // namespace dischost
