#pragma once

#include <functional>
#include <memory>
#include <string>

namespace dischost {

/// An opaque browser over the game, which keeps its own user agent. It is off the screen once it is destroyed.
class WebView {
public:
    using Text = const std::string&;

    /// They come on the main thread, outside any call of the view, and may destroy it.
    struct Events {
        /// What a page script passed to `host.call`.
        std::function<void(Text)> message;
        std::function<void(Text)> error;
        /// These three get the address.
        std::function<void(Text)> started;
        std::function<void(Text)> loaded;
        std::function<void(Text)> hooked;
        /// The device has no browser to show the page with.
        std::function<void()> unavailable;
    };

    virtual ~WebView() = default;

    virtual void Initialise(Events events) = 0;
    /// In pixels from the edges of the screen.
    virtual void SetMargins(int left, int top, int right, int bottom) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void Load(Text url) = 0;
    virtual void RunScript(Text script) = 0;
};

class WebViews {
public:
    virtual ~WebViews() = default;

    virtual std::unique_ptr<WebView> Create() = 0;
};

} // namespace dischost
