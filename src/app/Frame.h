#pragma once

namespace dischost {

/// Runs one frame, `seconds` of real time after the last. A failure that escapes its parts is logged, naming the scene.
void RunFrame(double seconds);

} // namespace dischost
