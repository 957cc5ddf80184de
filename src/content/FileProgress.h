#pragma once

#include <atomic>
#include <cstddef>

namespace dischost {

/// How many files of a copy, a hop or a stage are in place.
struct FileProgress {
    std::atomic<int> done = 0;
    int total = 0;

    void Begin(std::size_t count)
    {
        done = 0;
        total = static_cast<int>(count);
    }

    float fraction() const { return total == 0 ? 0 : static_cast<float>(done) / static_cast<float>(total); }
};

} // namespace dischost
