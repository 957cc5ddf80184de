#include "content/FileDownloads.h"

#include "content/PathConst.h"
#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "engine/base/Global.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Md5.h"
#include "engine/web/WebRequest.h"

#include <algorithm>

namespace dischost {
namespace {

/// As many as `DataFolder::ReplaceLocalRes` makes of a whole file.
constexpr int kWriteAttempts = 7;
/// No content file is larger, so a server that sends more has gone wrong, and would otherwise fill the disk.
constexpr std::size_t kLargestFile = std::size_t{1} << 30;

} // namespace

FileDownloads::FileDownloads(std::size_t slots, Failover failover)
    : roots_(PathConst::serverUrlArr()), folder_(Global<Application>().dataFolder), failover_(failover),
      states_(slots, SlotState::Idle), slotFiles_(slots), mark_([this] {
          const std::lock_guard lock(mutex_);
          const auto isBusy = [](SlotState state) { return state == SlotState::Busy || state == SlotState::Retrying; };
          return std::ranges::none_of(states_, isBusy) || !stored_.empty() || !failures_.empty();
      })
{
    for (std::size_t slot = 0; slot < slots; ++slot)
        threads_.emplace_back([this, slot, seed = Global<Random>().Next()] { RunSlot(slot, seed); });
}

void FileDownloads::Add(File file)
{
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(file));
    changed_.notify_all();
}

std::vector<FileDownloads::File> FileDownloads::TakeStored()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(stored_, {});
}

std::vector<FileDownloads::Failure> FileDownloads::TakeFailures()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void FileDownloads::Retry(Failure failure)
{
    const std::lock_guard lock(mutex_);
    slotFiles_.at(failure.slot) = std::move(failure.file);
    states_.at(failure.slot) = SlotState::Retrying;
    changed_.notify_all();
}

void FileDownloads::Release(const Failure& failure)
{
    const std::lock_guard lock(mutex_);
    states_.at(failure.slot) = SlotState::Idle;
    changed_.notify_all();
}

bool FileDownloads::IsIdle() const
{
    const std::lock_guard lock(mutex_);
    return queue_.empty() && stored_.empty() && failures_.empty() &&
           std::ranges::all_of(states_, [](SlotState state) { return state == SlotState::Idle; });
}

void FileDownloads::Stop()
{
    std::unique_lock lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
    lock.unlock();
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
}

void FileDownloads::RunSlot(std::size_t slot, std::uint64_t seed)
{
    Random random(seed);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] {
            return stopping_ || states_[slot] == SlotState::Retrying ||
                   (states_[slot] == SlotState::Idle && !queue_.empty());
        });
        if (stopping_)
            return;
        if (states_[slot] == SlotState::Idle) {
            slotFiles_[slot] = std::move(queue_.front());
            queue_.pop_front();
        }
        states_[slot] = SlotState::Busy;
        const File file = slotFiles_[slot];
        lock.unlock();
        FetchResult result;
        const bool stored = FetchAndStore(file, random, result);
        lock.lock();
        if (stored) {
            stored_.push_back(file);
            states_[slot] = SlotState::Idle;
        } else {
            failures_.push_back({slot, file, result});
            states_[slot] = SlotState::Failed;
        }
    }
}

bool FileDownloads::FetchAndStore(const File& file, Random& random, FetchResult& result)
{
    result = {0, "There is no content root"};
    try {
        for (const std::string& root : roots_) {
            if (FetchFrom(Fetch::Address(root, file.path, random), file, result))
                return true;
            if (!result.FailsOver(failover_))
                break;
        }
    } catch (const std::exception& e) {
        // The disk, or an answer larger than any file: another root is not asked.
        result = {0, e.what()};
    }
    return false;
}

bool FileDownloads::FetchFrom(const std::string& address, const File& file, FetchResult& result)
{
    AtomicFile stored(folder_ + "/" + file.storedAs, Files::Access::Everyone, kWriteAttempts);
    Md5 md5;
    std::size_t received = 0;
    std::string writeError;
    std::optional<FetchResult> answer;
    bool abandoned = false;
    // A write that fails is a failure of the file, and no error of the host: the slot ends the transfer.
    const auto write = [&](std::string_view bytes) {
        if (!writeError.empty())
            return;
        try {
            received += bytes.size();
            if (received > kLargestFile)
                Fail("The answer is too large");
            stored.Append(bytes);
            md5.Append(bytes);
        } catch (const std::exception& e) {
            writeError = e.what();
            const std::lock_guard lock(mutex_);
            abandoned = true;
            changed_.notify_all();
        }
    };
    WebRequest request({.url = address, .onData = write, .onDone = [&](const WebResponse& response) {
                            const std::lock_guard lock(mutex_);
                            answer = FetchResult{response.status, response.error};
                            changed_.notify_all();
                        }});
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopping_ || answer || abandoned; });
    lock.unlock();
    // After this no callback runs, and none can reach the locals.
    request.CancelAndWait();
    // Not the root's fault, so no other root is asked.
    if (!writeError.empty())
        Fail("{}", writeError);
    result = answer.value_or(FetchResult{0, "Request aborted"});
    if (!result.error.empty() || md5.Finish() != file.md5)
        return false;
    // The bytes are flushed here, where slots wait for the disk side by side and no frame waits; the names in one go,
    // by the owner, before the list that names them.
    stored.Commit(AtomicFile::Durable::Bytes);
    return true;
}

} // namespace dischost
