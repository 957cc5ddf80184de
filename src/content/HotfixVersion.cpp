/*
 * Reads versions of three numbers and decides from three of them what a device must do. Numbers
 * are compared from left to right, so 1.10.0 is newer than 1.9.9.
 */
#include "content/HotfixVersion.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace dischost {

std::optional<HotfixVersion> HotfixVersion::TryParse(std::string_view text)
{
    const std::vector<std::string_view> parts = Split(text, ".");
    if (parts.size() < 3)
        return std::nullopt;
    const std::optional<int> major = ParseInt(parts[0]), minor = ParseInt(parts[1]), patch = ParseInt(parts[2]);
    if (!major || !minor || !patch)
        return std::nullopt;
    return HotfixVersion{*major, *minor, *patch};
}

HotfixVersion HotfixVersion::Parse(std::string_view text)
{
    const std::optional<HotfixVersion> version = TryParse(text);
    if (!version)
        Fail("\"{}\" is not a version", text);
    return *version;
}

std::string HotfixVersion::ToString() const
{
    return fmt::format("{}.{}.{}", VersionNumber1, VersionNumber2, VersionNumber3);
}

HotfixWay HotfixVersion::GetHotfixWay(HotfixVersion force, HotfixVersion hot, HotfixVersion local)
{
    // Tested first, so that a device below the minimum is never sent to a hop. A version equal to
    // `force` is accepted.
    if (force > local)
        return HotfixWay::ForceDownload;
    return hot > local ? HotfixWay::NormalFix : HotfixWay::None;
}

HotfixWay HotfixVersion::GetHotfixWay(std::string_view force, std::string_view hot, std::string_view local)
{
    return GetHotfixWay(Parse(force), Parse(hot), Parse(local));
}

} // namespace dischost
