/*
 * Opens the disc flight simulation to scripts: starting a shot, reading back its path and hits,
 * and tuning its constants. Scripts call a throw function with one long argument row, which is
 * regrouped into a nested shot description and passed to PhyDataManager; the Get functions then
 * query that same manager. Tuning values are static fields, shared by the whole program instead of
 * belonging to one manager. Argument order matters throughout, since the rows are positional and
 * made up mostly of floats.
 */
#include "app/bindings/Areas.h"
#include "engine/base/Log.h"
#include "physics/GreenLine.h"
#include "physics/PhyDataManager.h"
#include "script/LuaRef.h"
#include "view/PhysicsHelper.h"

namespace dischost {
namespace {

using DiscPhy::ShotKind;

// Takes whatever the script passed as a list, which lets it refuse arguments with a message of its
// own.
std::shared_ptr<PhyDataManager> NewManager(const LuaValues& arguments)
{
    // New() goes through, while New(1) throws before a manager is made.
    if (!arguments.values.empty())
        throw std::invalid_argument("invalid arguments to ctor method: PhyDataManager.New");
    // The new manager works on the course that PhysicsHelper::course() gives at this moment, so
    // that has to be the wanted one before a script calls New.
    return std::make_shared<PhyDataManager>(PhysicsHelper::course());
}

// The scripts pass a shot as one long row of arguments.

void ThrowNormal(PhyDataManager& shots, Vec3 startPos, Vec3 anchorPos, Vec2 wind, float fade, float curl, float turn,
                 float offset, float throwAngle, float accuracy, float offsetParam, float maxPower, float windParam,
                 float offsetAndWindParam, float bouncinessParam, float fadeParam, float curlParam, float vThreshold,
                 float levelParam, float turnTopParam, float turnBackParam, float perfectRangeParam,
                 float turnTopBunkerParam, float rollInBunkerParam, float bottomRadius, float perfectIndex,
                 bool luckyAim, bool luckyDunk, bool drawLine, std::optional<std::string> versionCode,
                 float curl0Random, float curlFrontRandom, float curlBackRandom, float curlTurnParam, int windSwitch)
{
    // The inner braces are positional. Swapping two floats within a group still compiles and gives
    // a different flight, so check the order against the target struct when adding one. The groups
    // do not follow the script's row: vThreshold and levelParam arrive in the middle of the disc
    // values but belong to roll, and perfectIndex comes after bottomRadius but belongs to disc.
    // The script's offsetTheta is the parameter offset here. A nil versionCode is passed on as an
    // empty text.
    shots.AirNormal(
        {.aim = {startPos, anchorPos, wind},
         .release = {fade, curl, turn, offset, throwAngle, accuracy},
         .disc = {offsetParam, maxPower, windParam, offsetAndWindParam, bouncinessParam, fadeParam, curlParam,
                  turnTopParam, turnBackParam, perfectRangeParam, perfectIndex, curlTurnParam, windSwitch},
         .roll = {vThreshold, levelParam, turnTopBunkerParam, rollInBunkerParam, curl0Random, curlFrontRandom,
                  curlBackRandom},
         .bottomRadius = bottomRadius,
         .luckyAim = luckyAim,
         .luckyDunk = luckyDunk,
         .drawLine = drawLine,
         .versionCode = versionCode.value_or("")});
}

// A putt has its own row: clubPower, drawPower, drawTheta and putterPowerParam take the place of
// curl, fade, turn and throwAngle.
void ThrowPutt(PhyDataManager& shots, Vec3 startPos, Vec3 anchorPos, Vec2 wind, float clubPower, float drawPower,
               float offset, float drawTheta, float accuracy, float offsetParam, float maxPower, float windParam,
               float bouncinessParam, float fadeParam, float curlParam, float vThreshold, float levelParam,
               float putterPowerParam, float perfectRangeParam, float rollInBunkerParam, float bottomRadius,
               float perfectIndex, bool drawLine, std::optional<std::string> versionCode)
{
    // Values a putt does not receive are filled in by position. In disc, the 0 sits where
    // ThrowNormal puts offsetAndWindParam, and the two 1s where it puts turnTopParam and
    // turnBackParam; in roll, the 1 sits in the place of turnTopBunkerParam. These constants must
    // stay, because dropping one would shift the values behind it into the wrong fields. What is
    // left out at the end of a list, such as the curl randoms, and the lucky flags keep the
    // defaults of their structs.
    shots.AirPush({.aim = {startPos, anchorPos, wind},
                   .release = {.offset = offset, .accuracy = accuracy},
                   .putt = {clubPower, drawPower, drawTheta, putterPowerParam},
                   .disc = {offsetParam, maxPower, windParam, 0, bouncinessParam, fadeParam, curlParam, 1, 1,
                            perfectRangeParam, perfectIndex},
                   .roll = {vThreshold, levelParam, 1, rollInBunkerParam},
                   .bottomRadius = bottomRadius,
                   .drawLine = drawLine,
                   .versionCode = versionCode.value_or("")});
}

// Rollers and skips take the same row, so one body serves both. The kind is a template argument so
// that each instance is a plain function whose parameters are exactly the script's arguments.
template <ShotKind kind>
void ThrowAside(PhyDataManager& shots, Vec3 startPos, Vec3 anchorPos, Vec2 wind, float curl, float fade, float offset,
                bool luckyAim, float turn, float offsetParam, float maxPower, float windParam, float bouncinessParam,
                float fadeParam, float curlParam, float vThreshold, float levelParam, float turnTopParam,
                float turnBackParam, float perfectRangeParam, float turnTopBunkerParam, float rollInBunkerParam,
                float bottomRadius, float perfectIndex, bool luckyDunk, bool drawLine,
                std::optional<std::string> versionCode, float curl0Random, float curlFrontRandom, float curlBackRandom,
                float curlTurnParam, int windSwitch)
{
    // The script's row has curl before fade, the reverse of ThrowNormal's, while release wants
    // fade first. With curl 0.2 and fade 0.5 in the fourth and fifth places, release starts {0.5,
    // 0.2}. This row also has no throwAngle, accuracy or offsetAndWindParam: the first two are
    // left to the struct's defaults, and the 0 in disc holds the place of the third.
    shots.Throw(kind,
                {.aim = {startPos, anchorPos, wind},
                 .release = {fade, curl, turn, offset},
                 .disc = {offsetParam, maxPower, windParam, 0, bouncinessParam, fadeParam, curlParam, turnTopParam,
                          turnBackParam, perfectRangeParam, perfectIndex, curlTurnParam, windSwitch},
                 .roll = {vThreshold, levelParam, turnTopBunkerParam, rollInBunkerParam, curl0Random, curlFrontRandom,
                          curlBackRandom},
                 .bottomRadius = bottomRadius,
                 .luckyAim = luckyAim,
                 .luckyDunk = luckyDunk,
                 .drawLine = drawLine,
                 .versionCode = versionCode.value_or("")});
}

/// The scripts hold the places of the two extra results with any values they like.
std::tuple<std::vector<Vec3>, bool, float> GetPosArr(PhyDataManager& shots, const LuaValues&)
{
    // The tuple gives the script three results: the points, whether the target was hit, and
    // anchorY. Moving the points spares a second copy of what may be a long list.
    auto [points, hitTarget, anchorY] = shots.GetPosArr();
    return {std::move(points), hitTarget, anchorY};
}

// The signature texts list the arguments in the order in which the C++ functions take them, so an
// argument added, removed or moved has to change in both places. GetTargetPos and UpdateTargetPos
// are functions of the class that go to PhysicsHelper, so they need no manager and are not tied to
// one.
void BindShots(const Module& globals)
{
    globals.Class<PhyDataManager>("PhyDataManager")
        .Function("New(arguments)", &NewManager)
        .Function("GetTargetPos()", &PhysicsHelper::GetTargetPos)
        .Function("UpdateTargetPos(pos)", &PhysicsHelper::UpdateTargetPos)
        .Method("Init()", &PhyDataManager::Init)
        .Method("Reuse()", &PhyDataManager::Reuse)
        .Method(
            "AirNormal(startPos, anchorPos, wind, fade, curl, turn, offsetTheta, throwAngle, accuracy, offsetParam, "
            "maxPower, windParam, offsetAndWindParam, bouncinessParam, fadeParam, curlParam, vThreshold, "
            "levelParam, turnTopParam, turnBackParam, perfectRangeParam, turnTopBunkerParam, rollInBunkerParam, "
            "bottomRadius, perfectIndex, luckyAim, luckyDunk, drawLine, versionCode, curl0Random, curlFrontRandom, "
            "curlBackRandom, curlTurnParam, windSwitch)",
            &ThrowNormal)
        .Method("AirPush(startPos, anchorPos, wind, clubPower, drawPower, offset, drawTheta, accuracy, offsetParam, "
                "maxPower, windParam, bouncinessParam, fadeParam, curlParam, vThreshold, levelParam, putterPowerParam, "
                "perfectRangeParam, rollInBunkerParam, bottomRadius, perfectIndex, drawLine, versionCode)",
                &ThrowPutt)
        .Method(
            "AirRoller(startPos, anchorPos, wind, curl, fade, offset, luckyAim, turn, offsetParam, maxPower, "
            "windParam, bouncinessParam, fadeParam, curlParam, vThreshold, levelParam, turnTopParam, turnBackParam, "
            "perfectRangeParam, turnTopBunkerParam, rollInBunkerParam, bottomRadius, perfectIndex, luckyDunk, "
            "drawLine, versionCode, curl0Random, curlFrontRandom, curlBackRandom, curlTurnParam, windSwitch)",
            &ThrowAside<ShotKind::Roller>)
        .Method(
            "AirSkip(startPos, anchorPos, wind, curl, fade, offset, luckyAim, turn, offsetParam, maxPower, windParam, "
            "bouncinessParam, fadeParam, curlParam, vThreshold, levelParam, turnTopParam, turnBackParam, "
            "perfectRangeParam, turnTopBunkerParam, rollInBunkerParam, bottomRadius, perfectIndex, luckyDunk, "
            "drawLine, versionCode, curl0Random, curlFrontRandom, curlBackRandom, curlTurnParam, windSwitch)",
            &ThrowAside<ShotKind::Skip>)
        .Method("GetPosArr(...)", &GetPosArr)
        .Method("GetVArr()", &PhyDataManager::GetVArr)
        .Method("GetRotationArr()", &PhyDataManager::GetRotationArr)
        .Method("GetNoCollisionPosArr()", &PhyDataManager::GetNoCollisionPosArr)
        .Method("GetTime()", &PhyDataManager::GetTime)
        .Method("GetPos(intervalTime)", &PhyDataManager::GetPos)
        .Method("GetV(intervalTime)", &PhyDataManager::GetV)
        .Method("GetRotation(intervalTime)", &PhyDataManager::GetRotation)
        .Method("GetDeltaR(intervalTime)", &PhyDataManager::GetDeltaR)
        .Method("GetOnGround(interval)", &PhyDataManager::GetOnGround)
        .Method("GetOnGroundArr(intervalArr)", &PhyDataManager::GetOnGroundArr)
        .Method("GetLineHitTimeArr()", &PhyDataManager::GetLineHitTimeArr)
        .Method("GetHitTimeArr()", &PhyDataManager::GetHitTimeArr)
        .Method("GetHitLayerArr()", &PhyDataManager::GetHitLayerArr)
        .Method("GetHitTrunk()", &PhyDataManager::GetHitTrunk)
        .Method("GetHitLeaf()", &PhyDataManager::GetHitLeaf)
        .Method("GetHitTargetLastSegTime()", &PhyDataManager::GetHitTargetLastSegTime)
        .Method("GetHitTargetLastSegCollideLength()", &PhyDataManager::GetHitTargetLastSegCollideLength)
        .Method("GetHitTargetLastSegNoCollideLength()", &PhyDataManager::GetHitTargetLastSegNoCollideLength)
        .Method("GetHasLuckyDunkWork()", &PhyDataManager::GetHasLuckyDunkWork);
}

// Sets one tuning value by its name. A failure ends here: the script gets no error and carries on,
// and the log line is the one sign that the value was not taken.
void SetParamsValue(const std::optional<std::string>& name, float value)
{
    try {
        // A nil name is looked up as an empty text instead of being refused at the call.
        Global<ServerStaticData>().SetParamsValue(name.value_or(""), value);
    } catch (const std::exception& e) {
        // Repeats value_or because name may be nil here too, and reading an empty optional
        // directly would be undefined.
        Log::Error("ServerStaticData SetParamsValue Error: paramsName = {} e ={}", name.value_or(""), e.what());
    }
}

// Registers constants and server-supplied parameters as static fields, so a script's assignment
// holds for whatever reads them afterwards, in any shot.
void BindTuning(const Module& core)
{
    // Each entry is a separate field, including those that depend on one another. Assigning
    // longDisTheta does not recompute cosLongDisTheta or tanLongDisTheta, so a script that changes
    // the angle has to set all three.
    core.Class<PhyConst>("PhyConst")
        .Constructor<>()
        .StaticField("radius", &PhyConst::radius)
        .StaticField("PutterRadius", &PhyConst::PutterRadius)
        .StaticField("PutterRadius_2", &PhyConst::PutterRadius_2)
        .StaticField("H", &PhyConst::H)
        .StaticField("longDisTheta", &PhyConst::longDisTheta)
        .StaticField("cosLongDisTheta", &PhyConst::cosLongDisTheta)
        .StaticField("tanLongDisTheta", &PhyConst::tanLongDisTheta)
        .StaticField("v_weak10Dis", &PhyConst::v_weak10Dis)
        .StaticField("FadeRatio1", &PhyConst::FadeRatio1)
        .StaticField("FadeRatio2", &PhyConst::FadeRatio2)
        .StaticField("FadeDiffRatio", &PhyConst::FadeDiffRatio)
        .StaticField("inSlowDownW", &PhyConst::inSlowDownW);

    // Held in a variable so that the loop below can go on adding fields to the same class.
    auto tuning = core.Class<ServerStaticData>("ServerStaticData");
    tuning.Constructor<>()
        .Function("SetParamsValue(name, value)", &SetParamsValue)
        .StaticField("newPhyVersionAndroid", &ServerStaticData::newPhyVersionAndroid)
        .StaticField("newPhyVersionIOS", &ServerStaticData::newPhyVersionIOS);
    // The names come from parameters(), so an entry added to that list shows up in scripts without
    // a change here. Scripts can thus reach a parameter as a field, or by name through
    // SetParamsValue, which logs failures.
    for (const auto& [name, field] : ServerStaticData::parameters())
        tuning.StaticField(name, field);
}

} // namespace

// The three groups sit in different places for scripts: PhyDataManager is global, the tuning
// classes are under DiscPhy.Core, and GreenLine is under SPhysics. Moving a class to another path
// breaks the scripts that name it.
void BindPhysics(const Module& globals)
{
    BindShots(globals);
    BindTuning(globals.Path("DiscPhy.Core"));
    globals.Path("SPhysics")
        .Class<GreenLine>("GreenLine")
        .Constructor<>()
        .Field("count", &GreenLine::count)
        .Field("overPower", &GreenLine::overPower)
        .Field("throughHole", &GreenLine::throughHole);
}

} // namespace dischost
