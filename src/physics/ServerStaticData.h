#pragma once

#include <span>
#include <string>
#include <string_view>

namespace dischost {

/// The tuning that scripts set in `Global<ServerStaticData>()`. Many of the values are there only for the scripts
/// themselves to read back.
struct ServerStaticData {
    struct Parameter {
        const char* name;
        float ServerStaticData::*field;
    };

    /// Every field that is a number.
    static std::span<const Parameter> parameters();

    /// Throws, and changes nothing, unless a number has exactly this name.
    void SetParamsValue(std::string_view name, float value);

    float offsetPara = 1;
    float offsetDeltaAnglePara = 1;
    float offsetDisPara = 0.1f;
    float puttOffsetPara = 1;
    float puttOffsetVPara = 1;
    float teeSpeedPara = 1;
    float longSpeedPara = 1;
    float midSpeedPara = 1;
    float shortSpeedPara = 1;
    float puttSpeedPara = 1.3f;
    float puttPowerOneSpeedPara = 1;
    float overPowerEffect = 1;
    float puttOverPowerEffect = 1;
    float overPowerSpeedPara = 1.5f;
    float puttOverPowerSpeedPara = 1.3f;
    float teeWindPara = 1;
    float longWindPara = 1;
    float midWindPara = 1;
    float shortWindPara = 1;
    float puttWindPara = 1;
    float fadeWindPara = 1;
    float curlWindPara = 1;
    float throwAngleWindPara = 1;
    float targetSize = 1; ///< scales the basket's radius
    float discRadiusSize = 1;
    float turnAngleEffect = 1;
    float offsetDiscEffect = 1;
    float offsetOmegaEffect = 1;
    float airNormalHighestTimePara = 0.65f;
    float airNormalHighestTimeMaxDis = 100;
    float airNormalHighestTimeMinDis = 50;
    float slopeCollisonPara = 2;
    float slopeVerPara = 1;
    float slopeParPara = 1;
    float slopeUpPara = 0.6f;
    float slopeDownPara = 0.5f;
    float slopePanMian = 1.7f;
    float airnormalTotalAngle = 96;
    float airNormalFadePer = 0.75f;
    float airNormalCurlPer = 0.125f;
    float airRollerThetaPara = 1;
    float airRollerOmegaPara = 1;
    float airRollerNormalPara = 1;
    float airSkipOmegaPara = 1;
    float airSkipThetaPara = 1;
    float airSkipNormalPara = 1;
    float roughSpeedPara = 1;
    float bunkerSpeedPara = 1.4f;
    float coverBouncinessPara = 1;
    float phySkipFrame = 0;
    float luckyDunkTopRadiusRange = 0.35f;
    float luckyDunkBottomRadiusRange = 0.35f;
    float checkInTargetBottomOpen = 1; ///< 1: test the disc's outline; 0: only its distance
    float checkInTargetTopOpen = 0;    ///< likewise
    float luckyAimParam = 0.7f;
    float rollerContourPara = 1;
    float skipContourPara = 1;
    float wallOffset = 0;
    float skipRollerOffset = 0.8f;
    std::string newPhyVersionAndroid = "2.11.1"; ///< the first version with the newer physics
    std::string newPhyVersionIOS = "1.11.1";
    float rayStartY = 160;      ///< the height from which downward rays start, m
    float rayMaxDistance = 200; ///< their length, m
    float percisionOpen = 1;
};

} // namespace dischost
