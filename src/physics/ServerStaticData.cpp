/*
 * Lets scripts set tuning values by name, through a fixed table that pairs each name with a
 * pointer to the float member it stands for. SetParamsValue looks a name up in that table and
 * writes through the pointer into its own object, so the table holds no values and serves every
 * instance.
 */
#include "physics/ServerStaticData.h"

#include <algorithm>
#include <stdexcept>

namespace dischost {
namespace {

// The name string and the member pointer come from the same token, so the two cannot drift apart
// when a field is renamed. A misspelt entry does not compile.
#define PARAMETER(name)                                                                                                \
    ServerStaticData::Parameter                                                                                        \
    {                                                                                                                  \
#name, &ServerStaticData::name                                                                                 \
    }
// A new float field has to be added here by hand, or SetParamsValue will reject its name. The two
// version strings cannot be listed, since the pointer type admits only float members.
constexpr ServerStaticData::Parameter kParameters[] = {
    PARAMETER(offsetPara),
    PARAMETER(offsetDeltaAnglePara),
    PARAMETER(offsetDisPara),
    PARAMETER(puttOffsetPara),
    PARAMETER(puttOffsetVPara),
    PARAMETER(teeSpeedPara),
    PARAMETER(longSpeedPara),
    PARAMETER(midSpeedPara),
    PARAMETER(shortSpeedPara),
    PARAMETER(puttSpeedPara),
    PARAMETER(puttPowerOneSpeedPara),
    PARAMETER(overPowerEffect),
    PARAMETER(puttOverPowerEffect),
    PARAMETER(overPowerSpeedPara),
    PARAMETER(puttOverPowerSpeedPara),
    PARAMETER(teeWindPara),
    PARAMETER(longWindPara),
    PARAMETER(midWindPara),
    PARAMETER(shortWindPara),
    PARAMETER(puttWindPara),
    PARAMETER(fadeWindPara),
    PARAMETER(curlWindPara),
    PARAMETER(throwAngleWindPara),
    PARAMETER(targetSize),
    PARAMETER(discRadiusSize),
    PARAMETER(turnAngleEffect),
    PARAMETER(offsetDiscEffect),
    PARAMETER(offsetOmegaEffect),
    PARAMETER(airNormalHighestTimePara),
    PARAMETER(airNormalHighestTimeMaxDis),
    PARAMETER(airNormalHighestTimeMinDis),
    PARAMETER(slopeCollisonPara),
    PARAMETER(slopeVerPara),
    PARAMETER(slopeParPara),
    PARAMETER(slopeUpPara),
    PARAMETER(slopeDownPara),
    PARAMETER(slopePanMian),
    PARAMETER(airnormalTotalAngle),
    PARAMETER(airNormalFadePer),
    PARAMETER(airNormalCurlPer),
    PARAMETER(airRollerThetaPara),
    PARAMETER(airRollerOmegaPara),
    PARAMETER(airRollerNormalPara),
    PARAMETER(airSkipOmegaPara),
    PARAMETER(airSkipThetaPara),
    PARAMETER(airSkipNormalPara),
    PARAMETER(roughSpeedPara),
    PARAMETER(bunkerSpeedPara),
    PARAMETER(coverBouncinessPara),
    PARAMETER(phySkipFrame),
    PARAMETER(luckyDunkTopRadiusRange),
    PARAMETER(luckyDunkBottomRadiusRange),
    PARAMETER(checkInTargetBottomOpen),
    PARAMETER(checkInTargetTopOpen),
    PARAMETER(luckyAimParam),
    PARAMETER(rollerContourPara),
    PARAMETER(skipContourPara),
    PARAMETER(wallOffset),
    PARAMETER(skipRollerOffset),
    PARAMETER(rayStartY),
    PARAMETER(rayMaxDistance),
    PARAMETER(percisionOpen),
};
#undef PARAMETER

} // namespace

std::span<const ServerStaticData::Parameter> ServerStaticData::parameters()
{
    // The table has static storage, so the span stays valid for the whole run.
    return kParameters;
}

void ServerStaticData::SetParamsValue(std::string_view name, float value)
{
    // The projection compares the text of each name, not its address, and case counts:
    // "targetSize" is found, "TargetSize" is not. The search is linear, over some sixty entries.
    const auto* found = std::ranges::find(kParameters, name, &Parameter::name);
    if (found == std::end(kParameters))
        throw std::invalid_argument("there is no numeric parameter of that name");
    // The value is stored as it comes, with no check of its range. For a switch such as
    // checkInTargetTopOpen that means a float, too.
    this->*found->field = value;
}

} // namespace dischost
