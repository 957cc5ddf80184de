#pragma once

#include "engine/math/Vector.h"

#include <string>

namespace dischost {

/// What a script asks for. Each kind of shot reads only what applies to it. The defaults are a neutral throw.
struct Shot {
    struct Aim {
        Vec3 startPos{};
        Vec3 anchorPos{}; ///< where the player wants the disc to land
        Vec2 wind{};      ///< (x, z)
    };

    /// How the disc left the hand.
    struct Release {
        float fade = 30; ///< not 0; its sign is the side to which the disc falls off
        float curl = 0;  ///< -100 to 100
        float turn = 0;  ///< -50 to 50: less spin, or more
        /// How far to the side the release missed. For a roller or a skip, NaN is the ideal one.
        float offset = 0;
        float throwAngle = 0;
        float accuracy = 50;
    };

    struct Putt {
        float clubPower = 0;
        float drawPower = 1;
        float drawTheta = 0; ///< radians
        float putterPowerParam = 1;
    };

    /// How the disc answers to the release and to the wind.
    struct Disc {
        float offsetParam = 1;
        float maxPower = 200;
        float windParam = 1;
        float offsetAndWindParam = 1;
        float bouncinessParam = 1;
        float fadeParam = 1;
        float curlParam = 1;
        float turnTopParam = 1;
        float turnBackParam = 1;
        float perfectRangeParam = 0.125f; ///< a smaller offset is partly forgiven,
        float perfectIndex = 2;           ///< by this power
        float curlTurnParam = 1;
        int windSwitch = 0; ///< above 0, the drift does not depend on `maxPower`
    };

    /// How it behaves on the ground.
    struct Roll {
        float vThreshold = 10; ///< above this speed the ground seems uneven,
        float levelParam = 1;  ///< by this much
        float turnTopBunkerParam = 1;
        float rollInBunkerParam = 1;
        float curl0Random = 3;
        float curlFrontRandom = 3;
        float curlBackRandom = 3;
    };

    Aim aim;
    Release release;
    Putt putt;
    Disc disc;
    Roll roll;
    float bottomRadius = 0.2f; ///< of the basket's inside, m
    bool luckyAim = false;
    bool luckyDunk = false;
    bool drawLine = false; ///< the shot is only a preview, for the aim line
    std::string versionCode = "2.11.1";
};

} // namespace dischost
