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
    globals.Class<AdaptiveSize, Component>("AdaptiveSize")
        .Function("UpdateSize", &AdaptiveSize::UpdateSize)
        .Method("Awake", &AdaptiveSize::Awake)
        .Method("SetCanUpdateSizeToChild", &AdaptiveSize::SetCanUpdateSizeToChild)
        .Method("UpdateSelfChildSize", &AdaptiveSize::UpdateSelfChildSize)
        .Method("UpdateSelfSize", &AdaptiveSize::UpdateSelfSize);

    globals.Class<ScrollGrid, Component>("ScrollGrid")
        .Property("ScrollRect", &ScrollGrid::ScrollRect, &ScrollGrid::SetScrollRect)
        .Property("Content", &ScrollGrid::Content, &ScrollGrid::SetContent)
        .Field("Spacing", &ScrollGrid::Spacing)
        .Field("HorizontalNumber", &ScrollGrid::HorizontalNumber)
        .Method("UpdatePosition", &ScrollGrid::UpdatePosition)
        .Method("UpdateSize", &ScrollGrid::UpdateSize)
        .Method("ChangeScrollItemPostion", &ScrollGrid::ChangeScrollItemPostion)
        .Method("UpdateContentPosition", &ScrollGrid::UpdateContentPosition);

    globals.Class<PageView, Component>("PageView")
        .Field("rect", &PageView::rect)
        .Field("content", &PageView::content)
        .Field("toggleList", &PageView::toggleList)
        .Field("OnPageChanged", &PageView::OnPageChanged)
        .Field("smooting", &PageView::smooting)
        .Field("sensitivity", &PageView::sensitivity)
        .Field("isAutomaticSliding", &PageView::isAutomaticSliding)
        .Method("UpdatePosition", &PageView::UpdatePosition)
        .Method("pageTo", &PageView::pageTo)
        .Method("GetIndex", &PageView::GetIndex)
        .Method("OnBeginDrag", &Simulate<PageView, &PageView::OnBeginDrag>)
        .Method("OnEndDrag", &Simulate<PageView, &PageView::OnEndDrag>);
}

void BindScreenFit(const Module& globals)
{
    using Fit = IphoneXScreenFit;
    globals.Class<Fit, Component>("IphoneXScreenFit")
        .StaticField("renderTexture", &Fit::Statics::renderTexture)
        .StaticField("CanvasRectDivScreenWidth", &Fit::Statics::CanvasRectDivScreenWidth)
        .StaticField("CanvasRectDivScreenHeight", &Fit::Statics::CanvasRectDivScreenHeight)
        .StaticField("Fix3DCameraToUICamera", &Fit::Statics::Fix3DCameraToUICamera)
        .Field("top3dRT", &Fit::top3dRT)
        .Field("main3dRT", &Fit::main3dRT)
        .Method("setDesignContentScale", &Fit::setDesignContentScale)
        .Method("NextFrameDo", [](Fit& self) { return std::make_shared<Task>(self.NextFrameDo()); });
}

void BindDecorations(const Module& globals)
{
    globals.Class<FollowUI, Component>("FollowUI")
        .Method("SetFollowTransform", &FollowUI::SetFollowTransform)
        .Method("LateUpdate", &FollowUI::OnLateUpdate);

    globals.Class<UIDepthControl, Component>("UIDepthControl")
        .Field("depth", &UIDepthControl::depth)
        .Field("isUI", &UIDepthControl::isUI)
        .Method("SetDepth", &UIDepthControl::SetDepth);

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
    globals.Static("PromptManager")
        .Function("ShowMessageBox", &PromptManager::ShowMessageBox)
        .Function("ShowCountDownMessageBox", &PromptManager::ShowCountDownMessageBox);
}

} // namespace dischost
