/*
 * Publishes UI components and message boxes to Lua scripts under the names scripts use.
 * BindUiWidgets is the entry point: it hands one Module to three file-local helpers in turn, then
 * adds the message-box functions itself. Each binding pairs a string, which holds the script-side
 * name, with a pointer to a C++ member or with a small adapter. The strings are the contract with
 * the scripts, so a C++ member can be renamed freely while a changed string breaks its callers.
 */
#include "app/bindings/Areas.h"
#include "app/bindings/SimulatedEvents.h"
#include "ui/AdaptiveSize.h"
#include "ui/Decorations.h"
#include "ui/IphoneXScreenFit.h"
#include "ui/PageView.h"
#include "ui/ScrollGrid.h"
#include "ui/UIMessageBox.h"

namespace dischost {
namespace {

void BindLists(const Module& globals)
{
    // UpdateSize goes through Function, which these bindings also use for free functions that get
    // no object of the class, whereas the other four go through Method.
    globals.Class<AdaptiveSize, Component>("AdaptiveSize")
        .Function("UpdateSize()", &AdaptiveSize::UpdateSize)
        .Method("Awake()", &AdaptiveSize::Awake)
        .Method("SetCanUpdateSizeToChild(canUpdate)", &AdaptiveSize::SetCanUpdateSizeToChild)
        .Method("UpdateSelfChildSize()", &AdaptiveSize::UpdateSelfChildSize)
        .Method("UpdateSelfSize()", &AdaptiveSize::UpdateSelfSize);

    // ScrollRect and Content are bound as getter and setter pairs, so a script's assignment runs
    // SetScrollRect or SetContent. Spacing and HorizontalNumber are plain fields, and no setter
    // runs when they change.
    globals.Class<ScrollGrid, Component>("ScrollGrid")
        .Property("ScrollRect", &ScrollGrid::ScrollRect, &ScrollGrid::SetScrollRect)
        .Property("Content", &ScrollGrid::Content, &ScrollGrid::SetContent)
        .Field("Spacing", &ScrollGrid::Spacing)
        .Field("HorizontalNumber", &ScrollGrid::HorizontalNumber)
        .Method("UpdatePosition(isInit)", &ScrollGrid::UpdatePosition)
        .Method("UpdateSize()", &ScrollGrid::UpdateSize)
        .Method("ChangeScrollItemPostion(isInit)", &ScrollGrid::ChangeScrollItemPostion)
        .Method("UpdateContentPosition()", &ScrollGrid::UpdateContentPosition);

    // The two drag handlers are bound through Simulate, which takes the handler as a template
    // argument. That gives each handler an adapter function of its own, so a script can call it
    // with event data it supplies.
    globals.Class<PageView, Component>("PageView")
        .Field("rect", &PageView::rect)
        .Field("content", &PageView::content)
        .Field("toggleList", &PageView::toggleList)
        .Field("OnPageChanged", &PageView::OnPageChanged)
        .Field("smooting", &PageView::smooting)
        .Field("sensitivity", &PageView::sensitivity)
        .Field("isAutomaticSliding", &PageView::isAutomaticSliding)
        .Method("UpdatePosition()", &PageView::UpdatePosition)
        .Method("pageTo(index)", &PageView::pageTo)
        .Method("GetIndex(index)", &PageView::GetIndex)
        .Method("OnBeginDrag(eventData)", &Simulate<PageView, &PageView::OnBeginDrag>)
        .Method("OnEndDrag(eventData)", &Simulate<PageView, &PageView::OnEndDrag>);
}

void BindScreenFit(const Module& globals)
{
    using Fit = IphoneXScreenFit;
    // The StaticField entries point into Fit::Statics and are shared by all instances, while
    // top3dRT and main3dRT belong to one component. NextFrameDo yields a Task, which the lambda
    // moves into a shared_ptr so that the script's handle can outlive the call.
    globals.Class<Fit, Component>("IphoneXScreenFit")
        .StaticField("renderTexture", &Fit::Statics::renderTexture)
        .StaticField("CanvasRectDivScreenWidth", &Fit::Statics::CanvasRectDivScreenWidth)
        .StaticField("CanvasRectDivScreenHeight", &Fit::Statics::CanvasRectDivScreenHeight)
        .StaticField("Fix3DCameraToUICamera", &Fit::Statics::Fix3DCameraToUICamera)
        .Field("top3dRT", &Fit::top3dRT)
        .Field("main3dRT", &Fit::main3dRT)
        .Method("setDesignContentScale()", &Fit::setDesignContentScale)
        .Method("NextFrameDo()", [](Fit& self) { return std::make_shared<Task>(self.NextFrameDo()); });
}

void BindDecorations(const Module& globals)
{
    // The script name LateUpdate maps to OnLateUpdate in C++, so a search for one name misses the
    // other.
    globals.Class<FollowUI, Component>("FollowUI")
        .Method("SetFollowTransform(followTransform)", &FollowUI::SetFollowTransform)
        .Method("LateUpdate()", &FollowUI::OnLateUpdate);

    globals.Class<UIDepthControl, Component>("UIDepthControl")
        .Field("depth", &UIDepthControl::depth)
        .Field("isUI", &UIDepthControl::isUI)
        .Method("SetDepth(newDepth)", &UIDepthControl::SetDepth);

    globals.Class<FrameAnimation, Component>("FrameAnimation")
        .Field("image", &FrameAnimation::image)
        .Field("atlasName", &FrameAnimation::atlasName)
        .Field("prefix", &FrameAnimation::prefix)
        .Field("count", &FrameAnimation::count)
        .Field("frameTime", &FrameAnimation::frameTime);
}

} // namespace

void BindUiWidgets(const Module& globals)
{
    BindLists(globals);
    BindScreenFit(globals);
    BindDecorations(globals);
    // Static is used here instead of Class because PromptManager exposes functions alone, with no
    // fields or methods of an object.
    globals.Static("PromptManager")
        .Function("ShowMessageBox(title, content, btnText, callBack)", &PromptManager::ShowMessageBox)
        .Function("ShowCountDownMessageBox(title, content, timeLeft, btnText, callBack, timeUpCallBack)",
                  &PromptManager::ShowCountDownMessageBox);
}

} // namespace dischost
