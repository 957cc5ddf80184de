#pragma once

#include "engine/canvas/TextField.h"
#include "script/LuaRef.h"

/// Components for an object with an InputField.
namespace dischost {

/// Tells a list of script functions each new text. A change to the list counts from the next text.
class InputFieldClick final : public Component {
public:
    void AddFunction(LuaFunctionRef function) { functions_.push_back(std::move(function)); }
    /// Only its first entry.
    void RemoveFunction(LuaFunctionRef function);
    /// Throws when there is no input field.
    void SetInputFieldValue(std::string_view text) { field().SetText(text); }

    void OnCreate() override;
    /// Removes every listener of the field's value, whoever added it.
    void OnDestroy() override;

private:
    InputField& field() const;

    std::vector<LuaFunctionRef> functions_;
};

/// Takes emoji, and whatever else lies outside the basic multilingual plane, out of the text.
class InputRestrictEmoji final : public Component {
public:
    void OnStart() override;
    void OnDestroy() override;
};

} // namespace dischost
