#pragma once

#include <string>

namespace dischost {

/// What text fields and the window know of each other: `Global<Keyboard>()`. What is typed arrives through `Input`.
struct Keyboard {
    /// Set by a field while it is being edited. The window then takes text, and a phone shows its keyboard.
    bool open = false;
    /// Set by the window: the pixels that an on-screen keyboard covers, from the bottom. 0 without one.
    int height = 0;
    /// The window keeps this in step with the desktop's.
    std::string clipboard;
};

} // namespace dischost
