#include "engine/storage/PackageInfo.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace dischost {

PackageInfo PackageInfo::Read(const std::string& packageFolder)
{
    const std::string path = fmt::format("{}/{}", packageFolder, kFileName);
    const Json json = ParseJson(Files::Read(path), path);
    const auto text = [&](const char* name) {
        const auto member = json.find(name);
        if (member == json.end() || !member->is_string() || *member == "")
            Fail("{}: the text \"{}\" is missing", path, name);
        return member->get<std::string>();
    };
    PackageInfo info{text("version"), text("buildId")};
    // Older packages have none.
    if (const auto name = json.find("productName"); name != json.end()) {
        if (!name->is_string())
            Fail("{}: \"productName\" is not a text", path);
        info.productName = name->get<std::string>();
    }

    const std::vector<std::string_view> numbers = Split(info.version, ".");
    if (numbers.size() != 3 || !std::all_of(numbers.begin(), numbers.end(), [](auto n) { return ParseInt(n) >= 0; }))
        Fail("{}: \"{}\" is not a version such as 1.0.0", path, info.version);
    return info;
}

std::string PackageInfo::Format() const
{
    Json json{{"version", version}, {"buildId", buildId}};
    if (!productName.empty())
        json["productName"] = productName;
    return json.dump(2) + "\n";
}

} // namespace dischost
