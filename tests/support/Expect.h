#pragma once

#include "engine/math/Vector.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace glm {

template <length_t N>
void PrintTo(const vec<N, float>& v, std::ostream* out)
{
    for (length_t i = 0; i < N; ++i)
        *out << (i ? ", " : "(") << v[i];
    *out << ")";
}

} // namespace glm

namespace dischost {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

MATCHER_P2(IsWithin, tolerance, expected, "")
{
    return glm::distance(arg, expected) <= static_cast<float>(tolerance);
}

/// Matches a vector but for rounding.
template <class Vector>
auto IsNear(Vector expected)
{
    return IsWithin(1e-3f, expected);
}

/// What `action` throws, or "" when it returns.
template <class Action>
std::string ErrorOf(Action&& action)
{
    try {
        action();
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

/// Asks until `condition` holds. False if it still does not after a minute, which only a failing test waits for.
template <class Condition>
[[nodiscard]] bool WaitUntil(Condition&& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace dischost
