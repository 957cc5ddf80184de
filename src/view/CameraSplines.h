#pragma once

#include "engine/math/Vector.h"

#include <memory>
#include <vector>

namespace dischost {

/// A polynomial curve in space, for t from 0 to 1, along which a camera can move at a chosen speed.
class CameraSplines {
public:
    /// How every curve measures itself: `Global<CameraSplines::Settings>()`. It starts as the five-point
    /// Gauss-Legendre rule.
    struct Settings {
        std::vector<float> GaussWeight{0.5688889f, 0.47862867f, 0.47862867f, 0.23692688f, 0.23692688f};
        /// On [-1, 1], one for each weight; with fewer, measuring throws.
        std::vector<float> GaussX{0, -0.5384693f, 0.5384693f, -0.90617985f, 0.90617985f};
        int NewtonIterationCount = 4;
    };

    /// The coefficients, highest power first. Never null.
    std::shared_ptr<std::vector<Vec3>> ParamsList = std::make_shared<std::vector<Vec3>>();
    /// Set by the three factories. It does not follow later changes of the coefficients.
    float TotalLength = 0;

    static CameraSplines CreateWithParams(std::vector<Vec3> paramsList);
    static CameraSplines CreateWithBezierControlPoints(Vec3 p0, Vec3 p1, Vec3 p2);
    static CameraSplines CreateWithBezierControlPoints(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3);

    Vec3 Evaluate(float t) const { return Derivative(0, t); }
    Vec3 GetDerivativeValue(float t) const { return Derivative(1, t); }
    Vec3 GetDerivative2Value(float t) const { return Derivative(2, t); }

    /// The arc length from 0 to `t`.
    float GaussLengendrePathLength(float t) const;
    /// The slope that the Newton steps use. It is never less than the true one, so they do not overshoot.
    float GaussLengendrePathLengthDerivative(float t) const;

    /// The t at the arc length `s`, not clamped; not finite on a curve of no length.
    float ConvertPathLengthToT(float s) const;
    Vec3 EvaluateS(float s) const { return Evaluate(ConvertPathLengthToT(s)); }

private:
    Vec3 Derivative(int order, float t) const;
};

} // namespace dischost
