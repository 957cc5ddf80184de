#pragma once

namespace dischost {

/// The game's logging facade, which is silent by design: remote diagnosis goes through event-log rows, and what
/// must be seen locally through the engine's `Log`.
class DebugHelper {
public:
    static void log(const auto&) {}
    static void Log(const auto&...) {}
    static void LogWarning(const auto&...) {}
    static void LogError(const auto&...) {}

    static bool IsTest() { return false; }
};

} // namespace dischost
