#pragma once

namespace dischost {

/// Runs one frame, `seconds` of real time after the last.
void RunFrame(double seconds);

} // namespace dischost
