/*
 * Enters the font loader into the asset types, and the canvas components and widgets into the
 * component types, each under a fixed name. Both registries are globals.
 */
#include "engine/assets/AssetTypes.h"
#include "engine/base/Global.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/Dropdown.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Slider.h"
#include "engine/canvas/TextField.h"
#include "engine/canvas/Toggle.h"

namespace dischost {

void RegisterCanvasTypes()
{
    // The loader is handed a view, so the font gets a string of its own and does not depend on how
    // long the viewed bytes last.
    Global<AssetTypes>().Add({"font", {".ttf", ".otf"}, [](std::string_view bytes) -> std::shared_ptr<Asset> {
                                  return std::make_shared<Font>(std::string(bytes));
                              }});
    // The names are strings apart from the class names: renaming a class leaves its registered
    // name as it was.
    Global<ComponentTypes>()
        .Add<Canvas>("Canvas")
        .Add<CanvasScaler>("CanvasScaler")
        .Add<CanvasGroup>("CanvasGroup")
        .Add<RectClip>("RectClip")
        .Add<GraphicRaycaster>("GraphicRaycaster")
        .Add<Image>("Image")
        .Add<RawImage>("RawImage")
        .Add<Text>("Text")
        .Add<Button>("Button")
        .Add<Toggle>("Toggle")
        .Add<Slider>("Slider")
        .Add<Dropdown>("Dropdown")
        .Add<InputField>("InputField")
        .Add<NativeInputField>("NativeInputField")
        .Add<ScrollView>("ScrollView");
}

} // namespace dischost
