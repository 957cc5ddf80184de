#pragma once

#include "engine/storage/Files.h"

#include <sys/types.h>

#include <functional>

namespace dischost {

/// Writes a file so that, whenever the process dies or the disk fills, its path holds all of the old bytes or all of
/// the new. Until `Commit` they go to a hidden file beside it, which is removed if this is dropped first.
/// What fails throws, and nothing can be committed after that.
///
/// Each step is made up to `attempts` times before it fails, except the flush: after one that failed, a second can
/// succeed with bytes lost.
class AtomicFile {
public:
    explicit AtomicFile(std::string path, Files::Access access = Files::Access::Everyone, int attempts = 1);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Append(std::string_view bytes);

    /// What is on the disk when `Commit` returns.
    enum class Durable {
        BytesAndName,
        /// The name may not be until `Files::FlushFolder`: a caller that commits many files into one folder, and then
        /// a list of them, flushes the folder once, before the list.
        Bytes,
    };

    void Commit(Durable durable = Durable::BytesAndName);

    /// Removes the hidden files that killed processes left in `folder`. Nobody may be writing there meanwhile.
    static void RemoveLeftovers(const std::string& folder);

private:
    void BeginStep();
    long Attempt(const std::function<long()>& step) const;

    std::string path_;
    std::string temporary_;
    int attempts_;
    int file_;
    off_t size_ = 0;
    bool writable_ = true;
};

} // namespace dischost
