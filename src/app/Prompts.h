#pragma once

namespace dischost {

/// Gives the content its ways to the user: prompts, and the store. Nobody can answer a prompt in a headless run, so
/// that prints the text and ends.
void ConnectPrompts();

} // namespace dischost
