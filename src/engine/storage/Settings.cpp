#include "engine/storage/Settings.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/storage/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace dischost {
namespace {

constexpr std::size_t kKeyLength = 16;

constexpr std::pair<std::string_view, std::string Settings::*> kTexts[] = {
    {"xorKey", &Settings::xorKey},
    {"logCollectorUrl", &Settings::logCollectorUrl},
    {"countryLookupUrl", &Settings::countryLookupUrl},
    {"storePageUrl", &Settings::storePageUrl},
};

std::string TextOf(const Json& value, const std::string& name, const std::string& path)
{
    if (!value.is_string())
        Fail("{}: \"{}\" must be a text", path, name);
    return value;
}

void ReadMember(Settings& settings, const std::string& name, const Json& value, const std::string& path)
{
    if (name == "serviceIds") {
        if (!value.is_object())
            Fail("{}: \"serviceIds\" must be an object", path);
        for (const auto& id : value.items())
            settings.serviceIds[id.key()] = TextOf(id.value(), id.key(), path);
        return;
    }
    const auto* text = std::find_if(std::begin(kTexts), std::end(kTexts), [&](auto& t) { return t.first == name; });
    if (text == std::end(kTexts))
        Fail("{}: there is no setting \"{}\"", path, name);
    settings.*text->second = TextOf(value, name, path);
}

} // namespace

Settings Settings::Read(const std::string& path)
{
    const Json json = ParseJson(Files::Read(path), path);
    if (!json.is_object())
        Fail("{}: the settings must be a JSON object", path);
    Settings settings;
    for (const auto& member : json.items())
        ReadMember(settings, member.key(), member.value(), path);

    const std::string& key = settings.xorKey;
    if (key.size() != kKeyLength || std::any_of(key.begin(), key.end(), [](unsigned char c) { return c > 127; }))
        Fail("{}: \"xorKey\" must be {} ASCII characters", path, kKeyLength);
    return settings;
}

std::string Settings::ServiceId(std::string_view name) const
{
    const auto found = serviceIds.find(name);
    return found == serviceIds.end() ? std::string() : found->second;
}

std::string Settings::Xor(std::string bytes) const
{
    for (std::size_t start = 0; start < bytes.size() && !xorKey.empty(); start += xorKey.size())
        for (std::size_t i = 0, count = std::min(xorKey.size(), bytes.size() - start); i < count; ++i)
            bytes[start + i] = static_cast<char>(bytes[start + i] ^ xorKey[i]);
    return bytes;
}

} // namespace dischost
