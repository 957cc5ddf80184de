#include "pack/Version.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace dischost::pack {

Version Version::Parse(std::string_view text)
{
    std::vector<std::string_view> parts = Split(text, ".");
    parts.resize(3);
    const auto number = [&](std::size_t i) { return std::max(0, ParseInt(parts[i]).value_or(0)); };
    const Version version{number(0), number(1), number(2)};
    if (version.Format() != text)
        Fail("\"{}\" is not a version such as 1.0.0", text);
    return version;
}

std::string Version::Format() const
{
    return fmt::format("{}.{}.{}", major, minor, patch);
}

} // namespace dischost::pack
