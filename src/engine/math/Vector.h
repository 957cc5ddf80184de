#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>

/// Space is left-handed and in metres: x right, y up, z forward.
namespace dischost {

// Like a float, none of these initialises itself: write `Vec3 v{}`, and `Mat4 m{1}` for the identity.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// `v` at length 1, or zero when it is too short to have a direction.
template <glm::length_t N>
glm::vec<N, float> Normalized(glm::vec<N, float> v)
{
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec<N, float>(0);
}

template <glm::length_t N>
bool IsFinite(glm::vec<N, float> v)
{
    for (glm::length_t i = 0; i < N; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

/// For affine matrices: there is no division by w.
inline Vec3 TransformPoint(const Mat4& m, Vec3 point)
{
    return Vec3(m * Vec4(point, 1));
}

inline Vec3 TransformVector(const Mat4& m, Vec3 vector)
{
    return Vec3(m * Vec4(vector, 0));
}

struct Ray {
    Vec3 origin{};
    Vec3 direction = kForward;

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace dischost
