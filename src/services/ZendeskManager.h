#pragma once

#include "engine/scene/Component.h"

namespace dischost {

/// The help centre, which the player visits anonymously. Creating the component sets it up.
class ZendeskManager final : public Component {
public:
    using Text = const std::string&;

    /// `userInfo`, the custom field `fieldId` and the tags go with any request that the player sends.
    void ShowHelpCenter(Text fieldId, Text userInfo, const std::vector<std::string>& tags, Text language,
                        bool showContactButton) const;
    void ShowArticle(Text id) const;
    void OnZendeskCallback(Text results) const;

    void OnCreate() override;
    bool OnMessage(std::string_view message, std::string_view text) override;
};

} // namespace dischost
