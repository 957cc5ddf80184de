/*
 * Answers what the course holds at a given place. Rays straight down give the height, material and
 * ground type, and CheckInTarget tells how a disc stands to the basket. Attach must come before
 * Init, which looks up the layer indices that the ground queries turn into masks. The seating
 * helpers at the end place a disc's centre over the ground.
 */
#include "physics/Course.h"

#include "physics/Geometry.h"
#include "physics/GroundType.h"
#include "physics/MathHelper.h"

#include <stdexcept>

namespace dischost::DiscPhy {
namespace {

/// Heights above the foot of the basket.
constexpr float kInsideCeiling = 1.35f;
constexpr float kTopCeiling = 3.5f;

/// The ellipse that a disc shows from above.
struct Outline {
    float halfWidth;
    float angle;

    Outline(Quat rotation, float radius, bool isNewVersion)
    {
        const auto cut = [&](auto value) { return isNewVersion ? FloatTruncation(value) : value; };
        const Vec3 axis = cut(DiscAxis(rotation));
        // A flat disc shows its full radius and one on edge shows 0; a radius of 0.4 tilted by 60
        // degrees shows 0.2.
        halfWidth = cut(Abs(radius * axis.y));
        angle = cut(Acos(Abs(cut(DirectionOf(XZ(axis))).y)));
        if (axis.x * axis.z > 0)
            angle = -angle;
    }
};

} // namespace

void Course::Init()
{
    if (!host_.colliders)
        throw std::logic_error("the course has no colliders attached");
    const auto& index = host_.layerIndex;
    // Filled by position, so the names must keep the order in which CourseLayers declares its
    // members.
    layers_ = {index("terrain"), index("wall"),   index("Water"),        index("leaf"),
               index("trunk"),   index("target"), index("targetBottom"), index("air")};
}

const std::string& Course::GetNewPhyVersion() const
{
    return host_.isIos() ? tuning.newPhyVersionIOS : tuning.newPhyVersionAndroid;
}

std::optional<Ground> Course::GroundAt(Vec2 xz, LayerMask mask, float rayLength) const
{
    // Returns before colliders() is used, which would dereference a null pointer while no host is
    // attached.
    if (mask == 0)
        return std::nullopt;
    const auto hit = colliders().RayCast({AtHeight(xz, tuning.rayStartY), -kUp}, rayLength, mask);
    return hit ? std::optional(Ground{tuning.rayStartY - hit->distance, *hit}) : std::nullopt;
}

float Course::GetTerrainHeight(float x, float z) const
{
    const auto ground = GroundAt({x, z}, layers_.surfaces());
    return ground ? ground->hit.point.y : NoTerrainHeight;
}

std::optional<float> Course::GetTerrainMaterial(Vec2 xz) const
{
    const auto ground = GroundAt(xz, layers_.surfaces());
    return ground ? std::optional(ground->hit.bounciness) : std::nullopt;
}

int Course::GetTerrainType(Vec2 xz) const
{
    const auto bounciness = GetTerrainMaterial(xz);
    if (!bounciness)
        return -1;
    const int type = GetTypeGroundType(*bounciness);
    return type > 0 ? type : -2;
}

OrientedBox Course::DiscBox(Vec3 pos, Quat rotation) const
{
    return {pos, {constants.radius, 0.05f, constants.radius}, rotation};
}

bool Course::IsByBasket(Vec3 pos) const
{
    // A square test on the horizontal offsets alone; height plays no part.
    const float reach = constants.radius + constants.radius + PhyConst::targetRadius;
    return Abs(pos.x - targetPos.x) < reach && Abs(pos.z - targetPos.z) < reach;
}

BasketZone Course::CheckInTarget(Vec3 pos, Quat rotation, float bottomRadius, bool isNewVersion) const
{
    const Vec3 d = pos - targetPos;
    if (!IsByBasket(pos) || !(d.y < kTopCeiling))
        return BasketZone::Away;

    // There is no lower limit, so a disc below the foot is also tested against the lower part.
    const bool top = d.y > kInsideCeiling;
    const float form = top ? tuning.checkInTargetTopOpen : tuning.checkInTargetBottomOpen;
    const float basketRadius = top ? PhyConst::targetRadius : bottomRadius;
    const Outline outline(rotation, constants.radius, isNewVersion);
    // Form 1 tests the ellipse and reports Inside even for the upper part. Form 0 compares circles
    // and can tell Top from Inside. With another value the basket catches nothing in that part.
    if (form == 1) {
        const bool inside = MathHelper::Circle_Oval(constants.radius, outline.halfWidth, outline.angle, basketRadius,
                                                    Abs(d.x), Abs(d.z), isNewVersion);
        return inside ? BasketZone::Inside : BasketZone::Near;
    }
    const float discRadius = top ? constants.radius * 0.5f : outline.halfWidth;
    if (form == 0 && SqrLength(XZ(d)) < Square(discRadius + basketRadius))
        return top ? BasketZone::Top : BasketZone::Inside;
    return BasketZone::Away;
}

Vec3 SeatOnRim(Vec3 point, Vec3 normal, Vec3 rim)
{
    return SeatFlat(point - VerticalProjection(rim, normal) + rim, normal);
}

Vec3 SeatLeaning(Vec3 point, Vec3 normal, Vec3 axis, float radius)
{
    // The cross product shrinks to zero as the disc comes to lie flat, and Unit has no fallback
    // like UnitOrZero. That is why the disc must lean. Moving a truncation to another step would
    // change the result's last digits.
    const Vec3 level = FloatTruncation(Unit(Cross(normal, axis)));
    const Vec3 rim = FloatTruncation(Unit(Cross(axis, level)) * radius);
    return SeatFlat(point - FloatTruncation(VerticalProjection(rim, normal)) + rim, normal);
}

Vec3 SeatFlat(Vec3 point, Vec3 normal)
{
    return point + normal * PhyConst::thick * 0.5f;
}

} // namespace dischost::DiscPhy
