#pragma once

#include <span>
#include <string_view>

namespace dischost {

struct BuiltinFile {
    std::string_view path; ///< below resources/, with its suffix
    std::string_view bytes;
};

/// The files of resources/, which are compiled into the program.
std::span<const BuiltinFile> BuiltinFiles();

} // namespace dischost
