#pragma once

namespace dischost {

/// A record that only scripts read and write.
struct GreenLine {
    int count = 0;
    bool overPower = false;
    bool throughHole = false;
};

} // namespace dischost
