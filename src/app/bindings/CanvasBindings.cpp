/*
 * Exposes the canvas layer to scripts: canvases and their scaling, the graphics drawn on them,
 * text, and pointer events. BindCanvas looks up the Engine module once and hands it to four
 * helpers, which add their classes to it in turn. Field binds a bare data member, whereas Property
 * pairs the member with a setter that runs on assignment. Graphic, registered with the images, is
 * the base named for Image, RawImage and Text, so what they share is bound in one place.
 */
#include "app/bindings/Areas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Canvases.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/render/Camera.h"

namespace dischost {
namespace {

// ForceUpdate and ScreenToLocal are bound as functions of the class, not as methods of a canvas:
// the first leads to Canvases::Update, the second to the free function ScreenToLocal, which gets
// the rect as an argument. Sorting changes go through setters, while renderMode, worldCamera and
// planeDistance have none.
void BindCanvases(const Module& engine)
{
    engine.Enum<RenderMode>("RenderMode");
    engine.Class<Canvas, Component>("Canvas")
        .Function("ForceUpdate()", &Canvases::Update)
        .Function("ScreenToLocal(rect, screenPoint)", &ScreenToLocal)
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
        .ReadOnly("rootCanvas", &Canvas::rootCanvas)
        .ReadOnly("scaleFactor", &Canvas::scaleFactor)
        .Method("WorldToScreen(point)", &Canvas::WorldToScreen);

    engine.Enum<ScaleMode>("ScaleMode");
    engine.Class<CanvasScaler, Component>("CanvasScaler")
        .Field("scaleMode", &CanvasScaler::scaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);

    engine.Class<CanvasGroup, Component>("CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable);

    // Binds no members of its own; scripts get the type's name and its Component base.
    engine.Class<RectClip, Component>("RectClip");
}

void BindImages(const Module& engine)
{
    engine.Class<Graphic, Component>("Graphic")
        .Property("color", &Graphic::color, &Graphic::SetColor)
        .Property("material", &Graphic::material, &Graphic::SetMaterial)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .ReadOnly("mainTexture", &Graphic::mainTexture)
        .ReadOnly("canvas", &Graphic::canvas)
        .Method("SetMeshDirty()", &Graphic::SetMeshDirty);

    engine.Enum<ImageType>("ImageType");
    engine.Enum<FillMethod>("FillMethod");
    engine.Enum<FillOrigin>("FillOrigin");
    // Each property here names the setter beside the member, so an assignment in a script runs the
    // same code as a C++ call to that setter. Binding one as a Field would write the member and
    // skip that code.
    engine.Class<Image, Graphic>("Image")
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Property("imageType", &Image::imageType, &Image::SetImageType)
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
        .Method("SetNativeSize()", &Image::SetNativeSize);

    engine.Class<RawImage, Graphic>("RawImage")
        .Property("texture", &RawImage::texture, &RawImage::SetTexture)
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
}

void BindText(const Module& engine)
{
    engine.Class<Font, Asset>("Font");
    engine.Enum<TextAnchor>("TextAnchor");
    engine.Class<Text, Graphic>("Text")
        .Property("text", &Text::text, &Text::SetText)
        .Property("font", &Text::font, &Text::SetFont)
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Property("alignment", &Text::alignment, &Text::SetAlignment)
        .Property("wrap", &Text::wrap, &Text::SetWrap)
        .Property("truncate", &Text::truncate, &Text::SetTruncate)
        .ReadOnly("preferredWidth", &Text::preferredWidth)
        .ReadOnly("preferredHeight", &Text::preferredHeight);
}

void BindEvents(const Module& engine)
{
    engine.Enum<UiEvent>("UiEvent");
    // The constructor lets a script make a record and fill in its fields before passing it to
    // EventSystem.Send.
    engine.Class<PointerEvent>("PointerEvent")
        .Constructor<>()
        .Field("pointerId", &PointerEvent::pointerId)
        .Field("position", &PointerEvent::position)
        .Field("delta", &PointerEvent::delta)
        .Field("pressPosition", &PointerEvent::pressPosition)
        .Field("scrollDelta", &PointerEvent::scrollDelta)
        .Field("dragging", &PointerEvent::dragging)
        .Field("pointerOver", &PointerEvent::pointerOver)
        .Field("pointerPress", &PointerEvent::pointerPress)
        .Field("pointerDrag", &PointerEvent::pointerDrag);

    engine.Class<GraphicRaycaster, Component>("GraphicRaycaster")
        .Method("Raycast(screenPoint)", &GraphicRaycaster::Raycast);

    // Select is a member of the one EventSystem object, so the setter of selected is a lambda that
    // fetches that object through Global on each assignment. RaycastAll is offered here too,
    // although GraphicRaycaster implements it.
    engine.Static("EventSystem")
        .StaticField("enabled", &EventSystem::enabled)
        .StaticField("dragThreshold", &EventSystem::dragThreshold)
        .StaticProperty("selected", &EventSystem::selected,
                        [](SceneObject* object) { Global<EventSystem>().Select(object); })
        .Function("IsPointerOverCanvas()", &EventSystem::IsPointerOverCanvas)
        .Function("RaycastAll(screenPoint)", &GraphicRaycaster::RaycastAll)
        .Function("Send(object, event, record)", [](SceneObject& object, UiEvent event, PointerEvent record) {
            // The record arrived by value, so an assignment to its fields from here on stays in
            // this copy. The object is a reference, so the pointer passed on is never null, unlike
            // the one that the setter of selected accepts.
            EventSystem::Send(&object, event, record);
        });
}

} // namespace

void BindCanvas(const Module& globals)
{
    const Module engine = globals.Path("Engine");
    BindCanvases(engine);
    // Runs before BindText, so that Graphic is registered by the time Text names it as its base.
    BindImages(engine);
    BindText(engine);
    BindEvents(engine);
}

} // namespace dischost
