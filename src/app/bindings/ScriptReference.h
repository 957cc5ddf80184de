#pragma once

#include <string>

namespace dischost {

class BindingTable;

/// The member lists of the scripting reference, as Markdown: the functions that the host's own scripts define, every
/// class of `table` in its order of registration, each member with its overloads, then the callback constructors.
std::string ScriptReference(const BindingTable& table);

} // namespace dischost
