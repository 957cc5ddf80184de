/*
 * Passes reads, writes and removals of preferences on to the one store that `Global` holds, with
 * no cache or checks in between. The `User` forms in the header build their key first and then
 * come through the same functions, so both kinds of entry share one key space.
 */
#include "core/PlayerPrefsManager.h"

#include "engine/base/Global.h"
#include "engine/storage/Preferences.h"

namespace dischost {
namespace {

// Holds the names under which values are stored, not the values. Changing a name redirects later
// lookups and leaves the entries under the old one where they are.
struct CampaignKeys {
    std::string name = "CAMPAIGN";
    std::string id = "CAMPAIGN_ID";
};

} // namespace

// A `Key` made from this string is only a view, so it must not be kept across a change to the
// string.
std::string& PlayerPrefsManager::CAMPAIGN()
{
    return Global<CampaignKeys>().name;
}

std::string& PlayerPrefsManager::CAMPAIGN_ID()
{
    return Global<CampaignKeys>().id;
}

int PlayerPrefsManager::GetInt(Key key, int defaultValue)
{
    return Global<Preferences>().GetInt(key, defaultValue);
}

float PlayerPrefsManager::GetFloat(Key key, float defaultValue)
{
    return Global<Preferences>().GetFloat(key, defaultValue);
}

std::string PlayerPrefsManager::GetString(Key key, std::string_view defaultValue)
{
    return Global<Preferences>().GetString(key, defaultValue);
}

void PlayerPrefsManager::SetInt(Key key, int value)
{
    Global<Preferences>().SetInt(key, value);
}

void PlayerPrefsManager::SetFloat(Key key, float value)
{
    Global<Preferences>().SetFloat(key, value);
}

void PlayerPrefsManager::SetString(Key key, std::string_view value)
{
    Global<Preferences>().SetString(key, value);
}

bool PlayerPrefsManager::HasKey(Key key)
{
    return Global<Preferences>().Has(key);
}

void PlayerPrefsManager::Clear(Key key)
{
    Global<Preferences>().Remove(key);
}

void PlayerPrefsManager::ClearAll()
{
    Global<Preferences>().Clear();
}

void PlayerPrefsManager::Save()
{
    Global<Preferences>().Save();
}

} // namespace dischost
