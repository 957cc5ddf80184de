/*
 * Builds the message for a handle whose object is gone, from the type's readable name.
 */
#include "engine/base/Object.h"

#include "engine/base/Error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace dischost {

void FailAbsentObject(const std::type_info& type)
{
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    std::string_view shortName = name ? name.get() : type.name();
    // Drops the 10 characters of the namespace: dischost::Camera reads as Camera.
    shortName.remove_prefix(shortName.starts_with("dischost::") ? 10 : 0);
    Fail("the {} that it needs is missing or was destroyed", shortName);
}

} // namespace dischost
