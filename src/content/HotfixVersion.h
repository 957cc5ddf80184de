#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace dischost {

enum class HotfixWay {
    None,
    ForceDownload, ///< the application is too old, and only a new installation helps
    NormalFix,     ///< there is newer content to download
};

/// The version of the application or of its content.
struct HotfixVersion {
    int VersionNumber1 = 0;
    int VersionNumber2 = 0;
    int VersionNumber3 = 0;

    /// Three integers with dots between them; what follows a third dot is ignored. Nothing for any other text.
    static std::optional<HotfixVersion> TryParse(std::string_view text);
    /// Throws instead.
    static HotfixVersion Parse(std::string_view text);

    std::string ToString() const;
    auto operator<=>(const HotfixVersion&) const = default;

    /// What content of the version `local` must do, when the server accepts nothing below `force` and offers `hot`.
    static HotfixWay GetHotfixWay(HotfixVersion force, HotfixVersion hot, HotfixVersion local);
    static HotfixWay GetHotfixWay(std::string_view force, std::string_view hot, std::string_view local);
};

} // namespace dischost
