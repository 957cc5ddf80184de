/*
 * Builds one-button prompts and shows them through the installed `PromptHooks`. The awaitable
 * forms learn the outcome from a flag that they share with the prompt's callback: its value tells
 * of a press, and its reference count tells whether the callback still exists.
 */
#include "content/Common.h"

#include "engine/base/Application.h"
#include "engine/base/Global.h"

namespace dischost {
namespace {

Prompt Hint(std::string text, Action onPressed)
{
    return {"Hint", std::move(text), "OK", std::move(onPressed)};
}

/// Shows a prompt and follows what becomes of it.
class Answer {
public:
    explicit Answer(Prompt prompt)
    {
        // The flag is set before the action runs, so the press counts whatever the action does.
        prompt.onPressed = [pressed = pressed_, action = std::move(prompt.onPressed)] {
            *pressed = true;
            if (action)
                action();
        };
        Global<PromptHooks>().show(std::move(prompt));
    }

    // A count of one means that the callback and all its copies are gone, so no press can come any
    // more.
    bool IsDone() const { return *pressed_ || pressed_.use_count() == 1; }
    bool wasPressed() const { return *pressed_; }

private:
    std::shared_ptr<bool> pressed_ = std::make_shared<bool>(false);
};

} // namespace

void Common::ShowError(const std::string& text)
{
    Global<PromptHooks>().show(ErrorPrompt(text));
}

void Common::ShowDownError(const std::string& text, Action retry)
{
    Global<PromptHooks>().show(RetryPrompt(text, std::move(retry)));
}

Prompt Common::ErrorPrompt(const std::string& text)
{
    return Hint(text + "\nPlease quit the game and log in again.", [] { Global<Application>().Quit(); });
}

Prompt Common::RetryPrompt(const std::string& text, Action retry)
{
    return Hint(text + "\nPlease try again", std::move(retry));
}

Prompt Common::StorePrompt()
{
    return Hint("New version available! Please update right now.", [] {
        Global<PromptHooks>().openStorePage();
        Global<Application>().Quit();
    });
}

Task Common::Ask(Prompt prompt)
{
    const Answer answer(std::move(prompt));
    co_await answer;
}

Task Common::Insist(Prompt prompt)
{
    for (;;) {
        // Passes a copy, since a later round needs the prompt and its action again.
        const Answer answer(prompt);
        co_await answer;
        if (answer.wasPressed())
            co_return;
        // A dropped prompt is done at once, so without this wait the loop would spin within one
        // frame.
        co_await NextFrame{};
    }
}

} // namespace dischost
