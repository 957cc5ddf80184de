/*
 * Opens an SDL window with an OpenGL ES 3.0 context, shows the finished image in it, and turns its
 * events into calls on the global Input, World, Keyboard and Application. Open sets up SDL and
 * calls Create, which hands the context to Graphics; after that PumpEvents takes in events and
 * Present shows an image. Present and ToScreen both place the image with FitScreen, so that
 * pointer positions match what is seen. The window remembers its focus, pause, fingers and
 * clipboard text to tell changes from repeats.
 */
#include "engine/window/Window.h"

#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Graphics.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <string_view>

namespace dischost {
namespace {

/// How much of the desktop a new window may take, which leaves room for its frame.
constexpr float kDesktopShare = 0.9f;

Vec2 ScreenSize()
{
    const Application& application = Global<Application>();
    return {application.screenWidth, application.screenHeight};
}

/// The largest rectangle of the screen's shape in the middle of `space`.
Rect FitScreen(Vec2 space)
{
    // The smaller ratio makes both sides fit: a screen of 800x600 in a space of 1000x600 has
    // ratios 1.25 and 1, so it stays 800x600 with its corner at (100, 0). A side is at least 1,
    // which keeps ToScreen from dividing by zero.
    const Vec2 ratios = space / ScreenSize();
    const Vec2 size = glm::max(glm::round(ScreenSize() * std::min(ratios.x, ratios.y)), 1.0f);
    const Vec2 corner = glm::floor((space - size) / 2.0f);
    return {corner.x, corner.y, size.x, size.y};
}

glm::ivec2 FirstSize()
{
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        return ScreenSize();
    // The window never starts larger than the screen size. With 1000x800 usable and a screen of
    // 1600x900, the space is 900x720 and the window 900x506.
    const Rect fitted = FitScreen(glm::min(Vec2(desktop.w, desktop.h) * kDesktopShare, ScreenSize()));
    return {fitted.width, fitted.height};
}

Key ToKey(SDL_Keycode code)
{
    // Relies on the letters, and below the digits, following one another in Key as they do in SDL:
    // SDLK_c is Key::A plus 2.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + code - SDLK_0);
    switch (code) {
    case SDLK_AC_BACK:
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_KP_ENTER:
    case SDLK_RETURN: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT: return Key::Alt;
    default: return Key::None;
    }
}

/// Mesa's drivers hold memory that only their own globals point to, which a leak checker takes for a leak once SDL has
/// unloaded them at exit. Kept loaded to the end, they are simply still in use.
void KeepDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            // RTLD_NOLOAD loads nothing new and only finds the library already in memory, on which
            // RTLD_NODELETE then takes effect.
            if (path.find("/dri/") != path.npos || path.find("libgallium") != path.npos)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // Anything but 0 would end the walk over the libraries.
            return 0;
        },
        nullptr);
}

} // namespace

std::unique_ptr<Window> Window::Open(const std::string& title)
{
    // Input lets a finger stand in for the mouse itself, and an interrupt is the program's own business.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front also counts as a click in it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;

    // Made only once SDL's video is up, because the destructor shuts that down again, on the early
    // return below and when Create throws as well.
    std::unique_ptr<Window> window(new Window);
    // Without a display SDL falls back on a driver that shows nothing, which is no window unless it was asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // "offscreen" passes if a driver was chosen by hint or environment; "dummy" never does.
    if (driver == "dummy" || (driver == "offscreen" && !SDL_GetHint(SDL_HINT_VIDEODRIVER)))
        return nullptr;
    window->Create(title);
    return window;
}

void Window::Create(const std::string& title)
{
    // SDL reads these attributes when it creates the window and the context, so they have to come
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // The window only ever gets a finished image.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const glm::ivec2 size = FirstSize();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A failure of either call ends in the same error, and the destructor releases whatever was
    // made.
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_)
        Fail("cannot open a window with OpenGL ES 3.0: {}", SDL_GetError());
    SDL_GL_SetSwapInterval(1);
    // Has to follow the creation of the context, by which time the drivers are loaded.
    KeepDriversLoaded();
    Global<Graphics>().UseCurrentContext();
}

Window::~Window()
{
    // Graphics closes while its context still exists; then context, window and SDL's video go in
    // the reverse order of their making. Both pointers may be null, when Open gave up early or
    // Create failed.
    if (context_) {
        Global<Graphics>().Close();
        SDL_GL_DeleteContext(context_);
    }
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PumpEvents()
{
    FollowKeyboard();
    // Looked at on each call, so a change of sleepTimeout takes effect with the next one; -1 keeps
    // the display awake.
    const bool mayDim = Global<Application>().sleepTimeout != -1;
    mayDim ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
    for (SDL_Event event; SDL_PollEvent(&event);)
        Dispatch(event);
}

void Window::Present()
{
    glm::ivec2 pixels{};
    // Counts pixels, not window units: at a display scale of 2, a window of 800x600 has 1600x1200
    // of them.
    SDL_GL_GetDrawableSize(window_, &pixels.x, &pixels.y);
    Global<Graphics>().Present(FitScreen(pixels));
    SDL_GL_SwapWindow(window_);
}

void Window::FollowKeyboard()
{
    const Keyboard& keyboard = Global<Keyboard>();
    if (keyboard.open != static_cast<bool>(SDL_IsTextInputActive()))
        keyboard.open ? SDL_StartTextInput() : SDL_StopTextInput();
    // Writes only text that the program has changed. Writing on every call would overwrite what
    // other programs have copied since.
    if (keyboard.clipboard != clipboard_)
        SDL_SetClipboardText((clipboard_ = keyboard.clipboard).c_str());
}

void Window::Dispatch(const SDL_Event& event)
{
    Input& input = Global<Input>();
    switch (event.type) {
    case SDL_QUIT: return Global<Application>().Quit();
    case SDL_APP_WILLENTERBACKGROUND: return SetPaused(true);
    case SDL_APP_DIDENTERFOREGROUND: return SetPaused(false);
    case SDL_WINDOWEVENT: return HandleWindow(event.window.event);
    // Adding a half aims at the middle of the pixel rather than its corner; HandleButton does the
    // same.
    case SDL_MOUSEMOTION: return input.MovePointer(ToScreen(Vec2(event.motion.x, event.motion.y) + 0.5f));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return HandleButton(event);
    case SDL_MOUSEWHEEL: return input.TurnWheel({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return HandleFinger(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(event);
    case SDL_TEXTINPUT: return input.TypeText(event.text.text);
    }
}

void Window::HandleWindow(int event)
{
    // Losing focus does not pause by itself; only minimizing does.
    switch (event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: return SetFocus(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return SetFocus(false);
    case SDL_WINDOWEVENT_MINIMIZED: return SetPaused(true);
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return SetPaused(false);
    }
}

void Window::HandleButton(const SDL_Event& event)
{
    Input& input = Global<Input>();
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const Vec2 position = ToScreen(Vec2(event.button.x, event.button.y) + 0.5f);
    // The left button acts as the pointer and carries a position; the right one is button 1 and
    // the middle one button 2.
    switch (event.button.button) {
    case SDL_BUTTON_LEFT: return down ? input.PressPointer(position) : input.ReleasePointer(position);
    case SDL_BUTTON_RIGHT: return input.SetMouseButton(1, down);
    case SDL_BUTTON_MIDDLE: return input.SetMouseButton(2, down);
    }
}

void Window::HandleFinger(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // A touch pad reports its fingers too, and moves the mouse besides.
    if (SDL_GetTouchDeviceType(touch.touchId) > SDL_TOUCH_DEVICE_DIRECT)
        return;
    const bool isNew = event.type == SDL_FINGERDOWN;
    // A new finger takes the first free slot, and later events look for the slot with its id. With
    // every slot taken the finger is ignored, and so are its moves and its release, whose id is
    // found nowhere.
    const auto slot = std::ranges::find(fingers_, isNew ? std::nullopt : std::optional<std::int64_t>(touch.fingerId));
    if (slot == fingers_.end())
        return;

    Input& input = Global<Input>();
    // The slot's index is the finger's number, so it holds for the whole touch and is then reused:
    // if finger 0 lifts while 1 stays down, the next touch is 0 again.
    const int finger = static_cast<int>(slot - fingers_.begin());
    // SDL gives touches as fractions of the window: 0.25 across a width of 800 is 200.
    const Vec2 position = ToScreen(Vec2(touch.x, touch.y) * size());
    if (isNew) {
        *slot = touch.fingerId;
        input.PressPointer(position, finger);
    } else if (event.type == SDL_FINGERUP) {
        slot->reset();
        input.ReleasePointer(position, finger);
    } else {
        input.MovePointer(position, finger);
    }
}

void Window::HandleKey(const SDL_Event& event)
{
    const Key key = ToKey(event.key.keysym.sym);
    if (key == Key::None)
        return;
    if (event.type == SDL_KEYUP)
        return Global<Input>().ReleaseKey(key);

    // Asking for the clipboard waits for the program that owns it, so it is only done for a paste.
    if (key == Key::V && (event.key.keysym.mod & KMOD_CTRL)) {
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
        // Stored before the key press below, so that whatever handles the paste finds the current
        // text. Setting clipboard_ too keeps FollowKeyboard from writing the same text back.
        Global<Keyboard>().clipboard = clipboard_ = text ? text.get() : "";
    }
    Global<Input>().PressKey(key);
}

void Window::SetFocus(bool focused)
{
    if (std::exchange(focused_, focused) == focused)
        return;
    if (!focused) {
        Global<Input>().CancelAll();
        // With the slots empty, later moves and releases of these fingers match nothing and are
        // dropped.
        fingers_ = {};
    }
    Global<World>().SetFocus(focused);
}

void Window::SetPaused(bool paused)
{
    // Minimizing and going to the background can both report a pause; the world hears of the first
    // alone.
    if (std::exchange(paused_, paused) != paused)
        Global<World>().SetPaused(paused);
}

Vec2 Window::size() const
{
    glm::ivec2 size{};
    // In window units, the same as mouse events use, not in pixels.
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

Vec2 Window::ToScreen(Vec2 point) const
{
    const Rect area = FitScreen(size());
    // SDL counts y down from the top, the screen up from the bottom. In a window of 1000x600 with
    // a screen of 800x600, the point (500, 150) becomes (400, 450). A point in the bars beside the
    // image falls outside the screen: x = 50 gives -50.
    return Vec2(point.x - area.x, size().y - point.y - area.y) / Vec2(area.width, area.height) * ScreenSize();
}

void OpenInBrowser(const std::string& url)
{
    // A failure is only logged; the caller does not learn of it.
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Warning("cannot open {}: {}", url, SDL_GetError());
}

} // namespace dischost
