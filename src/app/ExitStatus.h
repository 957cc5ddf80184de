#pragma once

/// How the program ends when the scripts have no say in it.
namespace dischost::ExitStatus {

/// In a headless run only.
inline constexpr int kScriptsFailed = 1;
/// The command line, the package, the settings file, the data folder or the machine's GL is of no use.
inline constexpr int kBadLaunch = 2;
/// In a headless run only: the content update waits for an answer that nobody can give.
inline constexpr int kStoppedAtPrompt = 3;

} // namespace dischost::ExitStatus
