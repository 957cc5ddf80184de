#pragma once

#include "content/Fetch.h"
#include "engine/tasks/PendingWork.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace dischost {

/// Files that come from the content roots into the writable data folder, a few at a time. Each slot is a thread that
/// fetches a file, writes it as it arrives while it takes its MD5, and replaces the stored file with it whole; then it
/// goes on with the next file at once, whatever the frames do. So a file costs no frame, and a slot holds one small
/// buffer, not the file. A file that fails stays in its slot until its owner says what becomes of it.
///
/// A stored file replaced the old one whole and its bytes are on the disk, but its name may not be until
/// `Files::FlushFolder`, which the owner calls before it writes a list that names the file.
///
/// Main thread only. Dropping it stops the transfers and waits for the slots.
class FileDownloads {
public:
    struct File {
        std::string name;     ///< in its list
        std::string path;     ///< below the content roots, not percent-encoded
        std::string storedAs; ///< in the writable data folder
        std::string md5;
        int tries = 0; ///< the owner's to count
    };

    struct Failure {
        std::size_t slot = 0;
        File file;
        FetchResult result;
    };

    /// From the content roots that `PathConst` holds now.
    FileDownloads(std::size_t slots, Failover failover);
    ~FileDownloads() { Stop(); }
    FileDownloads(const FileDownloads&) = delete;
    FileDownloads& operator=(const FileDownloads&) = delete;

    /// Queues a file behind the others.
    void Add(File file);

    /// What the slots have done since the last call, in the order in which they did it.
    std::vector<File> TakeStored();
    std::vector<Failure> TakeFailures();

    /// The failed file's slot fetches `failure.file` again.
    void Retry(Failure failure);
    /// The failed file's slot goes on with the next in the queue.
    void Release(const Failure& failure);

    /// No file is queued, in a slot, or waiting to be taken.
    bool IsIdle() const;

    /// Ends the transfers, and returns when no slot is busy any more. What they stored can still be taken.
    void Stop();

private:
    enum class SlotState { Idle, Busy, Failed, Retrying };

    void RunSlot(std::size_t slot, std::uint64_t seed);
    /// False with an empty error when the file arrived with another MD5.
    bool FetchAndStore(const File& file, Random& random, FetchResult& result);
    bool FetchFrom(const std::string& address, const File& file, FetchResult& result);

    std::vector<std::string> roots_;
    std::string folder_;
    Failover failover_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<File> queue_;
    std::vector<SlotState> states_;
    std::vector<File> slotFiles_;
    std::vector<File> stored_;
    std::vector<Failure> failures_;
    bool stopping_ = false;

    std::vector<std::thread> threads_;
    /// Frames that run faster than the clock wait while the slots have nothing to say.
    PendingWork::Mark mark_;
};

} // namespace dischost
