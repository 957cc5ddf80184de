/*
 * Writes the script reference as Markdown from the binding table, so the page follows what is
 * actually bound. The hand-written base script comes first, described from its doc comments, then
 * one section per class and last the callback constructors. Class members pass through
 * DescribeMember, which uses Signature for functions and FieldType for values. Base script
 * functions are checked against their documented signatures, and a mismatch stops generation
 * through Fail.
 */
#include "app/bindings/ScriptReference.h"

#include "engine/base/Error.h"
#include "script/BindingTable.h"
#include "script/LuaState.h"

#include <fmt/core.h>

#include <regex>
#include <sstream>

namespace dischost {
namespace {

/// `(name: string, weight: number[, soft: boolean]) -> Vector3`: the parameters that may be left out are in brackets.
/// One with a default that must still be given may be nil, and shows so.
std::string Signature(const BindingTable& table, const Overload& call)
{
    std::string text = "(";
    // Positions count self, so a method starts at 1, and minArguments is compared with the same
    // positions. Take self, type and includeInactive with one default and a minimum of 2: type is
    // plain, includeInactive is optional, and the text reads (type: X[, includeInactive: Y]).
    const std::size_t first = call.hasSelf ? 1 : 0;
    // Defaults belong to the last parameters. With three parameters and one default this is 2; the
    // min keeps the unsigned subtraction from wrapping when there are more defaults than
    // parameters.
    const std::size_t firstDefault = call.parameters.size() - std::min(call.parameters.size(), call.defaults.size());
    const std::size_t optionalFrom = static_cast<std::size_t>(call.minArguments);
    bool any = false;
    int brackets = 0;
    for (std::size_t i = first; i < call.parameters.size(); ++i) {
        std::string name = call.parameters[i] ? call.parameters[i](table) : "";
        // A parameter whose type has no script name is left out of the signature.
        if (name.empty())
            continue;
        // Brackets open here and are closed together after the loop, so they nest: leaving out one
        // optional parameter means leaving out those after it.
        if (i >= optionalFrom && name != "...") {
            text += "[";
            ++brackets;
        } else if (i >= firstDefault && call.defaults[i - firstDefault] && !name.ends_with("?")) {
            name += "?";
        }
        // parameterNames leaves out self, hence the shifted index. A parameter beyond the end of
        // that list shows only its type.
        const std::size_t named = i - first;
        if (named < call.parameterNames.size() && name != "...")
            name = call.parameterNames[named] + ": " + name;
        text += (any ? ", " : "") + name;
        any = true;
    }
    text += std::string(brackets, ']') + ")";
    if (call.result) {
        const std::string result = call.result(table);
        if (!result.empty())
            text += " -> " + result;
    }
    return text;
}

// A value's type is the result type of its first getter; an empty string means unknown, and the
// caller then omits the colon.
std::string FieldType(const BindingTable& table, const Member& member)
{
    if (member.calls.empty() || !member.calls.front().result)
        return "";
    return member.calls.front().result(table);
}

void DescribeMember(std::string& out, const BindingTable& table, const ClassInfo& info, const Member& member)
{
    if (member.kind == Member::Kind::Function) {
        // The first overload decides between ":" and "." for the whole set, and each overload then
        // gets its own line.
        const bool method = !member.calls.empty() && member.calls.front().hasSelf;
        for (const Overload& call : member.calls)
            out += fmt::format("    {}{}{}\n", method ? ":" : ".", member.name, Signature(table, call));
        if (member.name == "[]" && !member.setters.empty())
            out += "    [] = value\n";
        return;
    }
    // Statics get a leading dot and instance values none. A member without setters is marked
    // read-only, as in ".frameCount: number (read-only)".
    const bool isStatic = member.kind == Member::Kind::StaticField;
    const std::string type = FieldType(table, member);
    if (info.isEnum && isStatic && member.setters.empty() && member.calls.empty())
        return;
    out += fmt::format("    {}{}{}{}\n", isStatic ? "." : "", member.name, type.empty() ? "" : ": " + type,
                       member.setters.empty() ? " (read-only)" : "");
}

/// `a, [b, c]` without brackets or spaces, to compare a documented parameter list with the code's.
std::string Bare(std::string text)
{
    std::erase_if(text, [](char c) { return c == '[' || c == ']' || c == ' '; });
    return text;
}

/// The functions of a base script, by the "---" lines above each: a signature as scripts write it, then what it does.
/// A block whose first line is "# Title" opens a section, and the rest of it is the section's introduction. A global
/// function without a signature, or one that names another function or other parameters, is an error, so that the
/// page cannot miss or misstate one.
std::string DescribeBaseScript(std::string_view name)
{
    const std::optional<std::string> source = LuaState::ReadBaseScript(name);
    if (!source)
        Fail("there is no base script {}", name);
    // Captures the last part of the name and the parameters: "function Frames:Wait(count, done)"
    // gives "Wait" and "count, done". The name needs a dot or colon and the line must start with
    // "function", so local functions are passed over.
    static const std::regex function(R"(^function [\w.]+[.:](\w+)\(([^)]*)\))");
    static const std::regex signature(R"(^(.+)[.:](\w+)\(([^)]*)\)( -> .+)?$)");

    // Joins the lines from the given index with spaces. Index 1 skips the title or signature, and
    // a block with nothing after it gives an empty string.
    const auto paragraph = [](const std::vector<std::string>& doc, std::size_t from) {
        std::string text;
        for (std::size_t i = from; i < doc.size(); ++i)
            text += (i > from ? " " : "") + doc[i];
        return text;
    };
    std::string out;
    std::vector<std::string> doc;
    std::istringstream lines(*source);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("---")) {
            // Drops the dashes and at most one space, so deeper indentation survives. A bare "---"
            // gives an empty line.
            doc.push_back(line.substr(line.size() > 3 && line[3] == ' ' ? 4 : 3));
            continue;
        }
        std::smatch code, documented;
        if (!doc.empty() && doc.front().starts_with("# ")) {
            out += fmt::format("{}### {}\n\n{}\n\n", out.empty() ? "" : "\n", doc.front().substr(2), paragraph(doc, 1));
        } else if (std::regex_search(line, code, function)) {
            if (doc.empty() || !std::regex_match(doc.front(), documented, signature))
                Fail("{}: {} has no signature above it", name, line);
            // Only the last name and the parameters are compared, so the part before the dot or
            // colon may be written differently. Bare makes "path[, parent]" and "path, parent"
            // both "path,parent", which lets the documentation mark optional parameters.
            if (documented[2] != code[1] || Bare(documented[3]) != Bare(code[2]))
                Fail("{}: \"{}\" does not describe {}", name, doc.front(), line);
            out += fmt::format("- `{}`\n  {}\n", doc.front(), paragraph(doc, 1));
        }
        // Any line that is not documentation ends the block. A blank line between a signature and
        // its function therefore detaches them, and the function then fails the check above.
        doc.clear();
    }
    return out + "\n";
}

} // namespace

std::string ScriptReference(const BindingTable& table)
{
    std::string out = DescribeBaseScript("dischost_frames");
    for (const ClassInfo& info : table.classes()) {
        out += fmt::format("### {}\n\n", info.FullName());
        std::string notes;
        if (info.base)
            notes += fmt::format("Derived from `{}`. ", info.base->FullName());
        if (!info.alias.empty())
            notes += fmt::format("Also known as `{}`. ", info.alias);
        if (info.isLazy)
            notes += fmt::format("Opened when a script first requires \"{}\". ", info.FullName());
        // Each note ends with a space to separate it from the next; the last one is trimmed here.
        if (!notes.empty())
            out += notes.substr(0, notes.size() - 1) + "\n\n";
        // Enums list just their value names and skip the member block; any functions among the
        // members are left out.
        if (info.isEnum) {
            std::string values;
            for (const auto& [name, member] : info.members)
                if (member.kind != Member::Kind::Function)
                    values += (values.empty() ? "" : ", ") + fmt::format("`{}`", name);
            out += "Values: " + values + ".\n\n";
            continue;
        }
        // Without members there is no code block, but the heading and notes are already written,
        // so the class still appears.
        if (info.members.empty())
            continue;
        out += "```\n";
        for (const auto& [name, member] : info.members)
            DescribeMember(out, table, info, member);
        out += "```\n\n";
    }
    out +=
        "### Callback constructors\n\nEach takes a function, or a function and a table to be its first argument.\n\n";
    // A callback with an empty path is shown by its bare name, without a leading dot.
    for (const BindingTable::Callback& callback : table.callbacks)
        out += fmt::format("- `{}{}{}`\n", callback.path, callback.path.empty() ? "" : ".", callback.name);
    return out;
}

} // namespace dischost
