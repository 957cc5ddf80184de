/*
 * Evaluates a polynomial curve and its derivatives from one coefficient list, and converts between
 * arc length and parameter. The factories fill the list and then measure the whole curve once, and
 * the inverse takes its first guess from that stored length. Both length functions sum over the
 * same rule in the global settings, so a rule changed later applies to new measurements but not to
 * a stored TotalLength.
 */
#include "view/CameraSplines.h"

#include "engine/base/Error.h"
#include "engine/base/Global.h"

namespace dischost {
namespace {

/// Far more than single precision can use, and few enough that no setting stalls a frame.
constexpr int kMaxNewtonSteps = 1000;

/// The weighted sum of `f` at the rule's nodes between 0 and `t`.
template <class Function>
float SumAtNodes(float t, Function f)
{
    const auto& rule = Global<CameraSplines::Settings>();
    if (rule.GaussX.size() < rule.GaussWeight.size())
        Fail("index out of range: GaussX has {} entries for the {} of GaussWeight", rule.GaussX.size(),
             rule.GaussWeight.size());
    float sum = 0;
    // Maps a node from [-1, 1] to [0, t]: with t = 1 the node 0 samples at 0.5. Callers multiply
    // by the factors of the half interval themselves.
    for (std::size_t i = 0; i < rule.GaussWeight.size(); ++i)
        sum += rule.GaussWeight[i] * f(t * 0.5f + rule.GaussX[i] * t * 0.5f);
    return sum;
}

} // namespace

CameraSplines CameraSplines::CreateWithParams(std::vector<Vec3> paramsList)
{
    CameraSplines curve;
    *curve.ParamsList = std::move(paramsList);
    curve.TotalLength = curve.GaussLengendrePathLength(1);
    return curve;
}

CameraSplines CameraSplines::CreateWithBezierControlPoints(Vec3 p0, Vec3 p1, Vec3 p2)
{
    return CreateWithParams({p0 - 2.0f * p1 + p2, -2.0f * p0 + 2.0f * p1, p0});
}

CameraSplines CameraSplines::CreateWithBezierControlPoints(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3)
{
    return CreateWithParams(
        {-p0 + 3.0f * p1 - 3.0f * p2 + p3, 3.0f * p0 - 6.0f * p1 + 3.0f * p2, -3.0f * p0 + 3.0f * p1, p0});
}

float CameraSplines::GaussLengendrePathLength(float t) const
{
    return SumAtNodes(t, [&](float u) { return glm::length(GetDerivativeValue(u)); }) * t * 0.5f;
}

float CameraSplines::GaussLengendrePathLengthDerivative(float t) const
{
    // The product rule on the sum in GaussLengendrePathLength, where moving t shifts a node in
    // proportion to its own u. The length of the second derivative stands in for the change of
    // speed, which it can only exceed or equal.
    const auto term = [&](float u) {
        return glm::length(GetDerivativeValue(u)) + u * glm::length(GetDerivative2Value(u));
    };
    return SumAtNodes(t, term) * 0.5f;
}

float CameraSplines::ConvertPathLengthToT(float s) const
{
    const int steps = std::min(Global<Settings>().NewtonIterationCount, kMaxNewtonSteps);
    if (steps <= 0)
        return 0;
    float t = s / TotalLength;
    // A fixed number of steps with no test for convergence, so the cost does not depend on the
    // curve.
    for (int i = 0; i < steps; ++i)
        t -= (GaussLengendrePathLength(t) - s) / GaussLengendrePathLengthDerivative(t);
    return t;
}

Vec3 CameraSplines::Derivative(int order, float t) const
{
    const int degree = static_cast<int>(ParamsList->size()) - 1;
    Vec3 sum{};
    // Powers below `order` vanish when differentiated, and an empty list gives zero. For {a, b, c}
    // and order 1, exponent 2 adds 2at and exponent 1 adds b.
    for (int exponent = degree; exponent >= order; --exponent) {
        Vec3 term = (*ParamsList)[degree - exponent];
        for (int i = 0; i < order; ++i)
            term *= static_cast<float>(exponent - i);
        float power = 1;
        for (int i = order; i < exponent; ++i)
            power *= t;
        sum += term * power;
    }
    return sum;
}

} // namespace dischost
