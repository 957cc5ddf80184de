/*
 * Hooks both components into the value-changed event of the InputField on their own object.
 * InputFieldClick adds its listener without a key and clears the whole event on destruction, while
 * InputRestrictEmoji adds its own under `this` and takes away only that.
 */
#include "ui/InputFieldHelpers.h"

#include "engine/base/Error.h"
#include "engine/canvas/Utf8.h"
#include "script/Convert.h"

#include <algorithm>

namespace dischost {

void InputFieldClick::RemoveFunction(LuaFunctionRef function)
{
    if (const auto found = std::find(functions_.begin(), functions_.end(), function); found != functions_.end())
        functions_.erase(found);
}

void InputFieldClick::OnCreate()
{
    field().onValueChanged.Add([this](const std::string& text) {
        // The loop runs over a copy, so a function may add or remove entries while it is called.
        // One that destroys the component stops the calls after it.
        for (const LuaFunctionRef& function : std::vector(functions_))
            if (!IsDestroyed())
                function.Call(text);
    });
}

void InputFieldClick::OnDestroy()
{
    functions_.clear();
    if (auto* input = sceneObject().GetComponent<InputField>())
        input->onValueChanged.Clear();
}

InputField& InputFieldClick::field() const
{
    auto* input = sceneObject().GetComponent<InputField>();
    if (!input)
        Fail("\"{}\" has no InputField", name());
    return *input;
}

void InputRestrictEmoji::OnStart()
{
    auto* input = sceneObject().GetComponent<InputField>();
    if (!input)
        return;
    const auto filter = [input](const std::string&) {
        std::u32string characters = DecodeUtf8(input->text());
        // Writes the text back only if a character was removed, so text without any stays
        // untouched.
        if (std::erase_if(characters, [](char32_t c) { return c > 0xFFFF; }))
            input->SetText(EncodeUtf8(characters));
    };
    input->onValueChanged.Add(filter, this);
}

void InputRestrictEmoji::OnDestroy()
{
    if (auto* input = sceneObject().GetComponent<InputField>())
        input->onValueChanged.Remove(this);
}

} // namespace dischost
