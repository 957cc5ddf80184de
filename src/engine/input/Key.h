/*
 * Names the keys that input events can carry, with None as zero for no key. The values run without
 * gaps, so a key can index an array of kKeyCount entries.
 */
#pragma once

#include "engine/base/Enum.h"

namespace dischost {

/// A phone's back key is `Escape`.
// clang-format off
enum class Key {
    None, Escape, Return, Tab, Backspace, Delete, Space, Left, Right, Up, Down, Home, End, PageUp, PageDown,
    Shift, Control, Alt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // The count is taken from Digit9, so a key placed after it would fall outside such arrays.
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};
// clang-format on
DISCHOST_ENUM(Key, None, Escape, Return, Tab, Backspace, Delete, Space, Left, Right, Up, Down, Home, End, PageUp,
              PageDown, Shift, Control, Alt, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y,
              Z, Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9)

inline constexpr int kKeyCount = static_cast<int>(Key::Digit9) + 1;

} // namespace dischost
