/*
 * Holds three independent aids: a log panel, a report on materials and a carousel. The panel acts
 * on its widgets directly and takes its button press as a message. The carousel lays out its
 * copies once in `OnStart`; from then on `OnUpdate` scales them by their distance from the middle,
 * and the end of a drag uses that same distance to choose where to snap. Both get it from
 * `OffsetOf`.
 */
#include "ui/DebugWidgets.h"

#include "core/DebugHelper.h"
#include "core/UiRoot.h"
#include "core/Utils.h"
#include "engine/assets/Fields.h"
#include "engine/base/Error.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace dischost {
namespace {

constexpr int kItemCount = 8;
constexpr float kItemWidth = 240;
constexpr float kItemPitch = kItemWidth + 10;
constexpr float kSmallestScale = 0.7f;
constexpr float kSnapSeconds = 0.2f;

} // namespace

void DebugUtilsPanel::Log(std::string msg, Color color)
{
    txtLog->SetColor(color);
    Log(std::move(msg));
}

void DebugUtilsPanel::ShowLogText(bool show)
{
    if (txtLog)
        txtLog->sceneObject().SetActive(show);
}

void DebugUtilsPanel::ShowClearLuaButton(bool show)
{
    if (btnClearLua)
        btnClearLua->sceneObject().SetActive(show);
}

void DebugUtilsPanel::OnBtnClearClicked()
{
    Utils::ForceHotUpdate();
}

void DebugUtilsPanel::DestroyAllUI()
{
    UiRoot::ClearLayers();
}

void DebugUtilsPanel::Declare(Fields& fields)
{
    fields("txtLog", txtLog);
    fields("btnClearLua", btnClearLua);
}

bool DebugUtilsPanel::OnMessage(std::string_view message, std::string_view)
{
    const bool known = message == "OnBtnClearClicked";
    if (known)
        OnBtnClearClicked();
    return known;
}

void MaterialReport::OnStart()
{
    const auto* renderer = sceneObject().GetComponent<MeshRenderer>();
    if (!renderer)
        return;
    const Renderer::Materials& materials = renderer->sharedMaterials();
    DebugHelper::Log("materials", materials.size());
    // A renderer may have no materials or an empty first slot; then only the number is reported.
    if (materials.empty() || !materials.front())
        return;
    const Material& first = *materials.front();
    const std::shared_ptr<Texture> texture = first.mainTexture();
    DebugHelper::Log(first.name(), texture ? texture->name() : "", first.shader()->name());
}

void TestCarousel::Declare(Fields& fields)
{
    fields("item", item);
}

void TestCarousel::OnStart()
{
    ScrollView* view = sceneObject().GetComponent<ScrollView>();
    if (!view || !view->content || !item)
        Fail("the carousel needs an item, and a ScrollView with content");
    view_ = view;

    // Half a view to spare at each end lets the first and the last reach the middle.
    Transform& content = *view->content;
    // In a view 1000 wide the margin is 500 and the content 2750. The copies are centred from 500
    // to 2250, which leaves 500 at either end.
    const float margin = view->viewport().rect().width / 2;
    content.SetSize({2 * margin + (kItemCount - 1) * kItemPitch, content.rect().height});
    for (int i = 0; i < kItemCount; ++i) {
        Transform& copy = item->Copy(&content).transform();
        const Vec2 place(margin + static_cast<float>(i) * kItemPitch, 0);
        // With the anchors on the left edge and the pivot in the centre, `place` is where the
        // middle of the copy goes.
        copy.SetLayout({{0, 0.5f}, {0, 0.5f}, Vec2(0.5f), place, {kItemWidth, copy.rect().height}});
        // The copy of an item that is already off would otherwise stay hidden.
        copy.sceneObject().SetActive(true);
        copies_.emplace_back(copy);
    }
    item->SetActive(false);
    view->SetHorizontalNormalizedPosition(0);
}

void TestCarousel::OnUpdate()
{
    // The scale is 1 in the middle, 0.85 at an offset of 125, and 0.7 from 250 outwards. Scaling
    // about a central pivot leaves the offset itself unchanged.
    for (const Handle<Transform>& copy : copies_)
        if (copy && view_)
            copy->SetLocalScale(Vec3(Lerp(1.0f, kSmallestScale, Clamp01(std::abs(OffsetOf(*copy)) / kItemPitch))));
}

void TestCarousel::OnBeginDrag(const PointerEvent&)
{
    // A snap that is still running would pull the content against the finger.
    if (view_ && view_->content)
        Tweens::Kill(*view_->content);
}

void TestCarousel::OnEndDrag(const PointerEvent&)
{
    if (!view_ || !view_->content)
        return;
    // Keeps the sign, which gives the direction to move: a copy 60 to the right of the middle
    // shifts the content 60 to the left.
    std::optional<float> nearest;
    for (const Handle<Transform>& copy : copies_)
        if (copy && (!nearest || std::abs(OffsetOf(*copy)) < std::abs(*nearest)))
            nearest = OffsetOf(*copy);
    // Left-over scrolling speed would compete with the tween for the position of the content.
    view_->StopMovement();
    Transform& content = *view_->content;
    Tweens::MoveAnchored(content, content.anchoredPosition() - Vec2(nearest.value_or(0), 0), kSnapSeconds);
}

float TestCarousel::OffsetOf(const Transform& copy) const
{
    // The viewport's origin is its pivot, which need not be its middle, so the centre is
    // subtracted. `view_` must be set, as both callers check.
    const Transform& viewport = view_->viewport();
    return viewport.InverseTransformPoint(copy.position()).x - viewport.rect().center().x;
}

} // namespace dischost
