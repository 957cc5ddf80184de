/*
 * Enters the UI toolkit's components in the shared ComponentTypes registry, event handling,
 * scrolling and layout helpers, the message box and debug widgets among them.
 */
#include "ui/UiTypes.h"

#include "ui/AdaptiveSize.h"
#include "ui/DebugWidgets.h"
#include "ui/Decorations.h"
#include "ui/InputFieldHelpers.h"
#include "ui/IphoneXBGManager.h"
#include "ui/IphoneXScreenFit.h"
#include "ui/PageView.h"
#include "ui/PointerBridges.h"
#include "ui/ScrollGrid.h"
#include "ui/UIEventManager.h"
#include "ui/UIMessageBox.h"

namespace dischost {

void RegisterUiTypes()
{
    // The string, not the class name, is what a component is registered under. The two differ at
    // the end of the list: MaterialReport goes by "Test" and TestCarousel by "Main", so a search
    // for those strings elsewhere refers to these classes.
    Global<ComponentTypes>()
        .Add<CustomEventTrigger>("CustomEventTrigger")
        .Add<UIEventManager>("UIEventManager")
        .Add<UIDragManager>("UIDragManager")
        .Add<VSUIEventManager>("VSUIEventManager")
        .Add<UIOnPressEvent>("UIOnPressEvent")
        .Add<InputFieldClick>("InputFieldClick")
        .Add<InputRestrictEmoji>("InputRestrictEmoji")
        .Add<AdaptiveSize>("AdaptiveSize")
        .Add<ScrollGrid>("ScrollGrid")
        .Add<PageView>("PageView")
        .Add<IphoneXScreenFit>("IphoneXScreenFit")
        .Add<IphoneXBGManager>("IphoneXBGManager")
        .Add<UIMessageBox>("UIMessageBox")
        .Add<FollowUI>("FollowUI")
        .Add<UIDepthControl>("UIDepthControl")
        .Add<FrameAnimation>("FrameAnimation")
        .Add<Localization>("Localization")
        .Add<MainSceneBackground>("MainSceneBackground")
        .Add<DebugUtilsPanel>("DebugUtilsPanel")
        .Add<MaterialReport>("Test")
        .Add<TestCarousel>("Main");
}

} // namespace dischost
