#pragma once

#include "engine/collision/Shapes.h"

#include <glm/mat3x3.hpp>

/// One query against one shape. All of it is computed in double precision, from the four basic operations and the
/// square root, which every processor rounds alike.
namespace dischost {

struct Contact {
    enum class Kind { Miss, Hit, OverlapsAtStart };

    Kind kind = Kind::Miss;
    double distance = 0;
    glm::dvec3 point{};
    glm::dvec3 normal{}; ///< of any length
    glm::dvec2 barycentric{};
};

/// The box's axes, as columns.
glm::dmat3 AxesOf(const OrientedBox& box);

/// How far a box reaches from its centre along the world's axes.
glm::dvec3 ReachOf(const glm::dmat3& axes, glm::dvec3 halfExtents);

class MovingPoint {
public:
    /// `direction` has length 1.
    MovingPoint(Vec3 origin, glm::dvec3 direction, double maxDistance);

    /// Watertight: a ray through an edge or a corner hits at least one of the triangles that share it.
    Contact Against(const Triangle& triangle) const;
    Contact Against(const OrientedBox& box) const;
    Contact Against(const Capsule& capsule) const;

private:
    glm::dvec3 origin_;
    glm::dvec3 direction_;
    double maxDistance_;
    int along_; ///< the axis that the ray follows most closely
    int across_[2];
    glm::dvec2 shear_;
};

class MovingBox {
public:
    /// `direction` has length 1, or is zero for a box that stays where it is.
    MovingBox(const OrientedBox& box, glm::dvec3 direction, double maxDistance);

    Vec3 reach() const { return Vec3(ReachOf(axes_, half_)); }

    Contact Against(const Triangle& triangle) const;
    Contact Against(const OrientedBox& box) const;
    Contact Against(const Capsule& capsule) const;

private:
    glm::dvec3 ToLocal(Vec3 point) const { return (glm::dvec3(point) - center_) * axes_; }
    Contact ToWorld(Contact contact) const;

    glm::dvec3 center_;
    glm::dmat3 axes_;
    glm::dvec3 half_;
    glm::dvec3 direction_; ///< in the box's own space
    double maxDistance_;
};

} // namespace dischost
