#pragma once

#include <map>
#include <string>
#include <string_view>

namespace dischost {

/// The values of one deployment: `Global<Settings>()`. Their file is a JSON object with any of these members.
struct Settings {
    /// 16 ASCII characters, the same for the packer and the host. It hides scripts from a glance, and no more.
    std::string xorKey = "dischost-content";

    /// Nothing is sent to an empty address.
    std::string logCollectorUrl;
    std::string countryLookupUrl;
    std::string storePageUrl;

    /// What the outside services know the application by, under names that their bridges choose.
    std::map<std::string, std::string, std::less<>> serviceIds;

    /// Throws an error that names the file when it is unreadable, or holds a member that is unknown or wrong.
    static Settings Read(const std::string& path);

    /// Empty when there is none.
    std::string ServiceId(std::string_view name) const;

    /// Scrambles a script or a configuration text with the key, or unscrambles it: the step is its own inverse.
    std::string Xor(std::string bytes) const;
};

} // namespace dischost
