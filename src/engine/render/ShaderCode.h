#pragma once

#include <cstddef>
#include <string_view>

namespace dischost {

/// Bounds what the code of a shader may ask of the driver's compiler, which does as it is told: a few hundred bytes of
/// macros that expand each other, or an array of millions of elements, cost it gigabytes or minutes.
struct ShaderCode {
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    /// Of the code once its macros are expanded.
    static constexpr std::size_t kMaxTokens = 64 * 1024;
    static constexpr int kMaxMacroNesting = 32;
    static constexpr long long kMaxArrayLength = 4096;

    /// Throws, saying which limit the code of one stage passes.
    static void Check(std::string_view code);
};

} // namespace dischost
