#pragma once

#include <functional>
#include <vector>

namespace dischost {

/// The loads and downloads that tasks are waiting for: `Global<PendingWork>()`, on the main thread.
///
/// Whoever runs frames faster than the real clock calls `Await` after each. Game time then passes no faster than real
/// time while such work goes on, so it neither times out early nor uses up the frames.
class PendingWork {
public:
    /// Lists one piece of work for as long as it exists.
    class Mark {
    public:
        explicit Mark(std::function<bool()> isDone);
        ~Mark();
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;

    private:
        friend class PendingWork;
        std::function<bool()> isDone_;
    };

    /// Returns when all of it is done, or after `seconds` on the machine's clock.
    void Await(double seconds) const;

private:
    std::vector<const Mark*> marks_;
};

} // namespace dischost
