/*
 * Takes one list of content roots out of the configuration, whole or not at all: a single bad root
 * makes it throw.
 */
#include "content/formats/ClientConfig.h"

#include "engine/base/Error.h"
#include "engine/web/Url.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace dischost {

std::vector<std::string> ClientConfig::Roots(const Json& config, std::string_view list)
{
    if (!config.is_object())
        Fail("ClientConfig is not a JSON object");
    const auto found = config.find(std::string(list));
    // A missing or null list counts as empty, while one of the wrong type is an error.
    if (found == config.end() || found->is_null())
        return {};
    if (!found->is_array() || !std::ranges::all_of(*found, &Json::is_string))
        Fail("ClientConfig: {} is not a list of addresses", list);
    std::vector<std::string> roots = found->get<std::vector<std::string>>();
    for (const std::string& root : roots) {
        // Caught only to put the list's name in front, which RequireSecure is not given.
        try {
            RequireSecure(root, "the content root");
        } catch (const std::exception& e) {
            Fail("ClientConfig: {}: {}", list, e.what());
        }
    }
    return roots;
}

} // namespace dischost
