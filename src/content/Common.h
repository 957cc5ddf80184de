#pragma once

#include "core/ActionQueue.h"
#include "engine/tasks/Task.h"
#include "script/Convert.h"

#include <string>

namespace dischost {

/// A message with one button.
struct Prompt {
    std::string title;
    std::string text;
    std::string button;
    Action onPressed;
};

/// How content reaches the user: `Global<PromptHooks>()`. The application installs both.
struct PromptHooks {
    /// Keeps `onPressed` for as long as the prompt is showing and no longer, which is how a caller learns that its
    /// prompt was dropped or taken down.
    std::function<void(Prompt)> show = [](const Prompt&) {};
    std::function<void()> openStorePage = [] {};
};

/// The prompts that end a failed step, and a guarded call of a script. A prompt that is asked for while another
/// message is showing is dropped.
class Common {
public:
    /// Calls `function` with `arguments`, and nothing when it is absent. What the script raises reaches the caller.
    template <class... Args>
    static void CallLuaFunction(const LuaFunctionRef& function, const Args&... arguments)
    {
        if (function)
            function.Call(arguments...);
    }

    /// Its button quits the application.
    static void ShowError(const std::string& text);
    /// Its button runs `retry`.
    static void ShowDownError(const std::string& text, Action retry);

    static Prompt ErrorPrompt(const std::string& text);
    static Prompt RetryPrompt(const std::string& text, Action retry = {});
    /// Its button opens the application's page in the store, and quits.
    static Prompt StorePrompt();

    /// Shows `prompt`, and ends when its button has been pressed or never can be.
    static Task Ask(Prompt prompt);
    /// Shows `prompt` as soon as it can be, and again if it is taken down. Ends when its button has been pressed.
    static Task Insist(Prompt prompt);
};

} // namespace dischost
