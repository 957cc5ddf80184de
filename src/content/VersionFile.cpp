/*
 * Reads the server's version text into two versions and a map of hops, then answers one step of
 * the jump chain per call. A hop has to rank above the version it follows, so a caller who feeds
 * each hop back in cannot go round in circles.
 */
#include "content/VersionFile.h"

#include "content/PathConst.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

namespace dischost {

VersionFile VersionFile::Parse(std::string_view text)
{
    // Lowering the whole text folds the values too: the chain's keys are lower case, so HopAfter
    // finds nothing for a version spelled with capitals.
    const Json json = ParseJson(ToLower(text), PathConst::versionFileName);
    VersionFile file{HotfixVersion::Parse(json.at("forcever").get<std::string>()),
                     HotfixVersion::Parse(json.at("hotver").get<std::string>())};
    for (const Json& item : json.at("jumpver").get_ref<const Json::array_t&>()) {
        if (item.is_null())
            continue;
        // "1.0.1=1.0.3" leads from 1.0.1 to 1.0.3; of two entries with one left side the later
        // wins.
        if (const auto parts = Split(item.get_ref<const std::string&>(), "="); parts.size() >= 2)
            file.jumpver[std::string(parts[0])] = parts[1];
    }
    return file;
}

std::optional<std::string> VersionFile::HopAfter(const std::string& version) const
{
    const auto found = jumpver.find(version);
    if (found == jumpver.end())
        return std::nullopt;
    // A version can have any text after its third part, and a hop is the name of a folder.
    const std::string& hop = found->second;
    if (!Files::IsPlainName(hop) || HotfixVersion::Parse(hop) <= HotfixVersion::Parse(version))
        Fail("the hop \"{}\" does not lead up from {}", hop, version);
    return hop;
}

} // namespace dischost
