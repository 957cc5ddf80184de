#include "ui/UiEffectTypes.h"

#include "engine/base/Global.h"
#include "ui/BoxAnimationControll.h"
#include "ui/UIArmatureView.h"

namespace dischost {

void RegisterUiEffectTypes()
{
    Global<ComponentTypes>().Add<UIArmatureView>("UIArmatureView").Add<BoxAnimationControll>("BoxAnimationControll");
}

} // namespace dischost
