/*
 * Compares curve positions, derivatives and path lengths with independent calculations: repeated
 * interpolation, summed chords and curves simple enough to solve by hand. Path length is tested in
 * both directions, from parameter to length and back. The integration and Newton settings are
 * global, so changing them affects curves that already exist.
 */
#include "engine/math/Scalar.h"
#include "support/EngineTest.h"
#include "view/CameraMathUtils.h"

namespace dischost {
namespace {

using namespace CameraMathUtils;
using Curves = EngineTest;

float SampledLength(const CameraSplines& curve, float end)
{
    constexpr int kSteps = 2000;
    // Summed in double because 2000 short chords added in float would pile up rounding errors.
    double length = 0;
    for (int i = 0; i < kSteps; ++i)
        length += glm::distance(curve.Evaluate(end * i / kSteps), curve.Evaluate(end * (i + 1) / kSteps));
    return static_cast<float>(length);
}

TEST_F(Curves, BezierCurvesAgreeWithTheirConstructionAndWithFineSampling)
{
    const Vec3 p0(1, 2, 3), p1(5, 9, 14), p2(12, 8, 30), p3(20, 1, 38);
    const auto quadratic = CameraSplines::CreateWithBezierControlPoints(p0, p1, p2);
    const auto cubic = CameraSplines::CreateWithBezierControlPoints(p0, p1, p2, p3);
    for (const float t : {0.0f, 0.3f, 0.8f, 1.0f}) {
        // Repeated interpolation between neighbouring control points gives the curve point. The
        // same intermediate points give the derivatives: the last pair's difference times 3, and 6
        // * (a - 2b + c) for the second.
        const Vec3 a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
        EXPECT_THAT(quadratic.Evaluate(t), IsNear(Lerp(a, b, t)));
        EXPECT_THAT(cubic.Evaluate(t), IsNear(Lerp(Lerp(a, b, t), Lerp(b, c, t), t)));
        EXPECT_THAT(cubic.GetDerivativeValue(t), IsNear(3.0f * (Lerp(b, c, t) - Lerp(a, b, t))));
        EXPECT_THAT(cubic.GetDerivative2Value(t), IsNear(6.0f * (a - 2.0f * b + c)));
        for (const CameraSplines* curve : {&quadratic, &cubic}) {
            EXPECT_NEAR(curve->GaussLengendrePathLength(t), SampledLength(*curve, t), 0.01);
            const float s = curve->TotalLength * t;
            // The conversion is checked by its effect: the curve measured up to the returned
            // parameter must have length s.
            EXPECT_NEAR(SampledLength(*curve, curve->ConvertPathLengthToT(s)), s, 0.02);
        }
    }
}

TEST_F(Curves, TheSharedSettingsRuleEveryCurve)
{
    // The first parameter is the coefficient of t squared, so x = t * t. The speed at 0.5 is 1,
    // and length 0.25 is reached at t = 0.5, where x is 0.25.
    const auto square = CameraSplines::CreateWithParams({kRight, Vec3(0), Vec3(0)});
    EXPECT_NEAR(square.GaussLengendrePathLengthDerivative(0.5f), 1, 1e-5);
    EXPECT_NEAR(square.EvaluateS(0.25f).x, 0.25, 1e-4);

    auto& settings = Global<CameraSplines::Settings>();
    settings.NewtonIterationCount = 0;
    // With no iterations the starting guess of 0 comes back unrefined.
    EXPECT_EQ(square.ConvertPathLengthToT(0.25f), 0);
    settings.NewtonIterationCount = std::numeric_limits<int>::max();
    EXPECT_FALSE(std::isfinite(CameraSplines().ConvertPathLengthToT(1)));

    // The number of terms follows the weights. One weight of 4 gives half the interval times 4
    // times the speed 1 at its midpoint, 0.5 * 4 * 1 = 2; without a matching node the lookup
    // fails.
    settings.GaussWeight = {4};
    EXPECT_EQ(square.GaussLengendrePathLength(1), 2);
    settings.GaussX.clear();
    EXPECT_THAT(ErrorOf([&] { square.GaussLengendrePathLength(1); }), HasSubstr("index out of range"));
}

TEST_F(Curves, AFitRecoversAParabolaFromTheFirstPointToTheLast)
{
    const auto on = [](float x, float y) { return Vec3(x, y, 4 - 2 * x + 0.25f * x * x); };
    // The inputs' own heights are ignored in favour of 7. Points at x = 12 and x = -1 shape the
    // fit, but the curve runs from the first x, 9, to the last, 1: t = 0.4 gives x = 5.8 and z =
    // 0.81.
    const CameraSplines fit = FitSplines({on(9, 1), on(12, 2), on(4, 3), on(-1, 4), on(1, 5)}, 7);
    for (const float t : {0.0f, 0.4f, 1.0f})
        EXPECT_THAT(fit.Evaluate(t), IsNear(on(9 - 8 * t, 7)));
    EXPECT_NEAR(fit.TotalLength, SampledLength(fit, 1), 0.01);
    // Two points can't determine a parabola's three coefficients.
    EXPECT_FALSE(IsFinite(FitSplines({on(1, 0), on(2, 0)}, 0).Evaluate(0.5f)));
}

TEST_F(Curves, EasingAndDirections)
{
    const struct {
        float value, expected;
    } cases[] = {
        {CalcEaseInOutTime(3, 0), 0},
        {CalcEaseInOutTime(3, 1), 1},
        {CalcEaseInOutTime(1, 0.3f), 0.3f},
        {CalcEaseInOutTime(2, 0.25f), 0.125f},
        {GetQuadTime(0.25f), 0.125f},
        {GetQuadTime(0.75f), 0.875f},
        {DamplyConcussiveFunc(3, 2.2f, 1), 0.5f},
        {DamplyConcussiveFunc(2, 0.5f, 0.5f), 1.25508f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-5) << &c - cases;

    EXPECT_THAT(RotateVectorByUpAxis({1, 5, 0}, kPi / 2), IsNear(-kForward));
    // Only the side of the line along forward counts, not height or distance ahead; a vector on
    // the line itself agrees with either side.
    EXPECT_TRUE(CheckSameSide(kForward, {1, 5, 1}, {2, -5, -9}));
    EXPECT_TRUE(CheckSameSide(kForward, kForward, -kRight));
    EXPECT_FALSE(CheckSameSide(kForward, kRight, {-1, 0, 9}));
}

} // namespace
} // namespace dischost
