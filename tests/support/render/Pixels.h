#pragma once

#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/render/Graphics.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

namespace dischost {

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};

inline void PrintTo(Color32 c, std::ostream* out)
{
    *out << "(" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}

/// Matches a pixel whose red, green and blue are each within `tolerance` of 255ths.
inline auto Shows(Color color, int tolerance = 3)
{
    const Color32 c = ToColor32(color);
    const auto near = [&](std::uint8_t Color32::*channel) {
        return testing::Field(channel, testing::ResultOf([](std::uint8_t level) { return static_cast<double>(level); },
                                                         testing::DoubleNear(c.*channel, tolerance)));
    };
    return testing::AllOf(near(&Color32::r), near(&Color32::g), near(&Color32::b));
}

inline void SetScreen(int width, int height)
{
    Global<Application>().screenWidth = width;
    Global<Application>().screenHeight = height;
}

/// The current frame. If the variable DISCHOST_PICTURES names a folder, it is also written there under the test's name.
inline Bitmap Screenshot(const std::string& suffix = {})
{
    Bitmap picture = Global<Graphics>().Screenshot();
    if (const char* folder = std::getenv("DISCHOST_PICTURES")) {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ofstream(folder + ("/" + test + suffix + ".png"), std::ios::binary) << picture.EncodePng();
    }
    return picture;
}

} // namespace dischost
