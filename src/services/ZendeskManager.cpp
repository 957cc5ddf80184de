/*
 * Passes help-centre calls from the game to the one `HelpCenterSdk` that `Device` holds, and keeps
 * no state of its own. `OnCreate` sets the SDK up with ids from `Settings` and then signs in
 * anonymously, which comes before any page is shown. Results come back as the text of the message
 * "OnZendeskCallback", which `OnMessage` hands on to the SDK.
 */
#include "services/ZendeskManager.h"

#include "device/Device.h"
#include "device/HelpCenterSdk.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Settings.h"

namespace dischost {
namespace {

HelpCenterSdk& Sdk()
{
    return *Global<Device>().helpCenter;
}

} // namespace

void ZendeskManager::ShowHelpCenter(Text fieldId, Text userInfo, const std::vector<std::string>& tags, Text language,
                                    bool showContactButton) const
{
    using enum HelpCenterOptions::ContactButton;
    // Set before the page opens, because the options for `Show` carry no language.
    Sdk().SetUserLocale(language);
    Sdk().Show({.contactButton = showContactButton ? OnListAndArticles : Off,
                .additionalInfo = userInfo,
                .customFieldId = fieldId,
                .tags = tags});
}

void ZendeskManager::ShowArticle(Text id) const
{
    Sdk().ShowArticle(id);
}

void ZendeskManager::OnZendeskCallback(Text results) const
{
    Sdk().HandleCallback(results);
}

void ZendeskManager::OnCreate()
{
    // The setup runs once per component, so the object has to outlast the scene to go on taking
    // callbacks.
    sceneObject().SurviveSceneLoads();
    const Settings& settings = Global<Settings>();
    Sdk().Initialise(name(), settings.ServiceId("zendeskUrl"), settings.ServiceId("zendeskAppId"),
                     settings.ServiceId("zendeskClientId"));
    Sdk().AuthenticateAnonymously();
}

bool ZendeskManager::OnMessage(std::string_view message, std::string_view text)
{
    if (message != "OnZendeskCallback")
        return false;
    OnZendeskCallback(std::string(text));
    return true;
}

} // namespace dischost
