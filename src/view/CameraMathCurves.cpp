/*
 * Holds the arithmetic behind camera paths and easing. FitSplines fits a parabola to points by
 * least squares, leaves the equations to GaussFunctionSolution, and rewrites the result as a curve
 * over a parameter from 0 to 1. The other functions are independent of these and keep no state.
 */
#include "engine/base/Error.h"
#include "engine/math/Scalar.h"
#include "view/CameraMathUtils.h"

#include <algorithm>

namespace dischost::CameraMathUtils {

std::vector<double> GaussFunctionSolution(int n, std::vector<std::vector<double>>& equList,
                                          std::vector<double>& answerList)
{
    const auto fits = [n](const auto& list) { return std::ssize(list) >= n; };
    // The length of equList is tested before its rows, since equList.begin() + n must exist.
    if (n < 1 || !fits(answerList) || !fits(equList) || !std::all_of(equList.begin(), equList.begin() + n, fits))
        Fail("index out of range: the arrays do not hold {} equations", n);

    for (int pivot = 0; pivot < n - 1; ++pivot) {
        for (int row = pivot + 1; row < n; ++row) {
            // Clears the column below the pivot, in the caller's own arrays. For 2x + y = 5 and 4x
            // + 5y = 13 the factor is 2, leaving 3y = 3. Rows are not exchanged, so each pivot
            // must be nonzero when its turn comes.
            const double factor = equList[row][pivot] / equList[pivot][pivot];
            for (int column = 0; column < n; ++column)
                equList[row][column] -= factor * equList[pivot][column];
            answerList[row] -= factor * answerList[pivot];
        }
    }

    std::vector<double> x(n);
    // From the last row up, each row has one unknown left: y = 1, then x = (5 - 1) / 2 = 2.
    for (int row = n - 1; row >= 0; --row) {
        double known = 0;
        for (int column = row + 1; column < n; ++column)
            known += equList[row][column] * x[column];
        x[row] = (answerList[row] - known) / equList[row][row];
    }
    return x;
}

CameraSplines FitSplines(const std::vector<Vec3>& pointList, float y)
{
    if (pointList.empty())
        Fail("index out of range: there are no points to fit");

    double sx = 0, sx2 = 0, sx3 = 0, sx4 = 0;
    std::vector<double> answers(3);
    for (const Vec3& point : pointList) {
        const double x2 = point.x * point.x;
        sx += point.x;
        sx2 += x2;
        sx3 += x2 * point.x;
        sx4 += x2 * x2;
        answers[0] += point.z;
        answers[1] += point.x * point.z;
        answers[2] += x2 * point.z;
    }
    const auto count = static_cast<double>(pointList.size());
    // The normal equations of z = c[0] + c[1]x + c[2]x². They need at least three different x
    // values for a single solution.
    std::vector<std::vector<double>> equations{{count, sx, sx2}, {sx, sx2, sx3}, {sx2, sx3, sx4}};
    const std::vector<double> c = GaussFunctionSolution(3, equations, answers);

    const double x0 = pointList.front().x;
    const double span = pointList.back().x - x0;
    // Puts x = x0 + span * t into the parabola; the vectors hold the factors of t², t and 1. With
    // c = {1, 2, 3}, x0 = 1 and span = 2, z is 12t² + 16t + 6, which at t = 1 gives 34, as the
    // parabola does at x = 3.
    return CameraSplines::CreateWithParams({Vec3(0, 0, c[2] * span * span),
                                            Vec3(span, 0, c[1] * span + 2 * c[2] * span * x0),
                                            Vec3(x0, y, c[0] + c[2] * x0 * x0 + c[1] * x0)});
}

bool CheckSameSide(Vec3 referDir, Vec3 dir1, Vec3 dir2)
{
    // The sign of y tells on which side of referDir a direction lies, seen from above. One exactly
    // along it counts as on both sides.
    return glm::cross(referDir, dir1).y * glm::cross(referDir, dir2).y >= 0;
}

Vec3 RotateVectorByUpAxis(Vec3 vec3, float angle)
{
    // In radians, and the height is dropped. A quarter turn takes +z to +x.
    const float s = std::sin(-angle), c = std::cos(-angle);
    return {c * vec3.x - s * vec3.z, 0, s * vec3.x + c * vec3.z};
}

float CalcEaseInOutTime(float k, float t)
{
    const float a = t - 0.5f;
    // Runs from 0 to 1 for whatever k, which is the slope in the middle; the slope at the ends is
    // 2 - k, so k = 1 is linear.
    return 0.5f + k * a + (2 - 2 * k) * a * std::abs(a);
}

float GetQuadTime(float oriTime)
{
    // The halves meet at 0.5; 0.25 gives 0.125 and 0.75 gives 0.875.
    return oriTime < 0.5f ? 2 * oriTime * oriTime : 2 * oriTime * (2 - oriTime) - 1;
}

float DamplyConcussiveFunc(float amplitude, float frequency, float t)
{
    constexpr float kEnd = 0.36787945f;  // 1 / e
    constexpr float kScale = 1.5819767f; // 1 / (1 - kEnd)
    // The exponential part is scaled to fall from 1 at t = 0 to 0 at t = 1, so the swing starts
    // and ends at 0.5.
    return std::sin(2 * frequency * kPi * t) * amplitude * (std::exp(-t) - kEnd) * kScale + 0.5f;
}

} // namespace dischost::CameraMathUtils
