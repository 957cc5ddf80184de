#pragma once

#include "engine/assets/AssetBudget.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dischost {

/// Bounds what the code of a shader may ask of the driver's compiler, which does as it is told: a few hundred bytes of
/// macros that expand each other, of functions that each call the one before twice, or of arrays of structures of
/// arrays, cost it gigabytes or minutes.
struct ShaderCode {
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    /// Of the code once its macros are expanded.
    static constexpr std::size_t kMaxTokens = 64 * 1024;
    static constexpr int kMaxMacroNesting = 32;
    static constexpr long long kMaxArrayLength = 4096;
    /// Loops in loops, calls inlined: the compiler's time doubles with each level.
    static constexpr int kMaxLoopNesting = 8;
    /// The values that the array constructors of one stage make together: the compiler's time grows with their
    /// square.
    static constexpr std::uint64_t kMaxConstructedValues = 2048;
    /// The squares of the tokens of each statement, summed: the compiler's time grows with the square of the length
    /// of a statement. Eight statements of 4,096 tokens each, or one of 11,585.
    static constexpr std::uint64_t kMaxStatementSquares = std::uint64_t{1} << 27;
    /// Tokens and values of what the compiler builds from one stage: each function with the functions that it calls
    /// inlined, and every value of every variable, parameter and constructor, within the budget of one asset.
    static constexpr std::uint64_t kMaxUnits = AssetBudget::kBytes / AssetBudget::kShaderUnitBytes;

    /// What the compiler builds from the code of one stage, in the figures that are bounded.
    struct Cost {
        std::uint64_t units = 0;
        std::uint64_t squares = 0; ///< of the tokens of each statement, summed
        std::uint64_t constructed = 0;

        Cost& operator+=(const Cost& other);
        /// Throws, saying which figure passes its bound, and in what.
        void Require(std::string_view what) const;
    };

    /// Throws, saying which limit the code of one stage passes; else gives what it costs. `stage` is the macro that
    /// the engine defines for it.
    static Cost Check(std::string_view code, std::string_view stage);
};

} // namespace dischost
