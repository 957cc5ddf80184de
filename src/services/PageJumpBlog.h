#pragma once

#include "core/Singleton.h"

#include <string>
#include <vector>

namespace dischost {

/// The stack of pages that the player has open. Each move writes a row for the log collector, in the next drain of the
/// main-thread queue; that takes an `FPS` component on the scene object "UISystem". Main thread only.
class PageJumpBlog : public Singleton<PageJumpBlog> {
public:
    using Text = const std::string&;

    bool hasInit = false;
    /// The game time from which the stay in the application is counted.
    float AppStartTime = 0;

    /// Starts that count with an empty stack, unless `hasInit` says that it has.
    void OnAppStart();

    /// These two do nothing when `page` is on top already. A jump replaces the top page.
    void OnPush(Text page, Text trigger, bool isAuto = false, Text remark = "");
    void OnJump(Text page, Text trigger, bool isAuto = false, Text remark = "");
    /// Does nothing unless `page` is on top.
    void OnPop(Text page, Text trigger, bool isAuto = false, Text remark = "");

private:
    struct PageJumpInfo {
        float startTime = 0;
        std::string pageName;
    };

    bool IsOnTop(Text page) const { return !pageStack_.empty() && pageStack_.back().pageName == page; }
    PageJumpInfo Top() const { return pageStack_.empty() ? PageJumpInfo() : pageStack_.back(); }
    void Open(Text page, bool replaceTop, Text trigger, bool isAuto, Text remark);
    /// To the page that is now on top.
    void LogMove(const PageJumpInfo& from, Text trigger, bool isAuto, Text remark) const;

    std::vector<PageJumpInfo> pageStack_;
};

} // namespace dischost
