#pragma once

#include "engine/input/Input.h"
#include "engine/math/Rect.h"

#include <memory>
#include <optional>

struct SDL_Window;
union SDL_Event;

namespace dischost {

/// The desktop window. It shows the screen, of whatever size Application gives that, as large as fits, and Graphics
/// draws with its GL context for as long as it exists.
class Window {
public:
    /// Null when there is no display. Throws, saying why, when there is one but it has no OpenGL ES 3.0.
    static std::unique_ptr<Window> Open(const std::string& title);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Before a frame: queues pointers and keys in Input, tells the World of the focus and, when the window is
    /// minimised, of a pause, and quits the Application when it is closed.
    void PumpEvents();
    /// After the frame is drawn.
    void Present();

private:
    Window() = default;

    void Create(const std::string& title);
    void FollowKeyboard();
    void Dispatch(const SDL_Event& event);
    void HandleWindow(int event);
    void HandleButton(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void SetFocus(bool focused);
    void SetPaused(bool paused);
    Vec2 size() const;
    /// From the window's points, which count from the top left.
    Vec2 ToScreen(Vec2 point) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    /// The system's id of each of our fingers that is down.
    std::array<std::optional<std::int64_t>, Input::kMaxFingers> fingers_;
    std::string clipboard_;
    bool focused_ = true;
    bool paused_ = false;
};

/// Hands `url` to the program that the system has for it. A failure is logged.
void OpenInBrowser(const std::string& url);

} // namespace dischost
