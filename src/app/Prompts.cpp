/*
 * Connects the content's prompt hooks to the message box and the browser. ConnectPrompts stores
 * both functions in the run's PromptHooks, so it has to run before the content raises a prompt.
 */
#include "app/Prompts.h"

#include "app/ExitStatus.h"
#include "content/Common.h"
#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/storage/Settings.h"
#include "engine/window/Window.h"
#include "ui/UIMessageBox.h"

#include <fmt/core.h>

namespace dischost {
namespace {

void StopAt(const Prompt& prompt)
{
    Application& application = Global<Application>();
    // Once an exit status is set, a later prompt neither prints its text nor replaces that status.
    if (application.exitStatus)
        return;
    fmt::print("{}\n", prompt.text);
    std::fflush(stdout);
    application.Quit(ExitStatus::kStoppedAtPrompt);
}

void Show(Prompt prompt)
{
    if (Global<Application>().headless)
        StopAt(prompt);
    PromptManager::ShowMessageBox(prompt.title, prompt.text, prompt.button, std::move(prompt.onPressed));
}

void OpenStorePage()
{
    if (const std::string& url = Global<Settings>().storePageUrl; !url.empty())
        OpenInBrowser(url);
}

} // namespace

void ConnectPrompts()
{
    Global<PromptHooks>() = {Show, OpenStorePage};
}

} // namespace dischost
