/*
 * Shows one modal box at a time and closes it through a button or a countdown. PromptManager drops
 * a request while a box is showing; otherwise it gets a box from EmptyBox and fills it with
 * SetData. The current box is kept in a global handle that OnCreate sets and Finish clears. Both
 * ways of closing meet in Finish, which runs one callback and then destroys the object.
 */
#include "ui/UIMessageBox.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Text.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace dischost {
namespace {

constexpr std::string_view kPlaceholders[] = {"{0:00}", "{1:00}", "{2:00}"};

// Each pass replaces the first "%s" still left, so they are numbered from left to right: "%s:%s"
// becomes "{0:00}:{1:00}". A fourth "%s" stays as it is.
std::string ToCountDownFormat(std::string content)
{
    for (const std::string_view placeholder : kPlaceholders)
        if (const std::size_t at = content.find("%s"); at != std::string::npos)
            content.replace(at, 2, placeholder);
    return content;
}

/// Whole days are left out.
std::string FillInTime(std::string format, int seconds)
{
    // Hours, minutes and seconds: 3725 gives 1, 2 and 5, shown as 01, 02 and 05, while 90000 is a
    // day and an hour and gives 01, 00, 00.
    const int parts[] = {seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60};
    for (std::size_t i = 0; i < std::size(parts); ++i)
        format = ReplaceAll(format, kPlaceholders[i], fmt::format("{:02}", parts[i]));
    return format;
}

bool IsShowing()
{
    const UIMessageBox* box = UIMessageBox::Instance();
    return box && box->OnShow();
}

UIMessageBox& EmptyBox()
{
    // Callers have ruled out a showing box, so one found here has not been filled yet.
    if (UIMessageBox* box = UIMessageBox::Instance())
        return *box;
    const SceneObject* layer = SceneObject::Find("LayerHighest");
    if (!layer)
        Fail("the message box needs a scene object named LayerHighest");
    constexpr std::string_view kLayout = "Internal/Prefabs/UIMessageBox";
    const auto layout = Global<AssetLibrary>().Builtin<Template>(kLayout);
    if (!layout)
        Fail("there is no template {}", kLayout);
    SceneObject& copy = layout->Instantiate(&layer->transform());
    auto* box = copy.GetComponent<UIMessageBox>();
    if (!box) {
        // Otherwise the useless copy would stay on the layer after the throw.
        copy.DestroyNow();
        Fail("the template {} has no UIMessageBox", kLayout);
    }
    return *box;
}

} // namespace

void PromptManager::ShowMessageBox(std::string title, std::string content, std::string btnText, Callback callBack)
{
    if (!IsShowing())
        EmptyBox().SetData(std::move(title), std::move(content), std::move(btnText), std::move(callBack));
}

void PromptManager::ShowCountDownMessageBox(std::string title, std::string content, int timeLeft, std::string btnText,
                                            Callback callBack, Callback timeUpCallBack)
{
    if (IsShowing())
        return;
    // Checked first, since an empty box would cover the screen.
    if (timeLeft < 0)
        Fail("a countdown cannot start at {}", timeLeft);
    // A trial run with zero seconds uses up the placeholders, so a brace that is left came with
    // the text. It works on a copy, as the content is still needed below.
    if (FillInTime(ToCountDownFormat(content), 0).find_first_of("{}") != std::string::npos)
        Fail("the text of a countdown cannot hold a brace: \"{}\"", content);
    EmptyBox().SetData(std::move(title), std::move(content), timeLeft, std::move(btnText), std::move(callBack),
                       std::move(timeUpCallBack));
}

UIMessageBox* UIMessageBox::Instance()
{
    return Global<Handle<UIMessageBox>>().get();
}

void UIMessageBox::SetData(std::string title, std::string content, std::string btnText, Callback callBack)
{
    // A countdown left from an earlier call would overwrite the new text at the next update.
    countDown_.reset();
    titleText->SetText(std::move(title));
    contentText->SetText(std::move(content));
    okBtnText->SetText(std::move(btnText));
    callBack_ = std::move(callBack);
    FitToText();
    onShow_ = true;
}

void UIMessageBox::SetData(std::string title, std::string content, int timeLeftSec, std::string btnText,
                           Callback callBack, Callback timeUpCallBack)
{
    std::string format = ToCountDownFormat(std::move(content));
    SetData(std::move(title), FillInTime(format, timeLeftSec), std::move(btnText), std::move(callBack));
    // Set last, because the other SetData clears the countdown. Storing the end rather than the
    // seconds left keeps the count right however long frames take.
    countDown_ = CountDown{std::move(format), Global<Clock>().realTime() + timeLeftSec, std::move(timeUpCallBack)};
}

void UIMessageBox::Declare(Fields& fields)
{
    fields("titleText", titleText);
    fields("contentText", contentText);
    fields("okBtnText", okBtnText);
    fields("contentTrans", contentTrans);
    fields("window", window);
}

void UIMessageBox::OnCreate()
{
    Global<Handle<UIMessageBox>>() = this;
}

void UIMessageBox::OnUpdate()
{
    if (!countDown_)
        return;
    const int remaining = ToInt(countDown_->end - Global<Clock>().realTime());
    // Closes as soon as less than one whole second is left, so an update never writes a zero time.
    // Finish takes its callback by value, so the function is moved out before Finish resets the
    // countdown that held it.
    if (remaining < 1)
        Finish(std::move(countDown_->timeUp));
    else
        contentText->SetText(FillInTime(countDown_->format, remaining));
}

bool UIMessageBox::OnMessage(std::string_view message, std::string_view)
{
    const bool known = message == "OK" || message == "Close";
    if (known)
        OK();
    return known;
}

void UIMessageBox::FitToText()
{
    const Vec2 room = contentTrans->parent()->rect().size();
    const float width = std::min(std::ceil(contentText->preferredWidth()), room.x);
    // The width has to be set first, since the preferred height depends on where the text wraps.
    // In a parent 500 wide, a preferred width of 312.4 gives 313 and one of 640 gives 500.
    contentTrans->SetSize({width, 0});
    const float height = contentText->preferredHeight();
    contentTrans->SetSize({width, height});
    // A text 260 high in a parent 200 high makes the window 60 higher.
    if (window && height > room.y)
        window->SetSizeDelta(window->sizeDelta() + Vec2(0, height - room.y));
}

void UIMessageBox::Finish(Callback callback)
{
    countDown_.reset();
    callBack_ = nullptr;
    // Runs after the callback, also when that throws. Until then onShow_ stays true, which is why
    // a request made from the callback is dropped. The handle is cleared only if it still points
    // here, so a box created later keeps its place.
    const ScopeExit close([this] {
        onShow_ = false;
        if (Instance() == this)
            Global<Handle<UIMessageBox>>() = nullptr;
        Destroy(sceneObject());
    });
    if (callback)
        callback();
}

} // namespace dischost
