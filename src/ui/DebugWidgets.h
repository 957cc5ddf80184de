#pragma once

#include "engine/canvas/Button.h"
#include "engine/canvas/ScrollView.h"
#include "engine/canvas/Text.h"

/// Aids that a scene may hold while a game is being made.
namespace dischost {

/// One line of log, and a button that restarts the scripts by sending "OnBtnClearClicked".
class DebugUtilsPanel final : public Component {
public:
    Handle<Text> txtLog;
    Handle<Button> btnClearLua;

    void Log(std::string msg) { txtLog->SetText(std::move(msg)); }
    void Log(std::string msg, Color color);
    /// These two do nothing for a widget that is not set.
    void ShowLogText(bool show);
    void ShowClearLuaButton(bool show);
    void OnBtnClearClicked();
    void DestroyAllUI();

    void Declare(Fields& fields) override;
    bool OnMessage(std::string_view message, std::string_view text) override;
};

/// "Test" in a scene file. When it starts it looks over the materials of the renderer on its object, and tells the
/// silent `DebugHelper` about them.
class MaterialReport final : public Component {
public:
    void OnStart() override;
};

/// "Main" in a scene file. Fills the horizontal scroll view on its object with copies of `item`, which shrink away from
/// the middle of the view and snap to it after a drag.
class TestCarousel final : public EventReceiver {
public:
    TestCarousel() { Receive({UiEvent::BeginDrag, UiEvent::EndDrag}); }

    /// It is switched off once it has been copied.
    Handle<SceneObject> item;

    void Declare(Fields& fields) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnBeginDrag(const PointerEvent&) override;
    void OnEndDrag(const PointerEvent&) override;

private:
    /// From the middle of the viewport, in its units.
    float OffsetOf(const Transform& copy) const;

    Handle<ScrollView> view_;
    std::vector<Handle<Transform>> copies_;
};

} // namespace dischost
