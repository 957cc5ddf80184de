#pragma once

#include <string>
#include <vector>

namespace dischost {

struct HelpCenterOptions {
    enum class ContactButton { Off = 0, OnListAndArticles = 2 };

    bool collapseSections = false;
    bool articleVoting = true;
    ContactButton contactButton = ContactButton::Off;

    /// These go with a request that the player sends.
    std::string additionalInfo;
    std::string customFieldId;
    std::vector<std::string> tags;
};

class HelpCenterSdk {
public:
    using Text = const std::string&;

    virtual ~HelpCenterSdk() = default;

    /// The native side sends its results as the message "OnZendeskCallback" to the scene object `callbackObject`.
    virtual void Initialise(Text callbackObject, Text url, Text appId, Text clientId) = 0;
    virtual void AuthenticateAnonymously() = 0;
    virtual void HandleCallback(Text results) = 0;

    virtual void SetUserLocale(Text language) = 0;
    virtual void Show(const HelpCenterOptions& options) = 0;
    virtual void ShowArticle(Text id) = 0;
};

} // namespace dischost
