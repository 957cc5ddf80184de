#include "support/Expect.h"
#include "support/TempFolder.h"

#include <fmt/core.h>

#include <filesystem>
#include <regex>

namespace dischost {
namespace {

/// The sample as `./run` starts it without a display: packed, installed, and played to the end by its own scripts.
TEST(Sample, PlaysTheHoleByItselfAndLeavesAPicture)
{
    TempFolder folder;
    ASSERT_EQ(folder.Shell(fmt::format("'{}/dischost-pack' '{}' out --version 1.0.0 >pack 2>&1", PROGRAMS, SAMPLE)), 0)
        << folder.Read("pack");
    const int status =
        folder.Shell(fmt::format("timeout 240 '{}/dischost' --package out/package --data data --headless "
                                 "--fixed-step --screenshot shot.png >stdout 2>stderr",
                                 PROGRAMS));
    const std::string printed = folder.Read("stdout");
    ASSERT_EQ(status, 0) << printed << folder.Read("stderr");
    EXPECT_THAT(folder.Read("stderr"), Not(HasSubstr("[error]")));

    // Two rounds, the second after Play again, each of strokes that end in the basket.
    const std::string stroke = R"(Stroke \d+: (throw|putt|roller|skip) of [\d.]+ m, )";
    const std::regex rounds("The sample hole, content 1\\.0\\.0\nDownloaded stage 1\n((" + stroke +
                            R"((in the pond|[\d.]+ m from the basket)\n)*)" + stroke +
                            R"(in the basket\nHoled out in \d+ \(par 3\)\n){2})");
    EXPECT_TRUE(std::regex_match(printed, rounds)) << printed;

    // A PNG of the screen's size, 720 by 1280: its header holds the width and height as big-endian words.
    const std::string png = folder.Read("shot.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\xd0\0\0\x05\x00", 8));
}

/// The README's example, on a machine without a display: the caller's own options take the place of those that
/// `./run` would add, and the picture lands where the caller asked.
TEST(Sample, RunsTheReadmeExampleWithoutADisplay)
{
    if (!std::filesystem::exists(REPOSITORY "/build/bin/dischost"))
        GTEST_SKIP() << "./run uses the build folder of the repository, which is not built";
    TempFolder folder;
    const int status = folder.Shell(fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY timeout 300 '{}/run' --headless "
                                                "--frames 600 --screenshot shot.png >stdout 2>stderr",
                                                REPOSITORY));
    ASSERT_EQ(status, 0) << folder.Read("stdout") << folder.Read("stderr");
    EXPECT_THAT(folder.Read("stdout"), HasSubstr("The last frame is in shot.png\n"));
    EXPECT_EQ(folder.Read("shot.png").substr(1, 3), "PNG");

    // Nothing is played, so there is no picture to speak of.
    const std::string version = fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY '{}/run' --version >stdout", REPOSITORY);
    ASSERT_EQ(folder.Shell(version + " 2>stderr"), 0) << folder.Read("stderr");
    EXPECT_THAT(folder.Read("stdout"), Not(HasSubstr("last frame")));
}

} // namespace
} // namespace dischost
