#pragma once

#include <string>

namespace dischost {

/// Raw bytes as a script object. A parameter taken by value or const reference accepts a Lua string as well.
struct ByteArray {
    std::string bytes;
};

} // namespace dischost
